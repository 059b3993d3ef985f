/*
 * Draws on a device context it does not own, through GDI calls that follow one pattern: get the DC
 * with the needed objects selected by Use, or by Prepared with colours and modes set as well, make
 * the call, then report it through Changed. The members selected_ and state_ record what the
 * canvas last put into the DC, which saves repeated selections and lets Handle leave a caller's
 * own settings alone. SetHandle starts and ends each stay on a DC, so it resets these records and
 * saves or restores the DC's state.
 */
#include "Canvas.h"

#include "Bitmap.h"
#include "Publisher.h"
#include "Text.h"
#include "rtl/Exception.h"
#include "rtl/Raise.h"
#include "rtl/StringTable.h"

namespace platform {

namespace {

// One bit for each TPart, in the same order, so that a drawing method can ask for just the objects
// it uses.
constexpr unsigned penPart = 1;
constexpr unsigned brushPart = 2;
constexpr unsigned fontPart = 4;
constexpr unsigned allParts = penPart | brushPart | fontPart;

// Raster operations that paint the brush where the source is white
// (D xor (S and (P xor D))) and where it is black (P xor (S and (D xor P))),
// leaving the rest of the destination as it is.
constexpr DWORD brushWhereWhite = 0xE20746;
// Where S is 0 this gives P, the brush; where S is all ones, P xor D xor P gives D, the
// destination unchanged.
constexpr DWORD brushWhereBlack = 0xB8074A;

int Length(std::wstring_view text) { return static_cast<int>(text.size()); }

}  // namespace

const TClassInfo& TCanvas::StaticClass() { return DefineClass<TCanvas>(); }

TCanvas::TCanvas()
{
    // GDI does not delete a pen or brush that is still selected into a DC, so each object gets a
    // way to have the canvas take it out first. The hooks hold this canvas's address, which is one
    // reason it cannot be copied.
    pen_.letGo_ = [this] { LetGo(ptPen); };
    brush_.letGo_ = [this] { LetGo(ptBrush); };
    font_.letGo_ = [this] { LetGo(ptFont); };
}

TCanvas::TCanvas(HDC dc) : TCanvas() { SetHandle(dc); }

// Runs before the pen, brush and font members are destroyed, so their handles are out of the DC by
// then.
TCanvas::~TCanvas() { SetHandle(nullptr); }

HDC TCanvas::Handle()
{
    HDC dc = Use(allParts);
    // Unlike Prepared, which sets the state every time, this compares with the state last set.
    // Colours a caller has changed on the DC therefore survive another call of Handle, but not the
    // next drawing that goes through Prepared.
    if (const TDcState wanted = WantedState(); !stateSet_ || wanted != state_)
        SetState(wanted);
    return dc;
}

void TCanvas::SetHandle(HDC dc)
{
    // Puts back the old DC's objects, colours and clip in one step, and needs dc_ and savedState_
    // before they are overwritten below.
    if (dc_ != nullptr)
        RestoreDC(dc_, savedState_);
    // The records describe the old DC. If they were kept, Select would take a handle for selected
    // and skip it on the new one.
    std::fill(std::begin(selected_), std::end(selected_), nullptr);
    stateSet_ = false;
    ownClip_.Reset();
    dc_ = dc;
    if (dc_ == nullptr)
        return;
    savedState_ = SaveDC(dc_);
    // The clip the DC came with, which the canvas's own clips stay inside.
    TRegionHandle clip(CreateRectRgn(0, 0, 0, 0));
    // The result is 1 only when the DC has a clip region. Otherwise ownClip_ stays empty, and
    // RemoveClip then lifts clipping altogether.
    if (GetClipRgn(dc_, clip.Get()) == 1)
        ownClip_ = std::move(clip);
}

void TCanvas::CreateHandle() {}

HDC TCanvas::RequiredHandle()
{
    // An override is expected to call SetHandle; the second test catches one that did not, and the
    // base version, which does nothing.
    if (dc_ == nullptr)
        CreateHandle();
    if (dc_ == nullptr)
        rtl::Raise<rtl::Exception>(rtl::SNoCanvasHandle);
    return dc_;
}

HDC TCanvas::Use(unsigned parts)
{
    RequiredHandle();
    if ((parts & penPart) != 0)
        Select(ptPen, pen_.Handle());
    if ((parts & brushPart) != 0)
        Select(ptBrush, brush_.Handle());
    if ((parts & fontPart) != 0)
        Select(ptFont, font_.Handle());
    return dc_;
}

HDC TCanvas::Prepared(unsigned parts)
{
    HDC dc = Use(parts);
    SetState(WantedState());
    return dc;
}

void TCanvas::Select(TPart part, HGDIOBJ object)
{
    // Compares with what the canvas itself selected, so other code that selects objects into this
    // DC has to put the canvas's ones back.
    if (selected_[part] == object)
        return;
    SelectObject(dc_, object);
    selected_[part] = object;
}

void TCanvas::LetGo(TPart part)
{
    // Indexed by TPart. Stock objects belong to the system and can stay selected without anyone
    // having to delete them.
    static const int stockObjects[ptCount] = {BLACK_PEN, NULL_BRUSH, SYSTEM_FONT};
    if (dc_ == nullptr || selected_[part] == nullptr)
        return;
    SelectObject(dc_, GetStockObject(stockObjects[part]));
    // Makes the next Select put the part's handle in again, even if it has the same value as
    // before.
    selected_[part] = nullptr;
}

TCanvas::TDcState TCanvas::WantedState()
{
    return {ColorToRGB(font_.Color()), ColorToRGB(brush_.Color()), brush_.Style() == bsClear ? TRANSPARENT : OPAQUE,
            pen_.Rop2()};
}

void TCanvas::SetState(const TDcState& state)
{
    SetTextColor(dc_, state.text);
    SetBkColor(dc_, state.background);
    SetBkMode(dc_, state.backgroundMode);
    SetROP2(dc_, state.rop2);
    state_ = state;
    stateSet_ = true;
}

void TCanvas::Changed()
{
    if (OnChange)
        OnChange(this);
}

// The position lives in the DC and not in the canvas, so it does not carry over when SetHandle
// takes another DC.
POINT TCanvas::PenPos()
{
    POINT position{};
    GetCurrentPositionEx(RequiredHandle(), &position);
    return position;
}

void TCanvas::MoveTo(int x, int y) { MoveToEx(RequiredHandle(), x, y, nullptr); }

void TCanvas::LineTo(int x, int y)
{
    ::LineTo(Prepared(penPart), x, y);
    Changed();
}

void TCanvas::Polyline(std::span<const POINT> points)
{
    ::Polyline(Prepared(penPart), points.data(), static_cast<int>(points.size()));
    Changed();
}

// The brush goes in as an argument, so no part needs selecting. The colours and mode are still
// set, because they decide how the gaps of a hatched brush are painted.
void TCanvas::FillRect(const RECT& rect)
{
    ::FillRect(Prepared(0), &rect, brush_.Handle());
    Changed();
}

void TCanvas::FrameRect(const RECT& rect)
{
    ::FrameRect(Prepared(0), &rect, brush_.Handle());
    Changed();
}

void TCanvas::Rectangle(const RECT& rect)
{
    ::Rectangle(Prepared(penPart | brushPart), rect.left, rect.top, rect.right, rect.bottom);
    Changed();
}

void TCanvas::Ellipse(const RECT& rect)
{
    ::Ellipse(Prepared(penPart | brushPart), rect.left, rect.top, rect.right, rect.bottom);
    Changed();
}

void TCanvas::Polygon(std::span<const POINT> points)
{
    ::Polygon(Prepared(penPart | brushPart), points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::SetClipRect(const RECT& rect)
{
    // Without this the new rectangle would be cut by the previous one: 0 to 10 followed by 20 to
    // 30 would leave nothing to draw in. It also makes sure that dc_ is there for the next line.
    RemoveClip();
    IntersectClipRect(dc_, rect.left, rect.top, rect.right, rect.bottom);
}

void TCanvas::RemoveClip() { SelectClipRgn(RequiredHandle(), ownClip_.Get()); }

TColor TCanvas::Pixels(int x, int y)
{
    const COLORREF color = GetPixel(RequiredHandle(), x, y);
    return color == CLR_INVALID ? clNone : color;
}

void TCanvas::SetPixels(int x, int y, TColor color)
{
    SetPixelV(RequiredHandle(), x, y, ColorToRGB(color));
    Changed();
}

void TCanvas::TextOut(int x, int y, std::wstring_view text)
{
    ::TextOutW(Prepared(fontPart | brushPart), x, y, text.data(), Length(text));
    Changed();
}

void TCanvas::TextOut(int x, int y, std::string_view bytes, UINT codePage)
{
    TextOut(x, y, CodePageToWide(codePage, bytes));
}

void TCanvas::TextRect(const RECT& rect, int x, int y, std::wstring_view text)
{
    // ETO_OPAQUE fills with the plain background colour, so a hatched brush shows here as its
    // colour without the pattern.
    const UINT options = ETO_CLIPPED | (brush_.Style() == bsClear ? 0 : ETO_OPAQUE);
    ExtTextOutW(Prepared(fontPart | brushPart), x, y, options, &rect, text.data(), static_cast<UINT>(text.size()),
                nullptr);
    Changed();
}

void TCanvas::TextRect(const RECT& rect, int x, int y, std::string_view bytes, UINT codePage)
{
    TextRect(rect, x, y, CodePageToWide(codePage, bytes));
}

int TCanvas::DrawText(std::wstring_view text, RECT& rect, UINT format)
{
    const int height = ::DrawTextW(Prepared(fontPart | brushPart), text.data(), Length(text), &rect, format);
    // Measuring leaves the picture alone, so it is not reported as a change.
    if ((format & DT_CALCRECT) == 0)
        Changed();
    return height;
}

int TCanvas::DrawText(std::string_view bytes, UINT codePage, RECT& rect, UINT format)
{
    return DrawText(CodePageToWide(codePage, bytes), rect, format);
}

SIZE TCanvas::TextExtent(std::wstring_view text)
{
    SIZE size{};
    // The extent depends on the font alone, so the DC's colours are left as they are and no change
    // is reported.
    GetTextExtentPoint32W(Use(fontPart), text.data(), Length(text), &size);
    return size;
}

SIZE TCanvas::TextExtent(std::string_view bytes, UINT codePage) { return TextExtent(CodePageToWide(codePage, bytes)); }

void TCanvas::Draw(int x, int y, TBitmap& bitmap)
{
    // A 16 by 8 bitmap at (3, 4) gets the rectangle 3, 4, 19, 12, which is its own size, so
    // nothing is scaled.
    StretchDraw({x, y, x + bitmap.Width(), y + bitmap.Height()}, bitmap);
}

void TCanvas::StretchDraw(const RECT& rect, TBitmap& bitmap)
{
    if (bitmap.Empty())
        return;
    HDC dc = RequiredHandle();
    SetStretchBltMode(dc, COLORONCOLOR);
    // Tested first because DrawMonochrome deals with transparency itself. Only the last of the
    // three branches uses copyMode_.
    if (bitmap.Monochrome()) {
        DrawMonochrome(dc, rect, bitmap);
    } else if (bitmap.Transparent()) {
        GdiTransparentBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                          bitmap.Canvas().Handle(), 0, 0, bitmap.Width(), bitmap.Height(),
                          ColorToRGB(bitmap.TransparentColor()));
    } else {
        StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, bitmap.Canvas().Handle(), 0,
                   0, bitmap.Width(), bitmap.Height(), copyMode_);
    }
    Changed();
}

// Each colour of the picture is painted through the picture as a mask: the
// result does not depend on whether the system reads a monochrome source
// through its colour table or through the DC's text and background colours.
void TCanvas::DrawMonochrome(HDC dc, const RECT& rect, TBitmap& bitmap)
{
    const TColor transparent = bitmap.Transparent() ? ColorToRGB(bitmap.TransparentColor()) : clNone;
    HDC source = bitmap.Canvas().Handle();
    // With these colours a monochrome source reads as 0 for black and all ones for white, the two
    // values the raster operations are built on.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    // The DC no longer matches state_, so the next Handle has to set the colours again.
    stateSet_ = false;
    const struct {
        TColor pictureColor;
        TColor paint;
        DWORD rop;
    } layers[] = {{clBlack, font_.Color(), brushWhereBlack}, {clWhite, brush_.Color(), brushWhereWhite}};
    for (const auto& layer : layers) {
        // Leaving out a layer leaves its pixels untouched: with white as the transparent colour,
        // only the black pixels are painted, in the font's colour.
        if (layer.pictureColor == transparent)
            continue;
        // Declared before selected, so it is destroyed after it: the brush is out of the DC by the
        // time it is deleted.
        TBrushHandle brush(CreateSolidBrush(ColorToRGB(layer.paint)));
        TSelectObject selected(dc, brush.Get());
        StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source, 0, 0,
                   bitmap.Width(), bitmap.Height(), layer.rop);
    }
}

void TCanvas::CopyRect(const RECT& dest, TCanvas& source, const RECT& sourceRect)
{
    // The brush is selected because the copy mode may use it as a pattern. Use leaves the text and
    // background colours as they stand on the DC, and a monochrome source is drawn in those.
    StretchBlt(Use(brushPart), dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, source.Handle(),
               sourceRect.left, sourceRect.top, sourceRect.right - sourceRect.left, sourceRect.bottom - sourceRect.top,
               copyMode_);
    Changed();
}

void TCanvas::BitBlt(int x, int y, int width, int height, TCanvas& source, int sourceX, int sourceY, DWORD rop)
{
    ::BitBlt(Use(brushPart), x, y, width, height, source.Handle(), sourceX, sourceY, rop);
    Changed();
}

}  // namespace platform
