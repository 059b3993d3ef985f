/*
 * Works in whole pixels, with a half-width column taken as half a cell.
 */
#include "MemoLayout.h"

namespace components {

// 15 becomes 16, and 16 stays 16.
int CellHeightOf(int measuredHeight) { return (measuredHeight + 1) / 2 * 2; }

int TwipsOf(int pixels, int pixelsPerInch) { return pixels * 1440 / pixelsPerInch; }

int FormatRectRight(int lineLength, int cellHeight, int marginLeft, bool overflow)
{
    // 80 columns, cell 16 and margin 4 give 640 + 4 + 16 = 660, or 676 without overflow.
    const int right = lineLength * cellHeight / 2 + marginLeft + cellHeight;
    return overflow ? right : right + cellHeight;
}

int WordWrapMarkerX(int lineLength, int cellHeight, int marginLeft)
{
    const int x = lineLength * cellHeight / 2 + marginLeft;
    return cellHeight > 0 ? x + 1 : x;
}

}  // namespace components
