// What the tool button paints, read back from a memory DC: faces plain and
// gradient, the three frames in every look and with their flags, the glyph
// with its effects and the one-pixel shift of the sunken looks, the
// disabled caption and glyph drawn twice, system colours, and a transparent
// button over its parent.
#include "ShineSpdBtn/Gradient.h"
#include "ShineSpdBtn/ShineSpdBtn.h"

#include "../platform/Pixels.h"

#include "Application.h"
#include "Form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using namespace components;
using pixels::TPicture;

namespace {

// The colour sets' colours, raised in capitals and sunken in small letters.
const TColor face = RGB(200, 200, 200), highlight = RGB(250, 250, 250), shadow = RGB(100, 100, 100),
             darkShadow = RGB(10, 10, 10);
// No colour is used twice across the two sets, so one letter in a picture tells both which set
// painted a pixel and which of its four colours was used.
const TColor pressedFace = RGB(230, 230, 230), pressedHighlight = RGB(240, 240, 200),
             pressedShadow = RGB(90, 90, 140), pressedDarkShadow = RGB(0, 0, 60);
// Reading back turns a colour into one letter, so an entry added here needs a colour that no other
// entry has. White is left out: it is the ground of the memory DC, and a pixel the button failed
// to paint must not pass for a painted one.
const pixels::TLegend legend = {
    {'F', face},         {'H', highlight},        {'S', shadow},         {'D', darkShadow},
    {'f', pressedFace},  {'h', pressedHighlight}, {'s', pressedShadow},  {'d', pressedDarkShadow},
    {'R', pixels::red},  {'B', pixels::blue},     {'Y', RGB(255, 255, 0)}, {'o', pixels::olive},
    {'K', pixels::black}};

// Only the four solid colours are set. The gradient colour and its two switches keep their
// defaults, so a face stays plain until a test turns Gradation on.
void SetColors(TShineBtnColors* colors, TColor faceColor, TColor light, TColor dark, TColor darkest)
{
    colors->SetColor(faceColor);
    colors->SetHighlight(light);
    colors->SetShadow(dark);
    colors->SetDarkShadow(darkest);
}

// A button of its own (no parent, no window) in the legend's colours.
std::unique_ptr<TShineSpeedButton> MakeButton(int width, int height)
{
    // With a null owner the unique_ptr is the one that deletes the button.
    auto button = std::make_unique<TShineSpeedButton>(nullptr);
    button->SetBounds(0, 0, width, height);
    SetColors(button->Colors(), face, highlight, shadow, darkShadow);
    SetColors(button->PressedColors(), pressedFace, pressedHighlight, pressedShadow, pressedDarkShadow);
    return button;
}

// Brings the button into a look the way its notifications do.
void Look(TShineSpeedButton& button, TShineState state)
{
    // Disabling needs neither a group nor the mouse, and it returns ahead of the state check at
    // the end.
    if (state == stDisabled) {
        button.SetEnabled(false);
        return;
    }
    // The group has to be set before Down, because Down only takes in a button that belongs to
    // one. Pressed is this step and the next together: down, with the mouse over it.
    if (state == stDown || state == stPressed) {
        button.SetGroupIndex(1);
        button.SetDown(true);
    }
    if (state == stHot || state == stPressed)
        button.Perform(nfMouseEnter);
    // A failed ASSERT leaves this helper only. The calling test goes on to paint, so a picture
    // mismatch reported after this one is usually a consequence of it.
    ASSERT_EQ(button.State(), state);
}

// Paints the button into a memory DC that first holds ground, and reads it back.
TPicture Painted(TShineSpeedButton& button, COLORREF ground = pixels::white)
{
    // The surface has exactly the button's size, so the picture has one row for each row of the
    // button and one letter for each column.
    pixels::TSurface surface(button.Width(), button.Height(), ground);
    // The DC travels in the message's WPARAM, which lets a button without a parent or a window
    // paint itself.
    button.Perform(WM_PAINT, reinterpret_cast<WPARAM>(surface.DC()));
    return surface.Picture(legend);
}

// Gives the raw colours for the tests whose results have no letter: gradient entries, system
// colours and mixed colours. They run row by row from the top, so pixel (x, y) is at y * width +
// x.
std::vector<COLORREF> PaintedColors(TShineSpeedButton& button)
{
    pixels::TSurface surface(button.Width(), button.Height(), pixels::white);
    button.Perform(WM_PAINT, reinterpret_cast<WPARAM>(surface.DC()));
    return surface.Colors();
}

// A 3 x 3 olive glyph (its bottom-left pixel, so transparent) with red pixels.
void RedGlyph(TShineSpeedButton& button, const std::vector<std::pair<int, int>>& reds)
{
    // The bitmap dies at the end of this function. That is fine because SetGlyph copies the
    // picture.
    TBitmap glyph;
    pixels::Paint(glyph, {"OOO", "OOO", "OOO"}, pf32bit);
    // Places are column and row within the glyph, counted from its top left, so {1, 1} is the
    // centre pixel. A red at {0, 2} would replace the transparent key itself.
    for (const auto& [x, y] : reds)
        glyph.Canvas().SetPixels(x, y, pixels::red);
    button.SetGlyph(&glyph);
}

// Without frames the face reaches every edge, and whatever differs from it comes from the glyph or
// the caption.
void NoFrames(TShineSpeedButton& button)
{
    button.SetUpFrame(false);
    button.SetDownFrame(false);
    button.SetActiveFrame(false);
}

// The places of the pixels that are not the colour given.
std::set<std::pair<int, int>> Marks(const std::vector<COLORREF>& colors, int width, COLORREF ground)
{
    // An index is split into column and row: with a width of 60, index 125 is column 5 of row 2.
    std::set<std::pair<int, int>> marks;
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (colors[i] != ground)
            marks.insert({static_cast<int>(i) % width, static_cast<int>(i) / width});
    return marks;
}

}  // namespace

