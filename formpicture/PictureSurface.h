// What a painter of a form's picture draws on: a few primitives in the
// picture's pixels, and the groups of the objects. The SVG writer and the
// desktop program's canvas each implement it, so both draw every look the
// same way.
#pragma once

#include "EmbeddedImage.h"
#include "FontDescription.h"
#include "FormLayout.h"
#include "Geometry.h"

#include <optional>
#include <string_view>

namespace formpicture {

enum class THorizontal { Left, Center, Right };
enum class TVertical { Top, Middle, Bottom };

struct TTextPlacement {
    THorizontal horizontal = THorizontal::Left;
    TVertical vertical = TVertical::Middle;
    // "&x" underlines x and "&&" is one "&".
    bool accelerators = false;
};

class TPictureSurface {
public:
    virtual ~TPictureSurface() = default;

    // An object's drawing, nested as the objects nest. A hidden object's
    // group is empty.
    virtual void BeginObject(const TLaidObject& object) = 0;
    virtual void EndObject() = 0;
    // Drawing between them stays inside the rectangle.
    virtual void BeginClip(const TRect& rect) = 0;
    virtual void EndClip() = 0;

    virtual void FillRect(const TRect& rect, TRgb color) = 0;
    // A line of one pixel from the start up to, not including, the end;
    // horizontal, vertical or diagonal.
    virtual void Line(int x1, int y1, int x2, int y2, TRgb color) = 0;
    virtual void Ellipse(const TRect& rect, std::optional<TRgb> fill, std::optional<TRgb> pen, int penWidth) = 0;
    virtual void Polygon(const int (*points)[2], int count, TRgb fill) = 0;
    // The width of one line of text as drawn.
    virtual int TextWidth(std::string_view text, const TFontDescription& font) = 0;
    // One line of text placed in the box and cut at its edges, in the
    // font's colour.
    virtual void Text(const TRect& box, std::string_view text, const TFontDescription& font,
                      const TTextPlacement& placement) = 0;
    // The image stretched into the rectangle.
    virtual void Image(const TRect& rect, const TEmbeddedImage& image) = 0;
};

}  // namespace formpicture
