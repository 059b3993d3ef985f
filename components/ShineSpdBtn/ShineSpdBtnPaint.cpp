// How TShineSpeedButton paints its look: face, glyph and caption, frame.
#include "ShineSpdBtn.h"

#include "Gradient.h"

using namespace platform;

namespace components {

namespace {

// D xor (S and (P xor D)): the brush where the source is white, the
// destination left as it is where the source is black.
constexpr DWORD brushWhereWhite = 0xE20746;

bool Sunken(TShineState state) { return state < stHot; }
bool Hot(TShineState state) { return state == stPressed || state == stHot; }

// A colour as a pixel of a 32-bit picture; a system colour is the system's now.
TPixel ColorToPixel(TColor color) { return RgbToPixel(ColorToRGB(color)); }

// The rows of a 32-bit bitmap, read or written in place.
template <typename Word>
TPixelRowsOf<Word> RowsOf(TBitmap& bitmap)
{
    TPixelRowsOf<Word> rows{bitmap.Width(), {}};
    for (int y = 0; y < bitmap.Height(); ++y)
        rows.rows.push_back(static_cast<Word*>(bitmap.ScanLine(y)));
    return rows;
}

// Two lines from one corner: across to to.x, then down or up to to.y.
void Bevel(TCanvas& canvas, TColor color, POINT from, POINT to)
{
    canvas.Pen().SetColor(color);
    canvas.MoveTo(from.x, from.y);
    canvas.LineTo(to.x, from.y);
    canvas.MoveTo(from.x, from.y);
    canvas.LineTo(from.x, to.y);
}

// The set pixels of a mask painted in a colour, the rest left alone.
void PaintMask(TCanvas& canvas, TBitmap& mask, int x, int y, TColor color)
{
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(color);
    HDC dc = canvas.Handle();
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    canvas.BitBlt(x, y, mask.Width(), mask.Height(), mask.Canvas(), 0, 0, brushWhereWhite);
}

}  // namespace

void TShineSpeedButton::Paint(TCanvas& canvas)
{
    if (!Enabled()) {
        state_ = stDisabled;
        mouseHeld_ = false;
    }
    const auto paintOn = [this](TCanvas& target) {
        PaintFace(target);
        PaintContent(target);
        PaintFrame(target);
    };
    // Over the parent's background when transparent; else composed off the
    // screen and copied there at once.
    if (transparent_) {
        paintOn(canvas);
        return;
    }
    if (Width() <= 0 || Height() <= 0)
        return;
    TBitmap buffer;
    buffer.SetSize(Width(), Height());
    paintOn(buffer.Canvas());
    canvas.Draw(0, 0, buffer);
}

void TShineSpeedButton::PaintFace(TCanvas& canvas)
{
    if (transparent_)
        return;
    const TShineBtnColors& colors = Sunken(state_) ? pressedColors_ : colors_;
    const RECT client{0, 0, Width(), Height()};
    if (!colors.Gradation()) {
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(colors.Color());
        canvas.FillRect(client);
        return;
    }
    const std::array<TPixel, gradientEntries> entries =
        GradientStrip(ColorToPixel(colors.Color()), ColorToPixel(colors.GradColor()));
    const bool vertical = colors.GradVertical();
    TBitmap strip;
    strip.SetPixelFormat(pf32bit);
    strip.SetSize(vertical ? 1 : gradientEntries, vertical ? gradientEntries : 1);
    const TPixelRows rows = RowsOf<TPixel>(strip);
    for (int i = 0; i < gradientEntries; ++i)
        (vertical ? rows.At(0, i) : rows.At(i, 0)) = entries[static_cast<std::size_t>(i)];
    canvas.StretchDraw(client, strip);
}

void TShineSpeedButton::PaintContent(TCanvas& canvas)
{
    canvas.Font().CopyFrom(Hot(state_) ? activeFont_ : font_);
    const std::unique_ptr<TBitmap> image = MakeStateGlyph();
    const TContentPlaces places = CalcLayout(canvas);
    const int shift = Sunken(state_) ? 1 : 0;
    if (image) {
        const int x = places.glyphX + shift, y = places.glyphY + shift;
        if (state_ == stDisabled && disabledImage_ == diDefault) {
            PaintMask(canvas, *image, x + 1, y + 1, disabledHighlight_);
            PaintMask(canvas, *image, x, y, disabledShadow_);
        } else {
            canvas.Brush().SetStyle(bsClear);
            canvas.Draw(x, y, *image);
        }
    }
    const std::wstring caption = Caption();
    if (caption.empty())
        return;
    RECT r{places.captionLeft, places.captionTop, places.captionRight, places.captionBottom};
    OffsetRect(&r, shift, shift);
    canvas.Brush().SetStyle(bsClear);
    // Without DT_SINGLELINE the lines start at the top: DT_VCENTER does nothing.
    const UINT format = DT_CENTER | DT_VCENTER;
    if (state_ == stDisabled) {
        // Embossed: the light colour a pixel right and down, the dark one over it.
        canvas.Font().SetColor(disabledHighlight_);
        OffsetRect(&r, 1, 1);
        canvas.DrawText(caption, r, format);
        canvas.Font().SetColor(disabledShadow_);
        OffsetRect(&r, -1, -1);
    }
    canvas.DrawText(caption, r, format);
}

TContentPlaces TShineSpeedButton::CalcLayout(TCanvas& canvas)
{
    // Every line measured, none wrapped: as wide as the widest, as high as all.
    const std::wstring caption = Caption();
    RECT measured{0, 0, Width(), 0};
    canvas.DrawText(caption, measured, DT_CALCRECT);
    return PlaceContent(Width(), Height(), {!glyph_.Empty(), glyph_.Width(), glyph_.Height()},
                        {!caption.empty(), measured.right - measured.left, measured.bottom - measured.top}, layout_,
                        margin_, spacing_);
}

void TShineSpeedButton::PaintFrame(TCanvas& canvas)
{
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetMode(pmCopy);
    const bool sunken = (downFrame_ && state_ == stDown) || (activeFrame_ && state_ == stPressed);
    const bool raised = (upFrame_ && (state_ == stUp || state_ == stDisabled)) || (activeFrame_ && state_ == stHot);
    if (!sunken && !raised)
        return;
    const TShineBtnColors& colors = sunken ? pressedColors_ : colors_;
    // Lines leave out their end points: the flat and the normal frame never
    // paint the corners (W - 1, 0) and (0, H - 1).
    const POINT topLeft{0, 0}, bottomRight{Width() - 1, Height() - 1};
    const POINT innerTopLeft{1, 1}, innerBottomRight{Width() - 2, Height() - 2};
    switch (frameType_) {
    case ftFlatFrame:
        Bevel(canvas, sunken ? colors.Shadow() : colors.Highlight(), topLeft, bottomRight);
        Bevel(canvas, sunken ? colors.Highlight() : colors.Shadow(), bottomRight, topLeft);
        break;
    case ftNormalFrame:
        if (sunken) {
            Bevel(canvas, colors.Shadow(), innerTopLeft, bottomRight);
            Bevel(canvas, colors.DarkShadow(), topLeft, bottomRight);
            Bevel(canvas, colors.Highlight(), bottomRight, topLeft);
        } else {
            Bevel(canvas, colors.Shadow(), innerBottomRight, topLeft);
            Bevel(canvas, colors.DarkShadow(), bottomRight, topLeft);
            Bevel(canvas, colors.Highlight(), topLeft, bottomRight);
        }
        break;
    case ftEnclosedFrame:
        Bevel(canvas, sunken ? colors.Shadow() : colors.Highlight(), innerTopLeft, innerBottomRight);
        Bevel(canvas, sunken ? colors.Highlight() : colors.Shadow(), innerBottomRight, innerTopLeft);
        // The raised set's dark edge rings both looks; an outline only, so
        // that it never covers the face or the content.
        canvas.Pen().SetColor(colors_.DarkShadow());
        canvas.Brush().SetStyle(bsClear);
        canvas.Rectangle(0, 0, Width(), Height());
        break;
    }
}

std::unique_ptr<TBitmap> TShineSpeedButton::MakeStateGlyph()
{
    if (glyph_.Empty())
        return nullptr;
    auto image = std::make_unique<TBitmap>();
    image->CopyFrom(glyph_);
    const TConstPixelRows glyph = RowsOf<const TPixel>(glyph_);
    const TPixelRows copy = RowsOf<TPixel>(*image);
    // Kept as the transparent colour even where an outline paints the
    // bottom-left pixel: the ground drops out, the outline shows.
    const TPixel key = GlyphKey(glyph);
    TColor transparentColor = PixelToRgb(key);
    switch (state_) {
    case stPressed:
    case stHot:
        ApplyActiveImage(activeImage_, glyph, copy, ColorToPixel(shineColor_));
        break;
    case stDisabled:
        ApplyDisabledImage(disabledImage_, glyph, copy, ColorToPixel(colors_.Color()));
        if (disabledImage_ == diDefault) {
            image->SetPixelFormat(pf1bit);
            transparentColor = clBlack;
        }
        break;
    case stDown:
    case stUp:
        break;
    }
    image->SetTransparentColor(transparentColor);
    image->SetTransparent(true);
    return image;
}

}  // namespace components