// Twelve paintings, three frames by four looks. The plain and the hot look share the raised
// picture, and down and pressed share the sunken one.
TEST(ShinePaint, EachFrameInEachLook)
{
    // Raised means light edges at the top and left and dark ones at the bottom and right; sunken
    // swaps them. The top-right and bottom-left corners of these edges belong to neither side and
    // show the face. The button is 6 by 5 so that mixing up width and height would change the
    // picture.
    const TPicture normalRaised = {"HHHHHF", "HFFFSD", "HFFFSD", "HSSSSD", "FDDDDD"};
    const TPicture normalSunken = {"dddddf", "dssssh", "dsfffh", "dsfffh", "fhhhhh"};
    const TPicture flatRaised = {"HHHHHF", "HFFFFS", "HFFFFS", "HFFFFS", "FSSSSS"};
    const TPicture flatSunken = {"sssssf", "sffffh", "sffffh", "sffffh", "fhhhhh"};
    // The ring is the raised set's dark edge in both looks.
    const TPicture enclosedRaised = {"DDDDDD", "DHHHFD", "DHFFSD", "DFSSSD", "DDDDDD"};
    const TPicture enclosedSunken = {"DDDDDD", "DsssfD", "DsffhD", "DfhhhD", "DDDDDD"};
    // The cases refer to the pictures above instead of copying them, so those must stay named
    // variables that live as long as the table.
    struct Case {
        TFrameType frame;
        const TPicture& raised;
        const TPicture& sunken;
    };
    const Case cases[] = {{ftNormalFrame, normalRaised, normalSunken},
                          {ftFlatFrame, flatRaised, flatSunken},
                          {ftEnclosedFrame, enclosedRaised, enclosedSunken}};
    for (const Case& c : cases) {
        for (TShineState state : {stUp, stHot, stDown, stPressed}) {
            SCOPED_TRACE(testing::Message() << "frame " << c.frame << ", state " << state);
            // Each look starts from a new button, since Look can only add to a state and never
            // leads back to the raised one.
            const auto button = MakeButton(6, 5);
            button->SetFrameType(c.frame);
            Look(*button, state);
            EXPECT_EQ(Painted(*button), state == stDown || state == stPressed ? c.sunken : c.raised);
        }
    }
}

