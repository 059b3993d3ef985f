// The glyph effects of the tool button's hot and disabled looks on small
// pictures written out as characters: the arithmetic of each per-pixel
// effect, the key colour wherever it stands, outlines at the border and
// around one-pixel shapes, checkerboards of even and odd sizes, and the
// edge mask.
#include "GlyphEffects.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace components;

namespace {

// '.' is the olive of the bottom-left pixel in every picture here, so the key.
const std::vector<std::pair<char, TPixel>> legend = {
    {'.', 0x808000}, {'R', 0xFF0000}, {'B', 0x0000FF}, {'S', 0xFFFF00}, {'K', 0x000000}, {'W', 0xFFFFFF}};
const TPixel shine = 0xFFFF00;  // yellow, 'S'

// A picture's pixels, row by row from the top.
struct TPicture {
    int width = 0;
    std::vector<TPixel> pixels;

    template <typename Word>
    TPixelRowsOf<Word> Rows(Word* first) const
    {
        TPixelRowsOf<Word> rows{width, {}};
        for (std::size_t y = 0; y * static_cast<std::size_t>(width) < pixels.size(); ++y)
            rows.rows.push_back(first + y * static_cast<std::size_t>(width));
        return rows;
    }
    TConstPixelRows Rows() const { return Rows(pixels.data()); }
    TPixelRows Rows() { return Rows(pixels.data()); }
};

TPicture Painted(const std::vector<std::string>& rows)
{
    TPicture picture{static_cast<int>(rows[0].size()), {}};
    for (const std::string& row : rows)
        for (char symbol : row)
            for (const auto& [s, pixel] : legend)
                if (s == symbol)
                    picture.pixels.push_back(pixel);
    return picture;
}

std::vector<std::string> Drawn(const TPicture& picture)
{
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        if (i % static_cast<std::size_t>(picture.width) == 0)
            rows.emplace_back();
        char symbol = '?';
        for (const auto& [s, pixel] : legend)
            if (pixel == picture.pixels[i])
                symbol = s;
        rows.back() += symbol;
    }
    return rows;
}

TPicture Active(TActiveImageType type, const TPicture& glyph, TPixel s = shine)
{
    TPicture copy = glyph;
    ApplyActiveImage(type, glyph.Rows(), copy.Rows(), s);
    return copy;
}

TPicture Disabled(TDisabledImageType type, const TPicture& glyph, TPixel face = 0)
{
    TPicture copy = glyph;
    ApplyDisabledImage(type, glyph.Rows(), copy.Rows(), face);
    return copy;
}

// A picture of three pixels: the key (its bottom-left), p, and the key
// again with other bits on top, which take no part in the comparison.
TPicture KeyAnd(TPixel p) { return {3, {0x808000, p, 0xAB808000}}; }

}  // namespace

TEST(GlyphEffects, PerPixelEffectsChangeOnlyOpaquePixels)
{
    const TPixel p = MakePixel(100, 50, 200) | 0xCD000000;  // the top byte is written back as 0
    const TPixel face = MakePixel(10, 20, 30);
    struct Case {
        const char* what;
        TPicture result;
        TPixel expected;
    };
    const Case cases[] = {
        {"xor", Active(aiXorLight, KeyAnd(p)), MakePixel(155, 205, 200)},
        {"half", Active(aiHalfLight, KeyAnd(p)), MakePixel(177, 152, 100)},
        {"quarter", Active(aiQuaterLight, KeyAnd(p)), MakePixel(216, 203, 50)},
        {"add", Active(aiAddLight, KeyAnd(p)), MakePixel(255, 255, 200)},
        {"normal", Active(aiNormal, KeyAnd(p)), p},
        {"xor with black", Active(aiXorLight, KeyAnd(p), 0x000000), MakePixel(100, 50, 200)},
        {"xor with white", Active(aiXorLight, KeyAnd(p), 0xFFFFFF), MakePixel(155, 205, 55)},
        {"add saturates", Active(aiAddLight, KeyAnd(MakePixel(1, 255, 200)), MakePixel(254, 1, 100)),
         MakePixel(255, 255, 255)},
        {"grey", Disabled(diGrayscale, KeyAnd(p)), MakePixel(116, 116, 116)},
        {"half face", Disabled(diAlphaHalfTrans, KeyAnd(p), face), MakePixel(55, 35, 115)},
        {"quarter face", Disabled(diAlphaQuaterTrans, KeyAnd(p), face), MakePixel(32, 27, 72)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result.pixels[1], c.expected);
        EXPECT_EQ(c.result.pixels[0], 0x808000u);
        EXPECT_EQ(c.result.pixels[2], 0xAB808000u);
    }
}

