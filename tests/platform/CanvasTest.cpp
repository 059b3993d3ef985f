// The canvas on real device contexts, read back pixel by pixel: lines
// without their end point, fills and frames, raster operations and pen
// modes, text (wide and byte strings of a code page, opaque and
// transparent), bitmaps drawn plain, transparent, monochrome and stretched,
// colours resolved when drawn, and the DC left as the canvas found it.
#include "Pixels.h"

#include "Application.h"
#include "Bitmap.h"
#include "Canvas.h"
#include "Form.h"
#include "Text.h"
#include "rtl/Exception.h"
#include "rtl/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace platform;
using namespace pixels;

namespace {

// Sets system colours for its lifetime; the old ones come back after.
class TSystemColor {
public:
    // The old colour is read in the initialiser list, before the body sets the new one; the other
    // way round the destructor would put the new colour back.
    TSystemColor(int index, COLORREF color) : index_(index), old_(GetSysColor(index)) { Set(color); }
    ~TSystemColor() { Set(old_); }
    // Not copyable: a copy would set the old colour again at the end of its own life, whatever had
    // been set since.
    TSystemColor(const TSystemColor&) = delete;
    TSystemColor& operator=(const TSystemColor&) = delete;

private:
    // SetSysColors changes the colour for the whole desktop, not for this process alone, so the
    // restoring call matters beyond the test that made the change.
    void Set(COLORREF color) const { SetSysColors(1, &index_, &color); }
    int index_;
    COLORREF old_;
};

// A windowed control that draws on its window through a canvas on a DC it
// takes when its window is made and gives back when the window goes.
class TMarkedControl : public TWinControl {
public:
    explicit TMarkedControl(TComponent* owner) : TWinControl(owner) {}
    TCanvas& Marks() { return marks_; }

protected:
    // The DC is made first and then handed to the canvas, which borrows it: dc_ owns it and gives
    // it back.
    void WindowCreated() override
    {
        TWinControl::WindowCreated();
        dc_.emplace(WindowHandle());
        marks_.SetHandle(dc_->Get());
    }
    // Undoes WindowCreated in reverse. The canvas must let go while the DC is still valid, because
    // letting go selects the DC's earlier objects back into it; only then may the DC be released,
    // and the window go after that.
    void WindowDestroying() override
    {
        marks_.SetHandle(nullptr);
        dc_.reset();
        TWinControl::WindowDestroying();
    }

private:
    TCanvas marks_;
    std::optional<TClientDC> dc_;
};

}  // namespace

TEST(Canvas, AControlDrawsOnItsWindowThroughADcItKeepsForTheWindowsLife)
{
    Application().Initialize();
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    auto* control = new TMarkedControl(&form);
    control->SetBounds(10, 10, 100, 50);
    control->SetParent(&form);
    form.Show();
    Application().ProcessMessages();

    // Draws ten pixels, x = 5 to 14, and reads back the strip x = 4 to 15, so one pixel on either
    // side shows that the line neither starts early nor reaches its end point at 15.
    const auto mark = [&] {
        control->Marks().Pen().SetColor(clRed);
        control->Marks().MoveTo(5, 20);
        control->Marks().LineTo(15, 20);
        // GDI may batch drawing calls, so the batch is flushed before the window's pixels are
        // read.
        GdiFlush();
        return TSurface(control->WindowHandle(), {4, 20, 16, 21}).Picture()[0];
    };
    EXPECT_EQ(mark(), ".RRRRRRRRRR.");
    // The window is destroyed and made again, which takes the control through WindowDestroying and
    // WindowCreated. The same canvas has to draw on the new window through a new DC.
    control->RecreateWnd();
    Application().ProcessMessages();
    EXPECT_EQ(mark(), ".RRRRRRRRRR.");
    control->DestroyHandle();
    EXPECT_FALSE(control->Marks().HandleAllocated());
    // The pen's handle can be had without a DC. It is kept so that the object can be looked up
    // once the control, and the canvas inside it, are gone.
    HGDIOBJ pen = control->Marks().Pen().Handle();
    delete control;
    // GetObjectType answers 0 for a handle that no longer names a GDI object, so 0 means the pen
    // was freed.
    EXPECT_EQ(GetObjectType(pen), 0u);
}