// One flag is switched off per case while the other two stay on, which shows which looks depend on
// it and which do not.
TEST(ShinePaint, TheFrameFlagsChooseTheLooksWithAFrame)
{
    const TPicture raised = {"HHHHHF", "HFFFSD", "HFFFSD", "HSSSSD", "FDDDDD"};
    const TPicture sunken = {"dddddf", "dssssh", "dsfffh", "dsfffh", "fhhhhh"};
    // Five equal rows, made by the constructor that takes a count and a value.
    const TPicture plain(5, "FFFFFF");
    const TPicture plainSunken(5, "ffffff");
    struct Case {
        const char* flag;
        TShineState state;
        const TPicture& expected;
    };
    // UpFrame rules the up and disabled looks, DownFrame the down look, and ActiveFrame both looks
    // with the mouse over the button. Pressed therefore follows ActiveFrame, not DownFrame:
    // without DownFrame it is still framed, without ActiveFrame it is a bare sunken face.
    const Case cases[] = {
        {"UpFrame", stUp, plain},          {"UpFrame", stDisabled, plain},     {"UpFrame", stHot, raised},
        {"UpFrame", stDown, sunken},       {"DownFrame", stDown, plainSunken}, {"DownFrame", stPressed, sunken},
        {"DownFrame", stUp, raised},       {"ActiveFrame", stHot, plain},      {"ActiveFrame", stPressed, plainSunken},
        {"ActiveFrame", stDown, sunken},   {"ActiveFrame", stUp, raised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag << " False, state " << c.state);
        const auto button = MakeButton(6, 5);
        // Held as a std::string so that == compares the text and not two pointers. A name other
        // than the first two falls through to ActiveFrame, so a further flag needs a branch of its
        // own.
        const std::string flag = c.flag;
        if (flag == "UpFrame")
            button->SetUpFrame(false);
        else if (flag == "DownFrame")
            button->SetDownFrame(false);
        else
            button->SetActiveFrame(false);
        Look(*button, c.state);
        EXPECT_EQ(Painted(*button), c.expected);
    }
}