TEST(GlyphEffects, EveryPixelOfTheKeyColourIsTransparentWhereverItStands)
{
    const TPicture glyph = Painted({"R.R",
                                    "RRR",
                                    ".BR"});
    EXPECT_EQ(Drawn(Active(aiXorLight, glyph, 0xFF00FF)), (std::vector<std::string>{"B.B", "BBB", ".RB"}));
    // Whatever colour stands at the bottom left is the key, even one meant as part of the picture.
    const TPicture redKey = Painted({"R.R",
                                     "RBR",
                                     "R.R"});
    EXPECT_EQ(Drawn(Active(aiMaskLight, redKey)), (std::vector<std::string>{"RSR", "RBR", "RSR"}));
}

TEST(GlyphEffects, OutlinesSurroundTheOpaqueShapesInTheTransparentArea)
{
    struct Case {
        const char* what;
        TActiveImageType type;
        std::vector<std::string> glyph, expected;
    };
    const Case cases[] = {
        {"one pixel", aiFrameLight,
         {".....", ".....", "..R..", ".....", "....."},
         {".....", "..S..", ".SRS.", "..S..", "....."}},
        {"one pixel, wide", aiFrameLight2,
         {".....", ".....", "..R..", ".....", "....."},
         {"..S..", ".SSS.", "SSRSS", ".SSS.", "..S.."}},
        // Nothing beyond the border; the key inside the shape is outline too,
        // and so is the bottom-left pixel next to the shape.
        {"at the border", aiFrameLight,
         {"RR..", "R.R.", "...."},
         {"RRS.", "RSRS", "S.S."}},
        {"a column one pixel wide", aiFrameLight,
         {".", "R", "."},
         {"S", "R", "S"}},
        {"a row one pixel high", aiFrameLight2,
         {"....", "RRR.", "...."},
         {"SSSS", "RRRS", "SSSS"}},
        // Two pixels wide along a straight edge that has room for them.
        {"a straight edge, wide", aiFrameLight2,
         {"...RR", "...RR", "...RR"},
         {".SSRR", ".SSRR", ".SSRR"}},
        {"only the key", aiFrameLight2, {"...", "..."}, {"...", "..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Drawn(Active(c.type, Painted(c.glyph))), c.expected);
    }
}

TEST(GlyphEffects, CheckerboardsAlternateAlongEveryRowAndColumn)
{
    struct Case {
        const char* what;
        std::vector<std::string> glyph, light, trans;
    };
    const Case cases[] = {
        {"3 x 3", {"RRR", "RRR", ".RR"}, {"RSR", "SRS", ".SR"}, {"R.R", ".R.", "..R"}},
        {"4 x 2", {"RRRR", ".RRR"}, {"RSRS", ".RSR"}, {"R.R.", ".R.R"}},
        {"2 x 3", {"RR", "BB", ".B"}, {"RS", "SB", ".S"}, {"R.", ".B", ".."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Drawn(Active(aiMaskLight, Painted(c.glyph))), c.light);
        EXPECT_EQ(Drawn(Disabled(diMaskTrans, Painted(c.glyph))), c.trans);
    }
}

TEST(GlyphEffects, TheEdgeMaskMarksEveryColourBoundaryWhateverTheKey)
{
    struct Case {
        const char* what;
        std::vector<std::string> glyph, mask;
    };
    const Case cases[] = {
        {"one pixel", {"...", ".R.", "..."}, {"WWK", "WWK", "KKK"}},
        // The key is red here; the boundary inside the picture shows all the same.
        {"two colours", {"RRBB", "RRBB", "RRBB"}, {"KWKK", "KWKK", "KKKK"}},
        // A diagonal line joins like colours along one diagonal of its blocks.
        {"a diagonal", {"R..", ".R.", "..R"}, {"KWK", "WKK", "KKK"}},
        {"one colour", {"BBB", "BBB"}, {"KKK", "KKK"}},
        {"one column", {"R", "."}, {"K", "K"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Drawn(Disabled(diDefault, Painted(c.glyph))), c.mask);
    }
    // Bits above the colour are no boundary.
    TPicture marked = Painted({"BB", "BB"});
    marked.pixels[3] |= 0xFF000000;
    EXPECT_EQ(Drawn(Disabled(diDefault, marked)), (std::vector<std::string>{"KK", "KK"}));
}

TEST(GlyphEffects, AnEmptyPictureHasNoKeyAndNothingToChange)
{
    const TPicture empty{0, {}};
    EXPECT_EQ(GlyphKey(empty.Rows()), 0u);
    EXPECT_TRUE(Active(aiFrameLight2, empty).pixels.empty());
    EXPECT_TRUE(Disabled(diDefault, empty).pixels.empty());
}