TEST(Canvas, LinesLeaveOutTheirEndPoint)
{
    TSurface surface(8, 6, white);
    TCanvas canvas(surface.DC());
    canvas.MoveTo(1, 1);
    canvas.LineTo(6, 1);
    // The first line paints x = 1 to 5 and leaves out (6, 1). This one starts there, so the corner
    // is filled, and it stops at y = 3.
    canvas.LineTo(6, 4);
    // The pen position is the end point given, although that pixel was not painted; the next
    // LineTo would start from it.
    EXPECT_EQ(canvas.PenPos().x, 6);
    EXPECT_EQ(canvas.PenPos().y, 4);
    // Joined segments leave out only the very last point: (1, 5) is painted as the start of the
    // second segment, (4, 5) is not.
    const POINT points[] = {{1, 3}, {1, 5}, {4, 5}};
    canvas.Polyline(points);
    EXPECT_EQ(surface.Picture(), (TPicture{
                                           "........",
                                           ".KKKKKK.",
                                           "......K.",
                                           ".K....K.",
                                           ".K......",
                                           ".KKK....",
                                       }));
}

TEST(Canvas, FillsFramesAndRectanglesLeaveOutTheRightAndBottomEdge)
{
    TSurface surface(10, 9, white);
    TCanvas canvas(surface.DC());
    canvas.Brush().SetColor(clRed);
    canvas.FillRect({1, 1, 4, 3});
    // Red ground for the clear rectangle drawn later. It is one column wider than that rectangle,
    // so column 9 must stay red.
    canvas.FillRect({5, 6, 10, 9});
    canvas.Brush().SetColor(clBlue);
    // The frame is one pixel wide and takes the brush, not the pen: columns 5 to 8 and rows 1 to 4
    // in blue, with the inside left white.
    canvas.FrameRect({5, 1, 9, 5});
    canvas.Brush().SetColor(clLime);
    // Rectangle outlines with the pen, black by default, and fills with the brush. Columns 1 to 3
    // and rows 4 to 6 leave a single inner pixel, the lime one at (2, 5).
    canvas.Rectangle(1, 4, 4, 7);
    // A clear brush leaves the inside as it was.
    canvas.Brush().SetStyle(bsClear);
    canvas.Rectangle(5, 6, 9, 9);
    EXPECT_EQ(surface.Picture(), (TPicture{
                                           "..........",
                                           ".RRR.BBBB.",
                                           ".RRR.B..B.",
                                           ".....B..B.",
                                           ".KKK.BBBB.",
                                           ".KGK......",
                                           ".KKK.KKKKR",
                                           ".....KRRKR",
                                           ".....KKKKR",
                                       }));
}