TEST(ShinePaint, ADefaultButtonIsDrawnInTheSystemsColours)
{
    // Built directly, because MakeButton would replace the very default colours this test is
    // about.
    TShineSpeedButton button(nullptr);
    button.SetBounds(0, 0, 20, 20);
    const std::vector<COLORREF> colors = PaintedColors(button);
    const auto at = [&](int x, int y) { return colors[static_cast<std::size_t>(y * 20 + x)]; };
    // The points walk through the normal raised frame of a 20 by 20 button: the outer light edge,
    // the inner dark edge one pixel in from the corner, the outer dark edge, the middle of the
    // face, and the top-right corner that keeps the face colour.
    EXPECT_EQ(at(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(18, 18), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(19, 19), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(at(10, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(at(19, 0), GetSysColor(COLOR_BTNFACE));
}

TEST(ShinePaint, AGradientRunsAcrossOrDownInUnblendedEntries)
{
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "vertical" : "across");
        // The long side is 256 pixels, one for each entry of the strip, so nothing has to be
        // stretched along it.
        const auto button = MakeButton(vertical ? 4 : 256, vertical ? 256 : 4);
        button->SetUpFrame(false);
        button->Colors()->SetGradation(true);
        button->Colors()->SetGradVertical(vertical);
        // Color is where the gradient starts and GradColor where it ends. From red to blue, entry
        // i is RGB(255 - i, 0, i), which gives 127 and 128 at entry 128.
        button->Colors()->SetColor(RGB(255, 0, 0));
        button->Colors()->SetGradColor(RGB(0, 0, 255));
        const std::vector<COLORREF> colors = PaintedColors(*button);
        // Entry i at column (row) i, the same along the other way.
        const auto at = [&](int along, int across) {
            // The button is 4 wide when vertical and 256 wide otherwise, so at(128, 2) reads index
            // 128 * 4 + 2 = 514 in the first case and 2 * 256 + 128 = 640 in the second.
            return colors[static_cast<std::size_t>(vertical ? along * 4 + across : across * 256 + along)];
        };
        for (int across = 0; across < 4; ++across) {
            EXPECT_EQ(at(0, across), RGB(255, 0, 0));
            EXPECT_EQ(at(128, across), RGB(127, 0, 128));
            EXPECT_EQ(at(255, across), RGB(0, 0, 255));
        }
    }

    // Narrower than the strip: every column is one of its entries, in order
    // (which ones the system's stretching picks is its own affair).
    const auto narrow = MakeButton(40, 3);
    narrow->SetUpFrame(false);
    narrow->Colors()->SetGradation(true);
    narrow->Colors()->SetColor(RGB(255, 0, 0));
    narrow->Colors()->SetGradColor(RGB(0, 0, 255));
    // The strip takes and holds pixel values with red in the high byte, while a COLORREF has red
    // in the low byte. That is why red is 0xFF0000 here, and why each colour read back goes
    // through RgbToPixel before it is looked up.
    const auto strip = GradientStrip(0xFF0000, 0x0000FF);
    const std::vector<COLORREF> colors = PaintedColors(*narrow);
    // The entry found for the column before. Later columns may repeat it but may not go back.
    std::size_t last = 0;
    for (int x = 0; x < 40; ++x) {
        const COLORREF color = colors[static_cast<std::size_t>(x)];
        const auto entry = std::find(strip.begin(), strip.end(), RgbToPixel(color));
        ASSERT_NE(entry, strip.end()) << "column " << x;
        EXPECT_GE(static_cast<std::size_t>(entry - strip.begin()), last);
        last = static_cast<std::size_t>(entry - strip.begin());
        // Index 80 + x is the same column in the third and last row, since 2 * 40 = 80.
        EXPECT_EQ(colors[static_cast<std::size_t>(80 + x)], color);
    }
    // Forty columns share 256 entries, about 6.4 each, so the last column stands for entries from
    // about 249 on. The bound leaves some room below that and still fails if the strip is cut off
    // instead of squeezed.
    EXPECT_GT(last, 240u);
}

TEST(ShinePaint, EachColourSetPaintsItsOwnLooks)
{
    const auto button = MakeButton(6, 3);
    NoFrames(*button);
    // A gradient from red to red is a single colour, so it can be read as one letter. Only the
    // pressed set gets it: the raised face must stay plain, and the sunken one must ignore its own
    // solid default.
    button->PressedColors()->SetGradation(true);
    button->PressedColors()->SetColor(RGB(255, 0, 0));
    button->PressedColors()->SetGradColor(RGB(255, 0, 0));
    EXPECT_EQ(Painted(*button), TPicture(3, "FFFFFF"));
    Look(*button, stDown);
    EXPECT_EQ(Painted(*button), TPicture(3, "RRRRRR"));
}

TEST(ShinePaint, TheEnclosedFrameRingsTheFaceWithoutCoveringIt)
{
    const auto button = MakeButton(6, 5);
    button->SetFrameType(ftEnclosedFrame);
    // UpFrame is off to show that the hot look takes its frame from ActiveFrame alone.
    button->SetUpFrame(false);
    button->SetActiveFrame(true);
    button->Colors()->SetGradation(true);
    button->Colors()->SetColor(RGB(255, 0, 0));
    button->Colors()->SetGradColor(RGB(255, 0, 0));
    Look(*button, stHot);
    // R marks where the gradient stays visible: the two middle pixels and the two corners inside
    // the ring that the edges leave open.
    EXPECT_EQ(Painted(*button), (TPicture{"DDDDDD", "DHHHRD", "DHRRSD", "DRSSSD", "DDDDDD"}));
}

// A 3 by 3 glyph centred in 7 by 7 starts at (7 - 3) / 2 = 2, so its centre pixel lands on (3, 3).
// In the sunken looks it lands on (4, 4).
TEST(ShinePaint, TheSunkenLooksShiftTheGlyphAPixel)
{
    struct Case {
        TShineState state;
        TPicture expected;
    };
    const Case cases[] = {
        {stUp, {"FFFFFFF", "FFFFFFF", "FFFFFFF", "FFFRFFF", "FFFFFFF", "FFFFFFF", "FFFFFFF"}},
        {stHot, {"FFFFFFF", "FFFFFFF", "FFFFFFF", "FFFRFFF", "FFFFFFF", "FFFFFFF", "FFFFFFF"}},
        {stDown, {"fffffff", "fffffff", "fffffff", "fffffff", "ffffRff", "fffffff", "fffffff"}},
        {stPressed, {"fffffff", "fffffff", "fffffff", "fffffff", "ffffRff", "fffffff", "fffffff"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state);
        const auto button = MakeButton(7, 7);
        NoFrames(*button);
        // The default effect would add an outline in the hot and pressed looks; aiNormal leaves
        // the red pixel alone so that only the shift shows.
        button->SetActiveImage(aiNormal);
        RedGlyph(*button, {{1, 1}});
        Look(*button, c.state);
        EXPECT_EQ(Painted(*button), c.expected);
    }
}

TEST(ShinePaint, TheHotLooksShineTheGlyph)
{
    struct Case {
        const char* what;
        TShineState state;
        std::vector<std::pair<int, int>> reds;
        TPicture expected;
    };
    // The default effect paints the four direct neighbours of a glyph pixel in the shine colour,
    // yellow. In the last case the red pixel is on the glyph's left edge, so it has no neighbour
    // to the left, and the one below it is the key's pixel at (2, 4). Reading the key after the
    // outline was drawn would make yellow the transparent colour.
    const Case cases[] = {
        {"hot", stHot, {{1, 1}}, {"FFFFFFF", "FFFFFFF", "FFFYFFF", "FFYRYFF", "FFFYFFF", "FFFFFFF", "FFFFFFF"}},
        {"pressed", stPressed, {{1, 1}},
         {"fffffff", "fffffff", "fffffff", "ffffYff", "fffYRYf", "ffffYff", "fffffff"}},
        {"down: no effect", stDown, {{1, 1}},
         {"fffffff", "fffffff", "fffffff", "fffffff", "ffffRff", "fffffff", "fffffff"}},
        // The outline paints the bottom-left pixel: the key stays transparent all the same.
        {"outline at the key's pixel", stHot, {{0, 1}},
         {"FFFFFFF", "FFFFFFF", "FFYFFFF", "FFRYFFF", "FFYFFFF", "FFFFFFF", "FFFFFFF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto button = MakeButton(7, 7);
        NoFrames(*button);
        RedGlyph(*button, c.reds);
        Look(*button, c.state);
        EXPECT_EQ(Painted(*button), c.expected);
    }

    // A system colour is the system's at the time of painting.
    const auto button = MakeButton(7, 7);
    NoFrames(*button);
    button->SetShineColor(clHighlight);
    RedGlyph(*button, {{1, 1}});
    Look(*button, stHot);
    // Pixel (3, 2) is the outline directly above the red pixel at (3, 3).
    EXPECT_EQ(PaintedColors(*button)[2 * 7 + 3], GetSysColor(COLOR_HIGHLIGHT));
}

TEST(ShinePaint, TheDisabledGlyphIsItsEdgesTwiceOrItsEffect)
{
    const auto button = MakeButton(7, 7);
    NoFrames(*button);
    // Red and blue have letters in the legend. The R in the picture below is this highlight, not
    // the red of the glyph.
    button->SetDisabledHighlight(RGB(255, 0, 0));
    button->SetDisabledShadow(RGB(0, 0, 255));
    RedGlyph(*button, {{1, 1}});
    Look(*button, stDisabled);
    // The edges in the dark colour over themselves in the light one, a pixel right and down.
    EXPECT_EQ(Painted(*button), (TPicture{"FFFFFFF", "FFFFFFF", "FFBBFFF", "FFBBRFF", "FFFRRFF", "FFFFFFF", "FFFFFFF"}));

    // The other effects draw the picture, mixed with the face colour.
    button->SetDisabledImage(diAlphaHalfTrans);
    // Half glyph and half face, rounded down: (255 + 200) / 2 gives 227 and (0 + 200) / 2 gives
    // 100. Over the black face set next, 255 / 2 gives 127, so the mix follows the current face
    // colour.
    EXPECT_EQ(PaintedColors(*button)[3 * 7 + 3], RGB(227, 100, 100));
    button->Colors()->SetColor(RGB(0, 0, 0));
    EXPECT_EQ(PaintedColors(*button)[3 * 7 + 3], RGB(127, 0, 0));
}

TEST(ShinePaint, TheCaptionShiftsWhenSunkenAndIsEmbossedWhenDisabled)
{
    const auto makeButton = [] {
        auto button = MakeButton(60, 24);
        NoFrames(*button);
        // Both sets get the same face, so one ground colour finds the text in the raised and in
        // the sunken look.
        button->PressedColors()->SetColor(face);
        button->SetCaption(L"Wg");
        button->Font()->SetColor(RGB(0, 0, 0));
        button->SetDisabledHighlight(RGB(255, 0, 0));
        button->SetDisabledShadow(RGB(0, 0, 255));
        return button;
    };
    const auto up = makeButton();
    const std::vector<COLORREF> upColors = PaintedColors(*up);
    const std::set<std::pair<int, int>> text = Marks(upColors, 60, face);
    ASSERT_FALSE(text.empty());
    // Every mark has to be the exact font colour, so smoothed letter edges would fail here. The
    // comparisons of whole sets below depend on that.
    for (const auto& [x, y] : text)
        EXPECT_EQ(upColors[static_cast<std::size_t>(y * 60 + x)], RGB(0, 0, 0));

    const auto down = makeButton();
    Look(*down, stDown);
    std::set<std::pair<int, int>> shifted;
    for (const auto& [x, y] : text)
        shifted.insert({x + 1, y + 1});
    EXPECT_EQ(Marks(PaintedColors(*down), 60, face), shifted);

    // Disabled: in place in the dark colour, over itself in the light one a pixel right and down.
    const auto disabled = makeButton();
    Look(*disabled, stDisabled);
    const std::vector<COLORREF> colors = PaintedColors(*disabled);
    std::set<std::pair<int, int>> dark, light;
    for (const auto& [x, y] : Marks(colors, 60, face)) {
        const COLORREF color = colors[static_cast<std::size_t>(y * 60 + x)];
        ASSERT_TRUE(color == RGB(0, 0, 255) || color == RGB(255, 0, 0));
        (color == RGB(0, 0, 255) ? dark : light).insert({x, y});
    }
    // The dark copy is complete, so it was drawn last. The light copy only shows where the dark
    // one does not cover it, which is why its pixels are merely checked to lie within the shifted
    // text.
    EXPECT_EQ(dark, text);
    EXPECT_FALSE(light.empty());
    for (const auto& place : light)
        EXPECT_TRUE(shifted.contains(place));
    // The button's font keeps its colour.
    EXPECT_EQ(disabled->Font()->Color(), RGB(0, 0, 0));
}

TEST(ShinePaint, ACaptionOfTwoLinesIsMeasuredWholeAndCentredLineByLine)
{
    const auto button = MakeButton(80, 60);
    NoFrames(*button);
    button->SetCaption(L"WWW\r\nW");
    button->Font()->SetColor(RGB(0, 0, 0));
    const std::set<std::pair<int, int>> text = Marks(PaintedColors(*button), 80, face);
    ASSERT_FALSE(text.empty());
    // Both start at the far end of their range, so the first mark replaces them.
    int top = 60, bottom = 0;
    for (const auto& place : text) {
        top = std::min(top, place.second);
        bottom = std::max(bottom, place.second);
    }
    // The lines' extents: the block of both is centred in the button.
    const auto extent = [&](int from, int to) {
        // An empty range of rows would come back as {80, 0}, with the first column after the last.
        std::pair<int, int> columns{80, 0};
        for (const auto& [x, y] : text)
            if (y >= from && y <= to)
                columns = {std::min(columns.first, x), std::max(columns.second, x)};
        return columns;
    };
    // The lines are equally high, so the middle row of the marks falls in the gap between them. It
    // is left out of both halves.
    const int middle = (top + bottom) / 2;
    const auto first = extent(top, middle - 1), second = extent(middle + 1, bottom);
    // Compares the free rows above and below the text. The letters do not fill the height of their
    // lines evenly, hence the four rows of tolerance.
    EXPECT_LE(std::abs((top - 0) - (59 - bottom)), 4);
    EXPECT_GT(first.second - first.first, 2 * (second.second - second.first));
    // First plus last column is twice a line's centre, so a difference of 2 allows the centres to
    // be one pixel apart.
    EXPECT_LE(std::abs((first.first + first.second) - (second.first + second.second)), 2);
}

TEST(ShinePaint, ATransparentButtonShowsItsParentBeneath)
{
    Application().Initialize();
    TForm form(nullptr);
    form.SetBounds(100, 100, 200, 100);
    form.SetColor(RGB(0, 255, 0));
    // Unlike the buttons above, these two have the form as owner and as parent, and the test does
    // not delete them.
    auto* transparent = new TShineSpeedButton(&form);
    transparent->SetBounds(10, 10, 6, 5);
    transparent->SetParent(&form);
    SetColors(transparent->Colors(), face, highlight, shadow, darkShadow);
    transparent->SetTransparent(true);
    // Differs from the first button only in place and in not being transparent, so any difference
    // between the two pictures comes from that property.
    auto* opaque = new TShineSpeedButton(&form);
    opaque->SetBounds(30, 10, 6, 5);
    opaque->SetParent(&form);
    SetColors(opaque->Colors(), face, highlight, shadow, darkShadow);
    form.Show();
    // Lets the waiting paint messages be handled before the window's pixels are read.
    Application().ProcessMessages();

    // A copy, because the shared legend is constant and the other tests have no use for the form's
    // green.
    pixels::TLegend withGround = legend;
    withGround.push_back({'G', RGB(0, 255, 0)});
    // Green appears wherever the opaque button has its face, the two open corners included, while
    // the frame is drawn the same in both.
    EXPECT_EQ(pixels::TSurface(form.WindowHandle(), transparent->BoundsRect()).Picture(withGround),
              (TPicture{"HHHHHG", "HGGGSD", "HGGGSD", "HSSSSD", "GDDDDD"}));
    EXPECT_EQ(pixels::TSurface(form.WindowHandle(), opaque->BoundsRect()).Picture(withGround),
              (TPicture{"HHHHHF", "HFFFSD", "HFFFSD", "HSSSSD", "FDDDDD"}));
}
