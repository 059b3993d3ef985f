// Where a button's glyph and caption stand: the four layouts with both, with
// one of them, centred or at a margin, a caption that is there but measures
// no width, and blocks larger than the button.
#include "ButtonLayout.h"

#include <gtest/gtest.h>

#include <array>

using namespace platform;

namespace {

struct Case {
    const char* what;
    int clientWidth, clientHeight;
    TContentPart glyph, caption;
    TButtonLayout layout;
    int margin;
    // Checked only for the parts that are there.
    std::array<int, 2> glyphAt;
    std::array<int, 4> captionAt;
};

const TContentPart glyph{true, 8, 6};
const TContentPart caption{true, 10, 4};
const TContentPart none{};

}  // namespace

TEST(ButtonLayout, GlyphAndCaptionStandAsOneBlock)
{
    const Case cases[] = {
        {"left, centred", 30, 20, glyph, caption, blGlyphLeft, -1, {4, 7}, {16, 8, 26, 12}},
        {"right, centred", 30, 20, glyph, caption, blGlyphRight, -1, {18, 7}, {4, 8, 14, 12}},
        {"top, centred", 30, 20, glyph, caption, blGlyphTop, -1, {11, 3}, {10, 13, 20, 17}},
        {"bottom, centred", 30, 20, glyph, caption, blGlyphBottom, -1, {11, 11}, {10, 3, 20, 7}},
        {"left, margin 2", 30, 20, glyph, caption, blGlyphLeft, 2, {2, 7}, {14, 8, 24, 12}},
        {"right, margin 2", 30, 20, glyph, caption, blGlyphRight, 2, {20, 7}, {6, 8, 16, 12}},
        {"top, margin 2", 30, 20, glyph, caption, blGlyphTop, 2, {11, 2}, {10, 12, 20, 16}},
        {"bottom, margin 2", 30, 20, glyph, caption, blGlyphBottom, 2, {11, 12}, {10, 4, 20, 8}},
        // Alone, each is centred the other way and takes no spacing.
        {"caption alone, left", 30, 20, none, caption, blGlyphLeft, -1, {}, {10, 8, 20, 12}},
        {"caption alone, right, margin 0", 30, 20, none, caption, blGlyphRight, 0, {}, {20, 8, 30, 12}},
        {"caption alone, top", 30, 20, none, caption, blGlyphTop, -1, {}, {10, 8, 20, 12}},
        {"caption alone, bottom, margin 0", 30, 20, none, caption, blGlyphBottom, 0, {}, {10, 16, 20, 20}},
        {"glyph alone, left, margin 3", 30, 20, glyph, none, blGlyphLeft, 3, {3, 7}, {}},
        {"glyph alone, right, margin 0", 30, 20, glyph, none, blGlyphRight, 0, {22, 7}, {}},
        {"glyph alone, top", 30, 20, glyph, none, blGlyphTop, -1, {11, 7}, {}},
        {"glyph alone, bottom, margin 0", 30, 20, glyph, none, blGlyphBottom, 0, {11, 14}, {}},
        // A caption is there by its text, not by its measure: "&" measures
        // no width but a line's height, and still takes the spacing.
        {"caption of no width", 30, 20, glyph, {true, 0, 4}, blGlyphLeft, -1, {9, 7}, {21, 8, 21, 12}},
        // A caption of several lines is one rectangle: as wide as its widest line.
        {"two-line caption, top", 40, 40, glyph, {true, 24, 30}, blGlyphTop, -1, {16, 0}, {8, 10, 32, 40}},
        // The button's own example: 137 x 25, a caption measured 120 x 15.
        {"caption alone, 137 x 25", 137, 25, none, {true, 120, 15}, blGlyphLeft, -1, {}, {8, 5, 128, 20}},
        // Larger than the button: negative origins, halves truncated toward zero.
        {"glyph larger than the button", 10, 10, {true, 13, 13}, none, blGlyphLeft, -1, {-1, -1}, {}},
        {"glyph larger than the button, bottom, margin 1", 10, 10, {true, 13, 13}, none, blGlyphBottom, 1,
         {-1, -4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TContentPlaces places =
            PlaceContent(c.clientWidth, c.clientHeight, c.glyph, c.caption, c.layout, c.margin, 4);
        if (c.glyph.present) {
            EXPECT_EQ((std::array<int, 2>{places.glyphX, places.glyphY}), c.glyphAt);
        }
        if (c.caption.present) {
            EXPECT_EQ((std::array<int, 4>{places.captionLeft, places.captionTop, places.captionRight,
                                          places.captionBottom}),
                      c.captionAt);
        }
    }
}

TEST(ButtonLayout, ThePartThatIsNotThereTakesNoRoomWhateverItsSize)
{
    const TContentPlaces withAbsentCaption =
        PlaceContent(30, 20, glyph, {false, 50, 50}, blGlyphLeft, -1, 4);
    EXPECT_EQ(withAbsentCaption.glyphX, 11);
    EXPECT_EQ(withAbsentCaption.glyphY, 7);
    const TContentPlaces withAbsentGlyph = PlaceContent(30, 20, {false, 50, 50}, caption, blGlyphTop, -1, 4);
    EXPECT_EQ(withAbsentGlyph.captionLeft, 10);
    EXPECT_EQ(withAbsentGlyph.captionTop, 8);
}
