// Paints a whole laid out form on a picture surface: the window's frame,
// caption bar and menu bar, then every object inside its parent, the
// parent's windowless controls below its windowed ones and non-visual
// components on top, as the designer shows them.
#pragma once

#include "FormLayout.h"
#include "PictureSurface.h"

#include <string>

namespace formpicture {

void PaintForm(const TFormLayout& layout, TPictureSurface& surface);

// "Form1: TForm1", and that an inherited form shows only what it stores.
std::string TitleOf(const TFormLayout& layout);

}  // namespace formpicture
