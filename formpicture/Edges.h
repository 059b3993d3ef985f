// The classic three-dimensional edges and the small parts many looks share,
// drawn on a picture surface.
#pragma once

#include "PictureSurface.h"

#include <string>
#include <string_view>
#include <vector>

namespace formpicture {

// One pixel around the inside of the rectangle: the top and left side in
// one colour, the bottom and right side in the other.
void Edge(TPictureSurface& surface, const TRect& rect, TRgb topLeft, TRgb bottomRight);
void Frame(TPictureSurface& surface, const TRect& rect, TRgb color);
// A button's two pixels.
void RaisedEdge(TPictureSurface& surface, const TRect& rect);
// An edit field's two pixels.
void SunkenEdge(TPictureSurface& surface, const TRect& rect);
// A groove: the line a group box and a bevel draw.
void EtchedFrame(TPictureSurface& surface, const TRect& rect);
// A raised button face with a small triangle pointing down, up, left or right.
enum class TArrow { Down, Up, Left, Right };
void ArrowButton(TPictureSurface& surface, const TRect& rect, TArrow arrow);
// A scroll bar along the rectangle: vertical when taller than wide.
void ScrollBar(TPictureSurface& surface, const TRect& rect);

// The text cut into the lines it is drawn in: at line breaks, and where
// wrap is set at the last blank (or any character) that keeps a line
// inside the width.
std::vector<std::string> TextLines(TPictureSurface& surface, std::string_view text, const TFontDescription& font,
                                   int width, bool wrap);
// Lines from the top of the box, each placed as asked across it.
void TextBlock(TPictureSurface& surface, const TRect& box, const std::vector<std::string>& lines,
               const TFontDescription& font, const TTextPlacement& placement);

// A disabled control's text: white, and grey one pixel above and left of it.
void DisabledText(TPictureSurface& surface, const TRect& box, std::string_view text, const TFontDescription& font,
                  const TTextPlacement& placement);

}  // namespace formpicture
