// The looks of controls in Windows' classic style: each laid out object
// drawn inside its rectangle from what its form stores.
#pragma once

#include "FormLayout.h"
#include "PictureSurface.h"

namespace formpicture {

// Draws the object itself, not its children.
void PaintLook(TPictureSurface& surface, const TFormLayout& layout, const TLaidObject& object);

}  // namespace formpicture
