/*
 * Runs a button that can click, stay down as one of a group, and show a glyph beside its caption.
 * The mouse handlers record a press in held_ and heldInside_; Look combines these with down_ and
 * Enabled into a single look, from which Paint draws background, frame and content in that order.
 * Buttons of one parent with the same nonzero group index keep in step by message: TellGroup
 * broadcasts through the parent, and WndProc passes what arrives to HearGroup. The sender's state
 * must be set before it broadcasts, because receivers read it back from the sender.
 */
#include "SpeedButton.h"

#include "Accelerator.h"
#include "ChangeProperty.h"
#include "Publisher.h"
#include "WinControl.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

const TIdent layoutIdents[] = {
    {"blGlyphLeft", blGlyphLeft}, {"blGlyphRight", blGlyphRight}, {"blGlyphTop", blGlyphTop},
    {"blGlyphBottom", blGlyphBottom}};

// A glyph pixel of a disabled button that its embossed look shows: one of
// the picture that is not near white (the highlight would hide it).
bool ShowsWhenDisabled(std::uint32_t pixel, std::uint32_t transparent)
{
    if ((pixel & 0xFFFFFF) == transparent)
        return false;
    // The three channels are summed against 576: 0x808080 gives 384 and shows, while 0xC0C0C0
    // gives exactly 576 and does not.
    return (pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF) < 3 * 0xC0;
}

// The picture in black on white, white where the embossed look leaves the
// face alone; drawn transparent, it paints its black in the font's colour.
void MakeEmbossMask(TBitmap& picture, TBitmap& mask)
{
    // With 32 bits a pixel, each scan line can be read as an array of whole integers below.
    picture.SetPixelFormat(pf32bit);
    const std::uint32_t transparent = ColorToRGB(picture.TransparentColor());
    // A Windows colour value has red in its low byte, a 32-bit bitmap pixel has blue there, so the
    // two are swapped before comparing: 0x0000FF becomes 0xFF0000.
    const std::uint32_t key = (transparent & 0xFF) << 16 | (transparent & 0xFF00) | (transparent >> 16 & 0xFF);
    mask.SetPixelFormat(pf1bit);
    mask.SetSize(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        const auto* pixels = static_cast<const std::uint32_t*>(picture.ScanLine(y));
        // The loop only clears bits, so the others must already be white. The leftmost pixel is
        // the highest bit: x = 10 clears 0x20 in byte 1.
        auto* bits = static_cast<unsigned char*>(mask.ScanLine(y));
        for (int x = 0; x < picture.Width(); ++x)
            if (ShowsWhenDisabled(pixels[x], key))
                bits[x / 8] &= static_cast<unsigned char>(~(0x80 >> (x % 8)));
    }
    mask.SetTransparentColor(clWhite);
    mask.SetTransparent(true);
}

}  // namespace

TIdentTable ButtonLayoutIdents() { return layoutIdents; }

TButtonPlaces PlaceButtonContent(SIZE client, SIZE glyph, SIZE caption, TButtonLayout layout, int margin,
                                 int spacing)
{
    // A glyph or caption without width or height is passed on as absent.
    const TContentPlaces places =
        PlaceContent(client.cx, client.cy, {glyph.cx > 0 && glyph.cy > 0, glyph.cx, glyph.cy},
                     {caption.cx > 0 && caption.cy > 0, caption.cx, caption.cy}, layout, margin, spacing);
    return {{places.glyphX, places.glyphY},
            {places.captionLeft, places.captionTop, places.captionRight, places.captionBottom}};
}

