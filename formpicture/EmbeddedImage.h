// A picture a form stores in a binary property: a picture's Data (its
// class name, then the class's own data) or a bitmap's Data (a size, then a
// bitmap file), told apart by the bytes themselves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace formpicture {

struct TEmbeddedImage {
    // The picture's class as stored ("TBitmap", "TIcon"), or empty.
    std::string kind;
    // "image/bmp", "image/png", "image/jpeg", "image/gif", or empty for a
    // kind that is not drawn.
    std::string mime;
    // The image file's bytes, inside the form tree's value.
    std::string_view bytes;
    // From the file's header; 0 when it does not say.
    int width = 0;
    int height = 0;

    bool Drawable() const { return !mime.empty(); }
};

// Nothing for data that holds no picture at all (an empty picture).
std::optional<TEmbeddedImage> ImageOfPictureData(std::string_view data);
std::optional<TEmbeddedImage> ImageOfBitmapData(std::string_view data);

}  // namespace formpicture
