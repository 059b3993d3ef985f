// The memo's geometry: the cell from a measured height, its size in twips,
// the formatting rectangle's right edge and the word-wrap marker's column.
#include "MemoLayout.h"

#include <gtest/gtest.h>

using namespace components;

TEST(MemoLayout, TheCellIsTheMeasuredHeightRoundedUpToEvenAndItsTwipsAreTruncated)
{
    const struct {
        int measured, cell, pixelsPerInch, twips;
    } cases[] = {
        {15, 16, 96, 240}, {16, 16, 96, 240}, {17, 18, 96, 270}, {0, 0, 96, 0},
        {15, 16, 120, 192}, {13, 14, 72, 280}, {19, 20, 144, 200}, {21, 22, 100, 316},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.measured);
        EXPECT_EQ(CellHeightOf(c.measured), c.cell);
        EXPECT_EQ(TwipsOf(c.cell, c.pixelsPerInch), c.twips);
    }
}

TEST(MemoLayout, TheTextRunsOneOrTwoCellsPastTheLineAndTheMarkerStandsOnePixelPastIt)
{
    const struct {
        int lineLength, cell, left;
        bool overflow;
        int right, marker;
    } cases[] = {
        {80, 16, 1, false, 673, 642},
        {80, 16, 1, true, 657, 642},
        {80, 0, 1, false, 1, 1},  // the cell not yet known
        {0, 16, 12, true, 28, 13},
        {81, 15, 10, false, 647, 618},  // an odd product rounds down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lineLength);
        EXPECT_EQ(FormatRectRight(c.lineLength, c.cell, c.left, c.overflow), c.right);
        EXPECT_EQ(WordWrapMarkerX(c.lineLength, c.cell, c.left), c.marker);
    }
}
