// The font an object draws its text in: what its parent's font gives it,
// changed by the Font properties it stores, in pixels of the picture.
#pragma once

#include "Geometry.h"
#include "ObjectProperties.h"

#include <string>

namespace formpicture {

struct TFontDescription {
    // UTF-8.
    std::string name = "MS Sans Serif";
    // The characters' height (the em) in pixels of the picture.
    int height = 11;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 1;
    TRgb color{0x000000};

    // The height of a line of text.
    int LineHeight() const { return height + (height + 2) / 5; }
    // Whether the face is one of the Japanese ones, or the charset asks for
    // Japanese.
    bool Japanese() const;
};

// pixelsPerInch converts a stored Size (points) into pixels; scale turns the
// form's pixels into the picture's.
TFontDescription FontOf(const TObjectProperties& properties, const TFontDescription& parent, int pixelsPerInch, double scale);

}  // namespace formpicture