TEST(Canvas, AClipStaysInsideTheDcsOwnClipWhichComesBackAfter)
{
    TSurface surface(8, 6, white);
    // The DC comes with a clip of its own: the six columns on the left.
    const TRegionHandle own(CreateRectRgn(0, 0, 6, 6));
    // SelectClipRgn works on a copy of the region, so the handle in own stays with the test.
    SelectClipRgn(surface.DC(), own.Get());
    {
        TCanvas canvas(surface.DC());
        // The two clips are intersected: columns 2 to 7 within columns 0 to 5 leave 2 to 5, in
        // rows 1 to 4. Replacing the DC's clip instead would let red reach columns 6 and 7.
        canvas.SetClipRect({2, 1, 8, 5});
        canvas.Brush().SetColor(clRed);
        canvas.FillRect({0, 0, 8, 6});
        // Only the canvas's clip goes. The blue row therefore starts at column 0 again but still
        // ends at column 5, where the DC's own clip ends.
        canvas.RemoveClip();
        canvas.Brush().SetColor(clBlue);
        canvas.FillRect({0, 5, 8, 6});
        // A clip is left in force on purpose when the scope ends, so the canvas's destructor has
        // to take it off and bring the DC's own back.
        canvas.SetClipRect({0, 0, 1, 1});
    }
    EXPECT_EQ(surface.Picture(), (TPicture{
                                           "........",
                                           "..RRRR..",
                                           "..RRRR..",
                                           "..RRRR..",
                                           "..RRRR..",
                                           "BBBBBB..",
                                       }));
    RECT box;
    // SIMPLEREGION means the clip is one rectangle. Its box must be the original 6 by 6, not the
    // one pixel set last.
    EXPECT_EQ(GetClipBox(surface.DC(), &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 6);
    EXPECT_EQ(box.bottom, 6);
}

TEST(Canvas, PolygonsAndEllipsesHaveTheOutlineInThePenAndTheInsideInTheBrush)
{
    TSurface surface(13, 7, white);
    TCanvas canvas(surface.DC());
    canvas.Pen().SetColor(clBlue);
    canvas.Brush().SetColor(clRed);
    // A polygon's outline passes through the corners themselves, so this square covers columns 1
    // to 5. Rectangle(1, 1, 5, 5) would stop at column 4.
    const POINT corners[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
    canvas.Polygon(corners);
    // The bounding rectangle leaves out its right and bottom edge as Rectangle does: columns 7 to
    // 12 and rows 0 to 6, with the middle near (10, 3).
    canvas.Ellipse({7, 0, 13, 7});
    const TPicture picture = surface.Picture();
    // The square's outline takes in its last corner: the figure is closed.
    EXPECT_EQ(picture[1].substr(0, 7), ".BBBBB.");
    for (int y = 2; y <= 4; ++y)
        EXPECT_EQ(picture[static_cast<std::size_t>(y)].substr(0, 7), ".BRRRB.") << y;
    EXPECT_EQ(picture[5].substr(0, 7), ".BBBBB.");
    // The ellipse: red in its middle, blue on its edge, white in the corners
    // of its rectangle, and nothing outside it.
    EXPECT_EQ(picture[3][10], 'R');
    EXPECT_EQ(picture[0][10], 'B');
    EXPECT_EQ(picture[3][7], 'B');
    EXPECT_EQ(picture[0][7], '.');
    EXPECT_EQ(picture[6][12], '.');
    EXPECT_EQ(picture[3][6], '.');
}

TEST(Canvas, RasterOperationsAndPenModesCombineSourcePatternAndDestination)
{
    // The values are picked so that the bits of one channel already meet in all eight combinations
    // of d, s and p. In red, 0x0F, 0x55 and 0x3C do so, which means that a wrong operation cannot
    // give the right colour by chance.
    const COLORREF d = RGB(0x0F, 0xF0, 0x33), s = RGB(0x55, 0x0F, 0xAA), p = RGB(0x3C, 0xC3, 0x99);
    using TMix = std::function<COLORREF(COLORREF d, COLORREF s, COLORREF p)>;
    // Inverting a COLORREF also sets its unused top byte. The mask takes that off: ~0x33F00F is
    // 0xFFCC0FF0, and 0xCC0FF0 is compared.
    const auto rgb = [](COLORREF c) { return c & 0xFFFFFF; };
    struct RopCase {
        const char* name;
        DWORD rop;
        TMix mix;
    };
    // The two operations given as numbers choose bit by bit. In d ^ (s & (p ^ d)) a set source bit
    // yields p and a clear one d; in red, 0x0F ^ (0x55 & 0x33) is 0x1E. The last entry swaps the
    // roles of p and d.
    const RopCase rops[] = {
        {"SRCCOPY", SRCCOPY, [](auto, auto s, auto) { return s; }},
        {"SRCPAINT", SRCPAINT, [](auto d, auto s, auto) { return s | d; }},
        {"SRCAND", SRCAND, [](auto d, auto s, auto) { return s & d; }},
        {"SRCINVERT", SRCINVERT, [](auto d, auto s, auto) { return s ^ d; }},
        {"SRCERASE", SRCERASE, [&](auto d, auto s, auto) { return s & rgb(~d); }},
        {"NOTSRCCOPY", NOTSRCCOPY, [&](auto, auto s, auto) { return rgb(~s); }},
        {"NOTSRCERASE", NOTSRCERASE, [&](auto d, auto s, auto) { return rgb(~(s | d)); }},
        {"MERGECOPY", MERGECOPY, [](auto, auto s, auto p) { return s & p; }},
        {"MERGEPAINT", MERGEPAINT, [&](auto d, auto s, auto) { return rgb(~s) | d; }},
        {"PATCOPY", PATCOPY, [](auto, auto, auto p) { return p; }},
        {"PATINVERT", PATINVERT, [](auto d, auto, auto p) { return p ^ d; }},
        {"DSTINVERT", DSTINVERT, [&](auto d, auto, auto) { return rgb(~d); }},
        {"BLACKNESS", BLACKNESS, [](auto, auto, auto) { return COLORREF{0}; }},
        {"brush where the source is white", 0xE20746, [](auto d, auto s, auto p) { return d ^ (s & (p ^ d)); }},
        {"brush where the source is black", 0xB8074A, [](auto d, auto s, auto p) { return p ^ (s & (d ^ p)); }},
    };
    TSurface source(1, 1, s);
    TCanvas sourceCanvas(source.DC());
    for (const RopCase& c : rops) {
        SCOPED_TRACE(c.name);
        // A fresh surface for each operation, because the destination is itself an operand and
        // must start out as d.
        TSurface surface(2, 1, d);
        TCanvas canvas(surface.DC());
        canvas.Brush().SetColor(p);
        // Pixel 0 gets the operation as an argument; pixel 1 gets it from the copy mode, through
        // CopyRect. Both ways must give the same colour.
        canvas.BitBlt(0, 0, 1, 1, sourceCanvas, 0, 0, c.rop);
        canvas.SetCopyMode(c.rop);
        canvas.CopyRect({1, 0, 2, 1}, sourceCanvas, {0, 0, 1, 1});
        EXPECT_EQ(surface.Pixel(0, 0), c.mix(d, s, p));
        EXPECT_EQ(surface.Pixel(1, 0), c.mix(d, s, p));
    }

    struct ModeCase {
        TPenMode mode;
        TMix mix;
    };
    // Pen modes have no source, so these entries ignore s; it is there only because they share the
    // function type with the raster operations.
    const ModeCase modes[] = {
        {pmCopy, [](auto, auto, auto p) { return p; }},
        {pmXor, [](auto d, auto, auto p) { return p ^ d; }},
        {pmNot, [&](auto d, auto, auto) { return rgb(~d); }},
        {pmMask, [](auto d, auto, auto p) { return p & d; }},
        {pmMerge, [](auto d, auto, auto p) { return p | d; }},
        {pmNotCopy, [&](auto, auto, auto p) { return rgb(~p); }},
        {pmMaskPenNot, [&](auto d, auto, auto p) { return p & rgb(~d); }},
        {pmNotXor, [&](auto d, auto, auto p) { return rgb(~(p ^ d)); }},
        {pmNop, [](auto d, auto, auto) { return d; }},
        {pmWhite, [](auto, auto, auto) { return COLORREF{0xFFFFFF}; }},
    };
    for (const ModeCase& c : modes) {
        SCOPED_TRACE(c.mode);
        TSurface surface(2, 1, d);
        TCanvas canvas(surface.DC());
        canvas.Pen().SetColor(p);
        canvas.Pen().SetMode(c.mode);
        canvas.MoveTo(0, 0);
        // Paints pixel 0 alone. Pixel 1 is the end point and must still be d, even in the modes
        // that paint white or invert.
        canvas.LineTo(1, 0);
        EXPECT_EQ(surface.Pixel(0, 0), c.mix(d, s, p));
        EXPECT_EQ(surface.Pixel(1, 0), d);
    }
}

TEST(Canvas, TransparentDrawingKeepsTheBackgroundWhereTheTransparentColourWas)
{
    TBitmap picture;
    // The bottom-left pixel is olive, and that is the colour taken as transparent until another is
    // set.
    Paint(picture,
          {
              "ORRO",
              "OORG",
              "OOOO",
          },
          pf24bit);
    // One blue pixel is left around the 4 by 3 picture, so drawing outside its place would show.
    TSurface surface(6, 5, blue);
    TCanvas canvas(surface.DC());
    picture.SetTransparent(true);
    EXPECT_EQ(picture.TransparentColor(), clOlive);
    canvas.Draw(1, 1, picture);
    EXPECT_EQ(surface.Picture(), (TPicture{
                                           "BBBBBB",
                                           "BBRRBB",
                                           "BBBRGB",
                                           "BBBBBB",
                                           "BBBBBB",
                                       }));
    // A colour of its own: the bottom-left colour is drawn then.
    picture.SetTransparentColor(clRed);
    // The surface is filled afresh, since pixels left out now would otherwise show what the first
    // Draw put there.
    surface.Fill(blue);
    canvas.Draw(1, 1, picture);
    EXPECT_EQ(surface.Picture(), (TPicture{
                                           "BBBBBB",
                                           "BOBBOB",
                                           "BOOBGB",
                                           "BOOOOB",
                                           "BBBBBB",
                                       }));
    // Without transparency every pixel of the picture is copied, so what was drawn before need not
    // be cleared.
    picture.SetTransparent(false);
    canvas.Draw(1, 1, picture);
    EXPECT_EQ(surface.Picture()[1], "BORROB");
}

TEST(Canvas, AMonochromeBitmapIsDrawnInTheTextAndBackgroundColours)
{
    TBitmap mask;
    Paint(mask,
          {
              ".K.K",
              "K..K",
          },
          pf1bit);
    ASSERT_TRUE(mask.Monochrome());
    TSurface surface(4, 4, white);
    TCanvas canvas(surface.DC());
    canvas.Font().SetColor(clRed);
    canvas.Brush().SetColor(clBlue);
    // Black pixels take the font's colour and white ones the brush's, so the row .K.K comes out as
    // BRBR.
    canvas.Draw(0, 0, mask);
    // Transparent: the bottom-left pixel is black, so only white is drawn.
    mask.SetTransparent(true);
    canvas.Draw(0, 2, mask);
    EXPECT_EQ(surface.Picture(), (TPicture{
                                           "BRBR",
                                           "RBBR",
                                           "B.B.",
                                           ".BB.",
                                       }));

    // Raw GDI on the canvas's DC: the set pixels of the mask in the brush,
    // with black text on a white background.
    surface.Fill(lime);
    canvas.Brush().SetColor(clRed);
    // The raw colours come after the brush is set, because a changed setting makes the canvas put
    // its own back. Black and white turn the mask into all-clear and all-set bits, so the
    // operation yields either the whole brush colour or the untouched destination; other colours
    // would mix the two.
    SetTextColor(canvas.Handle(), black);
    SetBkColor(canvas.Handle(), white);
    canvas.BitBlt(0, 0, 4, 2, mask.Canvas(), 0, 0, 0xE20746);
    EXPECT_EQ(surface.Picture()[0], "RGRG");
    EXPECT_EQ(surface.Picture()[1], "GRRG");
}

TEST(Canvas, StretchDrawingTakesTheNearestPixelAndKeepsTransparency)
{
    TBitmap picture;
    Paint(picture,
          {
              "RG",
              "BK",
          },
          pf24bit);
    TSurface surface(4, 4, white);
    TCanvas canvas(surface.DC());
    // Each pixel becomes a 2 by 2 block. An averaging stretch would give blended colours at the
    // borders and fail the comparison.
    canvas.StretchDraw({0, 0, 4, 4}, picture);
    const TPicture stretched = {
        "RRGG",
        "RRGG",
        "BBKK",
        "BBKK",
    };
    EXPECT_EQ(surface.Picture(), stretched);
    surface.Fill(white);
    // CopyRect has rectangles of different sizes here, so it has to stretch, with the same result
    // as StretchDraw.
    canvas.CopyRect({0, 0, 4, 4}, picture.Canvas(), {0, 0, 2, 2});
    EXPECT_EQ(surface.Picture(), stretched);

    surface.Fill(white);
    // Blue, at the bottom left, is now left out. Black is still drawn: it is a colour like the
    // others, not a sign for transparency.
    picture.SetTransparent(true);
    canvas.StretchDraw({0, 0, 4, 4}, picture);
    EXPECT_EQ(surface.Picture(), (TPicture{
                                           "RRGG",
                                           "RRGG",
                                           "..KK",
                                           "..KK",
                                       }));
}

TEST(Canvas, TextIsOpaqueOnASolidBrushAndTransparentOnAClearOne)
{
    // Tells whether black, white and lime occur at all, in that order. Other shades, such as those
    // of smoothed glyph edges, are not looked at.
    const auto colorsOf = [](TSurface& surface) {
        std::vector<COLORREF> colors = surface.Colors();
        return std::vector<bool>{std::find(colors.begin(), colors.end(), black) != colors.end(),
                                 std::find(colors.begin(), colors.end(), white) != colors.end(),
                                 std::find(colors.begin(), colors.end(), lime) != colors.end()};
    };
    TSurface surface(40, 30, lime);
    TCanvas canvas(surface.DC());
    canvas.Font().SetColor(clBlack);
    const SIZE extent = canvas.TextExtent(L"Wx");
    // The cell has exactly the measured size, so lime left over after opaque text would mean that
    // the background does not cover the extent.
    TSurface cell(extent.cx, extent.cy, lime);
    TCanvas cellCanvas(cell.DC());
    cellCanvas.Font().SetColor(clBlack);
    cellCanvas.TextOut(0, 0, L"Wx");
    // Black text on white covers the whole cell.
    EXPECT_EQ(colorsOf(cell), (std::vector<bool>{true, true, false}));
    cell.Fill(lime);
    cellCanvas.Brush().SetStyle(bsClear);
    cellCanvas.TextOut(0, 0, L"Wx");
    EXPECT_EQ(colorsOf(cell), (std::vector<bool>{true, false, true}));

    // TextRect fills its rectangle and draws nothing outside it.
    canvas.TextRect({5, 5, 15, 15}, 0, 0, L"WWWWWWWW");
    const TPicture picture = surface.Picture();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 5 && x < 15 && y >= 5 && y < 15;
            EXPECT_EQ(picture[y][x] != 'G', inside) << x << "," << y;
        }
    // DT_CALCRECT draws nothing and writes the size into the rectangle. The width of 1000 leaves
    // ample room, and the result must agree with TextExtent.
    RECT measured{0, 0, 1000, 0};
    canvas.DrawText(L"Wx", measured, DT_CALCRECT);
    EXPECT_EQ(measured.right, extent.cx);
    EXPECT_EQ(measured.bottom, extent.cy);
}

TEST(Canvas, ByteStringsAreTextOfTheCodePageGiven)
{
    struct Case {
        std::string bytes;
        UINT codePage;
        std::wstring text;
        const wchar_t* face;
    };
    // In code page 932 the four bytes of the first case are two characters of two bytes each. In
    // the second, the t ends the hex escape, as it is no hex digit.
    const Case cases[] = {
        {"\x82\xa0\x88\xf3", 932, L"あ印", L"IPAGothic"},
        {"\xE9t\xE9", 1252, L"été", L"IPAGothic"},
        // The symbol font of the Wine prefix holds glyphs for letters and
        // digits only, which a symbol font also answers as plain ASCII, so
        // its text cannot differ in another code page; the conversion itself
        // is pinned below.
        {"r0", CP_SYMBOL, L"\xF072\xF030", L"Marlett"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        // The same bytes are drawn in their own code page and in a wrong one, and the expected
        // text as a wide string. The first and the last must match pixel for pixel.
        TSurface bytes(60, 30, white), wide(60, 30, white), other(60, 30, white);
        TCanvas bytesCanvas(bytes.DC()), wideCanvas(wide.DC()), otherCanvas(other.DC());
        for (TCanvas* canvas : {&bytesCanvas, &wideCanvas, &otherCanvas}) {
            canvas->Font().SetName(c.face);
            canvas->Font().SetHeight(-20);
        }
        bytesCanvas.TextOut(2, 2, c.bytes, c.codePage);
        wideCanvas.TextOut(2, 2, c.text);
        otherCanvas.TextOut(2, 2, c.bytes, c.codePage == 932 ? 1252 : 932);
        EXPECT_EQ(bytes.Colors(), wide.Colors());
        if (c.codePage != CP_SYMBOL) {
            EXPECT_NE(bytes.Colors(), other.Colors());
        }
        // Rules out that two surfaces match only because nothing was drawn on either.
        EXPECT_NE(bytes.Colors(), TSurface(60, 30, white).Colors());
        EXPECT_EQ(bytesCanvas.TextExtent(c.bytes, c.codePage).cx, wideCanvas.TextExtent(c.text).cx);
    }
    // Each byte lands at 0xF000 plus its value: 0xAC becomes 0xF0AC, and r, 0x72, becomes 0xF072.
    EXPECT_EQ(CodePageToWide(CP_SYMBOL, "\xAC\xAFr"), L"\xF0AC\xF0AF\xF072");
}

TEST(Canvas, SystemColoursAreResolvedWhenDrawn)
{
    TSurface surface(3, 1, white);
    TCanvas canvas(surface.DC());
    canvas.Pen().SetColor(clBtnShadow);
    canvas.Brush().SetColor(clBtnShadow);
    canvas.MoveTo(0, 0);
    canvas.LineTo(1, 0);
    EXPECT_EQ(surface.Pixel(0, 0), GetSysColor(COLOR_BTNSHADOW));
    {
        // The canvas is not told of the change, and its pen and brush settings stay as they are;
        // the next drawing must still use the new colour.
        const TSystemColor changed(COLOR_BTNSHADOW, RGB(1, 2, 3));
        // Goes on from (1, 0), so only pixel 1 is painted by the pen; the brush then paints pixel
        // 2.
        canvas.LineTo(2, 0);
        canvas.FillRect({2, 0, 3, 1});
        EXPECT_EQ(surface.Pixel(1, 0), RGB(1, 2, 3));
        EXPECT_EQ(surface.Pixel(2, 0), RGB(1, 2, 3));
    }
    // With the old colour back, pixel 0 is drawn over. A pen still holding RGB(1, 2, 3) would show
    // here.
    canvas.MoveTo(0, 0);
    canvas.LineTo(1, 0);
    EXPECT_EQ(surface.Pixel(0, 0), GetSysColor(COLOR_BTNSHADOW));
}

TEST(Canvas, LettingGoOfTheDcRestoresWhatItFoundAndFreesWhatItMade)
{
    TSurface surface(10, 10, white);
    HDC dc = surface.DC();
    const TPenHandle pen(CreatePen(PS_SOLID, 1, RGB(9, 9, 9)));
    const TBrushHandle brush(CreateSolidBrush(RGB(8, 8, 8)));
    const TFontHandle font(CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    // Declared after the handles and so destroyed before them: the objects leave the DC before
    // they are deleted.
    const TSelectObject selectedPen(dc, pen.Get()), selectedBrush(dc, brush.Get()), selectedFont(dc, font.Get());
    SetTextColor(dc, RGB(1, 1, 1));
    SetBkMode(dc, TRANSPARENT);
    SetROP2(dc, R2_XORPEN);

    std::vector<HGDIOBJ> made;
    {
        TCanvas canvas(dc);
        canvas.Rectangle(1, 1, 5, 5);
        canvas.TextOut(0, 0, L"x");
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), canvas.Pen().Handle());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), canvas.Brush().Handle());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), canvas.Font().Handle());
        // A changed pen replaces the selected one, which is freed.
        HGDIOBJ oldPen = canvas.Pen().Handle();
        canvas.Pen().SetColor(clRed);
        // The old pen is looked up only after this drawing, which brings the changed pen into the
        // DC.
        canvas.LineTo(8, 8);
        EXPECT_EQ(GetObjectType(oldPen), 0u);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), canvas.Pen().Handle());
        // The handles are kept beyond the canvas's life, to check afterwards that it freed them.
        made = {canvas.Pen().Handle(), canvas.Brush().Handle(), canvas.Font().Handle()};
        // A colour needs no new font.
        canvas.Font().SetColor(clBlue);
        EXPECT_EQ(canvas.Font().Handle(), made[2]);
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen.Get());
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush.Get());
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font.Get());
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetROP2(dc), R2_XORPEN);
    // GDI does not delete a pen or brush that is still selected into a DC, so the earlier objects
    // have to be back before these are freed.
    for (HGDIOBJ object : made)
        EXPECT_EQ(GetObjectType(object), 0u);

    // Taking another DC lets go of the first the same way.
    TSurface other(2, 2, white);
    TCanvas canvas(dc);
    canvas.FillRect({0, 0, 1, 1});
    canvas.SetHandle(other.DC());
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush.Get());
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
}

