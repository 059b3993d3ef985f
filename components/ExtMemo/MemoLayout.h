// The memo's geometry as plain arithmetic: its character cell from the
// measured height of a full-width character, that cell in twips, the right
// edge of its formatting rectangle and the column of its word-wrap marker.
#pragma once

namespace components {

// What the cell and the marks' font are measured by: a full-width box.
inline constexpr wchar_t cellMeasure[] = L"\x25A1";

// The measured height rounded up to an even number of pixels, so that a
// half-width character is a whole number of pixels wide.
int CellHeightOf(int measuredHeight);
// Pixels as twips at a resolution, the division truncated.
int TwipsOf(int pixels, int pixelsPerInch);
// lineLength half-width columns from the left margin, then room for one
// full-width character that runs past them, and for a second one unless
// characters may hang over the right edge (overflow).
int FormatRectRight(int lineLength, int cellHeight, int marginLeft, bool overflow);
// One pixel right of the last column, or at the left margin while the cell
// is not known.
int WordWrapMarkerX(int lineLength, int cellHeight, int marginLeft);

}  // namespace components
