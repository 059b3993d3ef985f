// The tool button's gradient strip and the colour values it is made from:
// 256 unblended entries from the start colour to the end colour, each
// channel stepped with a division that truncates toward zero.
#include "Gradient.h"

#include <gtest/gtest.h>

using namespace components;

TEST(Gradient, ColourValuesBecomePixelsWithRedOnTop)
{
    EXPECT_EQ(RgbToPixel(0x0000FFFF), 0x00FFFF00u);  // yellow
    EXPECT_EQ(RgbToPixel(0x00AACABD), 0x00BDCAAAu);
    EXPECT_EQ(RgbToPixel(0xFF123456), 0x00563412u);  // the top byte is dropped
    EXPECT_EQ(PixelToRgb(0x00BDCAAA), 0x00AACABDu);
}

TEST(Gradient, RunsFromTheStartColourToTheEndColour)
{
    const auto strip = GradientStrip(MakePixel(255, 0, 0), MakePixel(0, 0, 255));
    EXPECT_EQ(strip[0], MakePixel(255, 0, 0));
    EXPECT_EQ(strip[128], MakePixel(127, 0, 128));
    EXPECT_EQ(strip[255], MakePixel(0, 0, 255));
}

TEST(Gradient, AFallingChannelRoundsTowardTheStart)
{
    struct Case {
        int start, end, entry, value;
    };
    const Case cases[] = {
        {10, 0, 1, 10},    // 10 - 10 / 255 truncates to 10, where rounding down would give 9
        {10, 0, 254, 1},   // 10 - 2540 / 255 = 10 - 9
        {0, 10, 254, 9},   // a rising channel rounds down
        {0, 10, 26, 1},
        {200, 100, 128, 150},  // 200 - 12800 / 255 = 200 - 50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << ", entry " << c.entry);
        const auto strip = GradientStrip(MakePixel(c.start, c.start, c.start), MakePixel(c.end, c.end, c.end));
        EXPECT_EQ(strip[static_cast<std::size_t>(c.entry)], MakePixel(c.value, c.value, c.value));
    }
}

TEST(Gradient, TheTopByteOfTheColoursTakesNoPart)
{
    const auto strip = GradientStrip(0xFF000000 | MakePixel(1, 2, 3), 0x7F000000 | MakePixel(1, 2, 3));
    for (TPixel entry : strip)
        EXPECT_EQ(entry, MakePixel(1, 2, 3));
}
