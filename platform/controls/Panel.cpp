/*
 * Paints a container's frame, an outer bevel, a border and an inner bevel, with a caption centred
 * inside, and keeps aligned children clear of that frame. The setters that change the frame
 * realign the children and repaint. FrameWidth and PaintWindow each work out the same inset, one
 * for layout and one for drawing, so they must be changed together.
 */
#include "Panel.h"

#include "ChangeProperty.h"
#include "Publisher.h"

namespace platform {

namespace {

const TIdent bevelIdents[] = {{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};

// One bevel of the given width, drawn inside rect, which then shrinks by it.
void DrawBevel(HDC dc, RECT& rect, TBevelCut cut, int width)
{
    if (cut == bvNone)
        return;
    // Each pass draws a ring one pixel wide and moves in by one, so a bevel of width 3 is three
    // nested rings. bvSpace draws nothing but still takes its width.
    for (int i = 0; i < width; ++i) {
        if (cut != bvSpace)
            DrawEdge(dc, &rect, cut == bvRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
        InflateRect(&rect, -1, -1);
    }
}

}  // namespace

const TClassInfo& TPanel::StaticClass()
{
    return DefineClass<TPanel>([](TPublisher<TPanel>& p) {
        p.Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, bevelIdents).Default(bvNone)
            .Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, bevelIdents).Default(bvRaised)
            .Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Default(1)
            .Integer("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth).Default(0)
            .String("Caption", &TPanel::Caption, &TPanel::SetCaption)
            .Redeclared("Color").Default(clBtnFace);
    });
}

TPanel::TPanel(TComponent* owner) : TWinControl(owner)
{
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csDoubleClicks);
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelInner(TBevelCut bevel)
{
    if (ChangeProperty(bevelInner_, bevel))
        FrameChanged();
}

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    if (ChangeProperty(bevelOuter_, bevel))
        FrameChanged();
}

void TPanel::SetBevelWidth(int width)
{
    // Zero and negative widths are ignored and the old one stays; a bevel is turned off with
    // bvNone instead.
    if (width > 0 && ChangeProperty(bevelWidth_, width))
        FrameChanged();
}

void TPanel::SetBorderWidth(int width)
{
    if (width >= 0 && ChangeProperty(borderWidth_, width))
        FrameChanged();
}

void TPanel::FrameChanged()
{
    AlignControls();
    Invalidate();
}

int TPanel::FrameWidth() const
{
    // With both bevels on, a bevel width of 2 and a border of 3, each side takes 2 + 3 + 2 = 7
    // pixels; a fresh panel takes 1.
    return (bevelOuter_ != bvNone ? bevelWidth_ : 0) + borderWidth_ + (bevelInner_ != bvNone ? bevelWidth_ : 0);
}

RECT TPanel::AlignRect()
{
    RECT r = ClientRect();
    InflateRect(&r, -FrameWidth(), -FrameWidth());
    return r;
}

void TPanel::PaintWindow(HDC dc)
{
    TWinControl::PaintWindow(dc);
    RECT r;
    GetClientRect(WindowHandle(), &r);
    // The order matters: each step shrinks r for the next, and what remains is the area the
    // caption is centred in.
    DrawBevel(dc, r, bevelOuter_, bevelWidth_);
    InflateRect(&r, -borderWidth_, -borderWidth_);
    DrawBevel(dc, r, bevelInner_, bevelWidth_);
    if (text_.empty())
        return;
    TSelectObject font(dc, Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Enabled() ? Font()->Color() : clGrayText));
    // DT_VCENTER works only together with DT_SINGLELINE, so the caption stays on one line.
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace platform