const TClassInfo& TSpeedButton::StaticClass()
{
    // Code that sets the properties in this order needs GroupIndex before Down, since SetDown does
    // nothing while the index is 0.
    return DefineClass<TSpeedButton>([](TPublisher<TSpeedButton>& p) {
        p.Boolean("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false)
            .Integer("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0)
            .Boolean("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false)
            .String("Caption", &TSpeedButton::Caption, &TSpeedButton::SetCaption)
            .Boolean("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false)
            .Object("Glyph", &TSpeedButton::Glyph)
            .Enum("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout, layoutIdents).Default(blGlyphLeft)
            .Integer("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).Default(-1)
            .Integer("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1)
            .Integer("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).Default(4)
            .Boolean("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent).Default(false);
    });
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner)
{
    SetControlStyle(csCaptureMouse | csDoubleClicks | csOpaque);
    SetBounds(0, 0, 23, 22);
    glyph_.OnChange = [this](TObject*) { Invalidate(); };
}

void TSpeedButton::SetGroupIndex(int groupIndex)
{
    // A button that joins a group while down releases the one that was down there, and passes on
    // its own AllowAllUp.
    if (ChangeProperty(groupIndex_, groupIndex))
        TellGroup();
}

void TSpeedButton::SetDown(bool down)
{
    // Outside a group a button never stays down. In a group without AllowAllUp a second click
    // leaves the down button down; it comes up only when another goes down, which HearGroup does
    // without this check.
    if (groupIndex_ == 0 || down == down_ || (down_ && !allowAllUp_))
        return;
    down_ = down;
    if (down_)
        TellGroup();
    Invalidate();
}

void TSpeedButton::SetAllowAllUp(bool allowAllUp)
{
    if (ChangeProperty(allowAllUp_, allowAllUp))
        TellGroup();
}

void TSpeedButton::SetFlat(bool flat)
{
    if (ChangeProperty(flat_, flat))
        Invalidate();
}

void TSpeedButton::SetTransparent(bool transparent)
{
    if (!ChangeProperty(transparent_, transparent))
        return;
    // csOpaque says that the button covers its whole area, which Paint does only when it fills the
    // background.
    SetControlStyle(transparent ? ControlStyle() & ~static_cast<unsigned>(csOpaque) : ControlStyle() | csOpaque);
    Invalidate();
}

void TSpeedButton::SetGlyph(TBitmap* glyph)
{
    // No repaint is requested here; that is left to the glyph's OnChange handler, set in the
    // constructor.
    if (glyph != nullptr)
        glyph_.CopyFrom(glyph);
    else
        glyph_.SetSize(0, 0);
}

void TSpeedButton::SetNumGlyphs(int numGlyphs)
{
    // The lower bound keeps the divisions by numGlyphs_ in painting valid: 0 becomes 1.
    if (ChangeProperty(numGlyphs_, std::clamp(numGlyphs, 1, 4)))
        Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout layout)
{
    if (ChangeProperty(layout_, layout))
        Invalidate();
}

void TSpeedButton::SetMargin(int margin)
{
    if (ChangeProperty(margin_, margin))
        Invalidate();
}

void TSpeedButton::SetSpacing(int spacing)
{
    if (ChangeProperty(spacing_, spacing))
        Invalidate();
}

TSpeedButton* TSpeedButton::GroupSender(const TMessage& message)
{
    return dynamic_cast<TSpeedButton*>(reinterpret_cast<TControl*>(message.LParam));
}

void TSpeedButton::TellGroup()
{
    if (groupIndex_ == 0 || Parent() == nullptr)
        return;
    // The pointer is cast to TControl* first because GroupSender casts the parameter back to
    // exactly that type.
    TMessage message{nfButtonPressed, static_cast<WPARAM>(groupIndex_),
                     reinterpret_cast<LPARAM>(static_cast<TControl*>(this)), 0};
    Parent()->Broadcast(message);
}

void TSpeedButton::HearGroup(const TMessage& message)
{
    TSpeedButton* sender = GroupSender(message);
    if (groupIndex_ == 0 || message.WParam != static_cast<WPARAM>(groupIndex_) || sender == nullptr || sender == this)
        return;
    // A sender that is up, such as one that only changed AllowAllUp, releases nobody.
    if (sender->Down() && down_) {
        down_ = false;
        Invalidate();
    }
    // Set directly, as the setter would make every receiver broadcast in turn.
    allowAllUp_ = sender->AllowAllUp();
}

void TSpeedButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case nfButtonPressed:
        HearGroup(message);
        return;
    case nfMouseEnter:
    case nfMouseLeave:
        // Tracked even while disabled or not flat, so the frame is right once either changes.
        mouseInside_ = message.Msg == nfMouseEnter;
        if (flat_ && Enabled())
            Invalidate();
        break;
    case nfEnabledChanged:
        // A press under way is dropped, so the later release neither toggles nor clicks.
        held_ = false;
        break;
    case nfDialogChar:
        // The accelerator only clicks; unlike the mouse it leaves down_ as it is.
        if (IsAccel(message.WParam, Caption()) && Enabled() && Visible() && Parent() != nullptr &&
            Parent()->Showing()) {
            Click();
            message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TGraphicControl::WndProc(message);
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled())
        return;
    held_ = true;
    heldInside_ = true;
    Repaint();
    // The second press of a double click on a down button is its double click.
    if ((shift & ssDouble) != 0 && down_)
        DblClick();
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y)
{
    TGraphicControl::MouseMove(shift, x, y);
    // While the button is held the pointer can leave it, so the position is tested. A repaint
    // follows only when it crosses the edge: at a width of 23, x = 22 is inside and 23 outside.
    const bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
    if (held_ && ChangeProperty(heldInside_, inside))
        Repaint();
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseUp(button, shift, x, y);
    if (button != mbLeft || !held_)
        return;
    // Cleared first so that Look no longer reports a press. Click comes last: its handler sees the
    // new Down, and nothing here uses the button afterwards.
    held_ = false;
    const bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
    if (inside)
        SetDown(!down_);
    Repaint();
    if (inside)
        Click();
}

TSpeedButton::TLook TSpeedButton::Look() const
{
    // The order decides: disabled hides both other states, and a press hides down.
    if (!Enabled())
        return lkDisabled;
    if (held_ && heldInside_)
        return lkPressed;
    return down_ ? lkDown : lkUp;
}

void TSpeedButton::Paint(TCanvas& canvas)
{
    const TLook look = Look();
    if (!transparent_) {
        canvas.Brush().SetColor(look == lkDown ? clBtnHighlight : clBtnFace);
        canvas.FillRect(ClientRect());
    }
    PaintFrame(canvas, look);
    PaintContent(canvas, look);
}

void TSpeedButton::PaintFrame(TCanvas& canvas, TLook look)
{
    const bool sunken = look == lkPressed || look == lkDown;
    UINT edge = 0;
    // A flat button has a frame only when sunken, or when it is up with the mouse over it;
    // otherwise the edge stays 0 and nothing is drawn.
    if (flat_)
        edge = sunken ? BDR_SUNKENOUTER : mouseInside_ && look == lkUp ? BDR_RAISEDINNER : 0;
    else
        edge = sunken ? EDGE_SUNKEN : EDGE_RAISED;
    RECT r = ClientRect();
    if (edge != 0)
        DrawEdge(canvas.Handle(), &r, edge, BF_RECT);
}

void TSpeedButton::PaintContent(TCanvas& canvas, TLook look)
{
    const std::wstring caption = Caption();
    RECT measured{};
    if (!caption.empty())
        canvas.DrawText(caption, measured, DT_CALCRECT);
    // The glyph holds its pictures side by side: 64 pixels with four pictures give 16 each. A
    // glyph narrower than its count gives 0 and is not painted.
    const SIZE glyph{glyph_.Empty() ? 0 : glyph_.Width() / numGlyphs_, glyph_.Height()};
    TButtonPlaces places = PlaceButtonContent({Width(), Height()}, glyph, {measured.right, measured.bottom}, layout_,
                                              margin_, spacing_);
    // Content moves one pixel right and down with the sunken frame.
    if (look == lkPressed || look == lkDown) {
        OffsetRect(&places.caption, 1, 1);
        ++places.glyph.x;
        ++places.glyph.y;
    }
    if (glyph.cx > 0)
        PaintGlyph(canvas, look, places.glyph);
    if (caption.empty())
        return;
    canvas.Brush().SetStyle(bsClear);
    // The highlight copy goes first, one pixel off, so that the shadow text covers it where they
    // overlap.
    if (look == lkDisabled) {
        RECT shifted = places.caption;
        OffsetRect(&shifted, 1, 1);
        canvas.Font().SetColor(clBtnHighlight);
        canvas.DrawText(caption, shifted, DT_CENTER);
        canvas.Font().SetColor(clBtnShadow);
    }
    canvas.DrawText(caption, places.caption, DT_CENTER);
}

void TSpeedButton::PaintGlyph(TCanvas& canvas, TLook look, POINT at)
{
    // The picture of the look, or the first one where the glyph has fewer.
    const int index = static_cast<int>(look) < numGlyphs_ ? static_cast<int>(look) : 0;
    const int width = glyph_.Width() / numGlyphs_;
    TBitmap picture;
    picture.SetSize(width, glyph_.Height());
    picture.Canvas().CopyRect({0, 0, width, glyph_.Height()}, glyph_.Canvas(),
                              {index * width, 0, (index + 1) * width, glyph_.Height()});
    // Taken from the whole glyph, so that its pictures all leave out the same colour.
    picture.SetTransparentColor(glyph_.TransparentColor());
    picture.SetTransparent(true);
    // A glyph with its own disabled picture is drawn as it is; embossing serves only where the
    // index fell back to the first.
    if (look != lkDisabled || index == lkDisabled) {
        canvas.Draw(at.x, at.y, picture);
        return;
    }
    TBitmap mask;
    // This changes the pixel format of picture, which is a local copy, so glyph_ keeps its own.
    MakeEmbossMask(picture, mask);
    canvas.Font().SetColor(clBtnHighlight);
    canvas.Draw(at.x + 1, at.y + 1, mask);
    canvas.Font().SetColor(clBtnShadow);
    canvas.Draw(at.x, at.y, mask);
}

}  // namespace platform