TEST(Canvas, TheHandleCarriesTheSettingsUntilTheyChange)
{
    TSurface surface(4, 4, white);
    TCanvas canvas(surface.DC());
    canvas.Font().SetColor(clRed);
    canvas.Brush().SetColor(clBlue);
    // Asking for the handle brings the settings into the DC: the font's colour as text colour, the
    // brush's as background, and opaque text for a solid brush.
    HDC dc = canvas.Handle();
    EXPECT_EQ(GetTextColor(dc), red);
    EXPECT_EQ(GetBkColor(dc), blue);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    // The caller's own colour stays for its raw calls...
    SetTextColor(canvas.Handle(), black);
    EXPECT_EQ(GetTextColor(canvas.Handle()), black);
    // ...until a setting changes.
    canvas.Font().SetColor(clLime);
    EXPECT_EQ(GetTextColor(canvas.Handle()), lime);
    // A clear brush has no background to paint, so the text mode must follow the style.
    canvas.Brush().SetStyle(bsClear);
    EXPECT_EQ(GetBkMode(canvas.Handle()), TRANSPARENT);
}

TEST(Canvas, DrawingWithoutADcIsAClearError)
{
    TCanvas canvas;
    try {
        canvas.LineTo(1, 1);
        // Reached only if LineTo did not throw; FAIL records the failure and leaves the test.
        FAIL() << "drawn without a DC";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), rtl::LoadStr(rtl::SNoCanvasHandle));
    }
}
