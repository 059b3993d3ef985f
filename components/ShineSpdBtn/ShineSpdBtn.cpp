/*
 * Runs the behaviour of the tool button: properties, mouse, accelerator and group messages meet in
 * the shared fields state_, down_, mouseInside_ and mouseHeld_. WndProc sorts the notifications. A
 * press sets mouseHeld_, moves switch the look while it is set, and the release settles down_,
 * runs Click and rereads the cursor through UpdateHover. ApplyDown changes down_ and has
 * UpdateGroup tell the siblings, whose own news arrives in HearGroup. Code that changes down_ sets
 * state_ too, since nothing derives one from the other.
 */
#include "ShineSpdBtn.h"

#include "Accelerator.h"
#include "ChangeProperty.h"
#include "Publisher.h"
#include "WinControl.h"

using namespace platform;

namespace components {

namespace {

// These tables pair the published names with the enum values; a value added to an enum needs its
// entry here as well.
const TIdent frameTypeIdents[] = {
    {"ftFlatFrame", ftFlatFrame}, {"ftNormalFrame", ftNormalFrame}, {"ftEnclosedFrame", ftEnclosedFrame}};
const TIdent activeImageIdents[] = {
    {"aiNormal", aiNormal},         {"aiXorLight", aiXorLight},     {"aiHalfLight", aiHalfLight},
    {"aiQuaterLight", aiQuaterLight}, {"aiAddLight", aiAddLight},   {"aiFrameLight", aiFrameLight},
    {"aiFrameLight2", aiFrameLight2}, {"aiMaskLight", aiMaskLight}};
const TIdent disabledImageIdents[] = {
    {"diDefault", diDefault}, {"diGrayscale", diGrayscale}, {"diAlphaHalfTrans", diAlphaHalfTrans},
    {"diAlphaQuaterTrans", diAlphaQuaterTrans}, {"diMaskTrans", diMaskTrans}};

using B = TShineSpeedButton;

}  // namespace

const TClassInfo& TShineSpeedButton::StaticClass()
{
    return DefineClass<B>([](TPublisher<B>& p) {
        // Each Default repeats the value its field starts with in the header, so the two must
        // change together. GroupIndex stands before Down: values applied in this order reach
        // ApplyDown with the index already set, while with index 0 it would refuse to go down.
        p.Integer("GroupIndex", &B::GroupIndex, &B::SetGroupIndex).Default(0)
            .Boolean("Down", &B::Down, &B::SetDown).Default(false)
            .Boolean("ClickDownHook", &B::ClickDownHook, &B::SetClickDownHook).Default(false)
            .Boolean("AccelCharDown", &B::AccelCharDown, &B::SetAccelCharDown).Default(false)
            .Enum("FrameType", &B::FrameType, &B::SetFrameType, frameTypeIdents).Default(ftNormalFrame)
            .Boolean("Transparent", &B::Transparent, &B::SetTransparent).Default(false)
            .Boolean("ActiveFrame", &B::ActiveFrame, &B::SetActiveFrame).Default(true)
            .Boolean("UpFrame", &B::UpFrame, &B::SetUpFrame).Default(true)
            .Boolean("DownFrame", &B::DownFrame, &B::SetDownFrame).Default(true)
            .Enum("ActiveImage", &B::ActiveImage, &B::SetActiveImage, activeImageIdents).Default(aiFrameLight)
            .Enum("DisabledImage", &B::DisabledImage, &B::SetDisabledImage, disabledImageIdents).Default(diDefault)
            .Color("DisabledHighlight", &B::DisabledHighlight, &B::SetDisabledHighlight, ColorIdents())
            .Default(clBtnHighlight)
            .Color("DisabledShadow", &B::DisabledShadow, &B::SetDisabledShadow, ColorIdents()).Default(clBtnShadow)
            .Object("Colors", &B::Colors)
            .Object("PressedColors", &B::PressedColors)
            .Color("ShineColor", &B::ShineColor, &B::SetShineColor, ColorIdents()).Default(clYellow)
            // Published again with the button's own font, stored whatever ParentFont says.
            .Object("Font", &B::Font)
            .Object("ActiveFont", &B::ActiveFont)
            .Boolean("AllowAllUp", &B::AllowAllUp, &B::SetAllowAllUp).Default(false)
            .Enum("Layout", &B::Layout, &B::SetLayout, ButtonLayoutIdents()).Default(blGlyphLeft)
            .Integer("Margin", &B::Margin, &B::SetMargin).Default(-1)
            .Integer("Spacing", &B::Spacing, &B::SetSpacing).Default(4)
            .Object("Glyph", &B::Glyph)
            .Event("OnMouseEnter", &B::OnMouseEnter)
            .Event("OnMouseLeave", &B::OnMouseLeave)
            .String("Caption", &B::Caption, &B::SetCaption);
    });
}

TShineSpeedButton::TShineSpeedButton(TComponent* owner) : TGraphicControl(owner)
{
    // The platform fires no clicks for it: the button clicks by itself.
    SetControlStyle(csCaptureMouse | csOpaque | csDoubleClicks);
    // Callers can change the parts through the pointers that Colors, Font and the like return,
    // past the button's setters, so each part has to report its changes itself.
    colors_.OnChange = [this](TObject*) { PartChanged(); };
    pressedColors_.OnChange = [this](TObject*) { PartChanged(); };
    // Both font colours are set before the handlers are installed, so they ask for no repaint.
    font_.SetColor(clBtnText);
    activeFont_.SetColor(clActiveCaption);
    font_.OnChange = [this](TObject*) { PartChanged(); };
    activeFont_.OnChange = [this](TObject*) { PartChanged(); };
    glyph_.OnChange = [this](TObject*) { GlyphUpdated(); };
    glyph_.SetTransparentColor(clOlive);
    SetBounds(0, 0, 25, 25);
}

// Serves the properties that need nothing but a repaint when they change. Those with further
// duties, such as GroupIndex, Transparent and Glyph, have setters of their own.
template <typename T>
void TShineSpeedButton::ChangeLook(T& field, T value)
{
    if (ChangeProperty(field, value))
        Invalidate();
}

void TShineSpeedButton::SetClickDownHook(bool clickDownHook) { ChangeLook(clickDownHook_, clickDownHook); }
void TShineSpeedButton::SetAccelCharDown(bool accelCharDown) { ChangeLook(accelCharDown_, accelCharDown); }
void TShineSpeedButton::SetFrameType(TFrameType frameType) { ChangeLook(frameType_, frameType); }
void TShineSpeedButton::SetActiveFrame(bool activeFrame) { ChangeLook(activeFrame_, activeFrame); }
void TShineSpeedButton::SetUpFrame(bool upFrame) { ChangeLook(upFrame_, upFrame); }
void TShineSpeedButton::SetDownFrame(bool downFrame) { ChangeLook(downFrame_, downFrame); }
void TShineSpeedButton::SetActiveImage(TActiveImageType activeImage) { ChangeLook(activeImage_, activeImage); }
void TShineSpeedButton::SetShineColor(TColor shineColor) { ChangeLook(shineColor_, shineColor); }
void TShineSpeedButton::SetLayout(TButtonLayout layout) { ChangeLook(layout_, layout); }
void TShineSpeedButton::SetMargin(int margin) { ChangeLook(margin_, margin); }
void TShineSpeedButton::SetSpacing(int spacing) { ChangeLook(spacing_, spacing); }

void TShineSpeedButton::SetDisabledImage(TDisabledImageType disabledImage)
{
    ChangeLook(disabledImage_, disabledImage);
}

void TShineSpeedButton::SetDisabledHighlight(TColor disabledHighlight)
{
    ChangeLook(disabledHighlight_, disabledHighlight);
}

void TShineSpeedButton::SetDisabledShadow(TColor disabledShadow) { ChangeLook(disabledShadow_, disabledShadow); }

void TShineSpeedButton::SetTransparent(bool transparent)
{
    if (!ChangeProperty(transparent_, transparent))
        return;
    // Only csOpaque is touched; the other style bits set in the constructor stay.
    const TControlStyle style = ControlStyle() & ~static_cast<TControlStyle>(csOpaque);
    SetControlStyle(transparent ? style : style | csOpaque);
    Invalidate();
}

void TShineSpeedButton::SetFont(const TFont* font)
{
    if (font != nullptr)
        font_.CopyFrom(font);
}

void TShineSpeedButton::SetActiveFont(const TFont* font)
{
    if (font != nullptr)
        activeFont_.CopyFrom(font);
}

void TShineSpeedButton::SetGroupIndex(int groupIndex)
{
    // Compares without storing, because UpdateGroup stores the index itself.
    if (groupIndex != groupIndex_)
        UpdateGroup(groupIndex);
}

void TShineSpeedButton::SetAllowAllUp(bool allowAllUp)
{
    // The new value is already stored here; passing the unchanged index just makes the group hear
    // it.
    if (ChangeProperty(allowAllUp_, allowAllUp))
        UpdateGroup(groupIndex_);
}

void TShineSpeedButton::SetGlyph(const TBitmap* glyph)
{
    // The handler is taken off while the picture is replaced, so the steps of the copy are not
    // reported one by one. GlyphUpdated is then called by hand to bring the new picture to 32
    // bits; a cleared glyph has no pixels to convert.
    TNotifyEvent notify = std::exchange(glyph_.OnChange, nullptr);
    if (glyph != nullptr)
        glyph_.CopyFrom(glyph);
    else
        glyph_.SetSize(0, 0);
    glyph_.OnChange = std::move(notify);
    if (glyph != nullptr)
        GlyphUpdated();
    Invalidate();
}

void TShineSpeedButton::GlyphUpdated()
{
    // The effects work on 32-bit rows; converting is a change of its own, not worth hearing.
    TNotifyEvent notify = std::exchange(glyph_.OnChange, nullptr);
    // With the handler still installed, a report of this conversion would call GlyphUpdated again
    // from within itself.
    glyph_.SetPixelFormat(pf32bit);
    glyph_.OnChange = std::move(notify);
    Invalidate();
}

void TShineSpeedButton::ApplyDown(bool value)
{
    // A push button never goes down, and the down button of a group that
    // does not allow all up comes up only when another one goes down.
    if (value == down_ || groupIndex_ == 0 || (down_ && !allowAllUp_))
        return;
    // Stored before UpdateGroup, which reads down_ to tell the siblings; the other way round they
    // would hear the old value.
    down_ = value;
    UpdateGroup(groupIndex_);
    // This is the plain look even with the mouse over the button. After a click, UpdateHover turns
    // it into the hot one.
    state_ = down_ ? stDown : stUp;
    Repaint();
}

// Stores the index and tells the siblings in that group the button's current values. With index 0
// or no parent there is no group to tell, and only the index is stored.
void TShineSpeedButton::UpdateGroup(int index)
{
    groupIndex_ = index;
    if (index == 0 || Parent() == nullptr)
        return;
    // The group hears of the button through a platform speed button that
    // holds its values, so that the platform's speed buttons of the group
    // read them as they read each other's. Hidden and of no size, it never
    // shows, even when a member repaints while it hears.
    const std::unique_ptr<TSpeedButton> proxy(new TSpeedButton(this));
    proxy->SetVisible(false);
    proxy->SetBounds(0, 0, 0, 0);
    // Set before the proxy gets its parent and values, so that HearGroup can tell the button's own
    // news from that of others. Forget is declared after the proxy and so destroyed first: the
    // pointer is null again before the proxy goes, also when an exception leaves the function.
    groupProxy_ = proxy.get();
    struct Forget {
        TSpeedButton*& proxy;
        ~Forget() { proxy = nullptr; }
    } forget{groupProxy_};
    proxy->SetParent(Parent());
    // The proxy tells the group of each value that changes (Down only when
    // it goes down), and then of all of them.
    proxy->SetGroupIndex(index);
    proxy->SetAllowAllUp(allowAllUp_);
    proxy->SetDown(down_);
    proxy->TellGroup();
}

// Takes in what a member of the group tells. Messages for another index, without a speed button as
// sender or from the button's own proxy are ignored; without the last test, a button going down
// would hear itself and come up again.
void TShineSpeedButton::HearGroup(const TMessage& message)
{
    const TSpeedButton* sender = TSpeedButton::GroupSender(message);
    if (message.WParam != static_cast<WPARAM>(groupIndex_) || sender == nullptr || sender == groupProxy_)
        return;
    if (sender->Down() && down_) {
        // Written directly, because ApplyDown would refuse to raise the button while allowAllUp_
        // is false, and would tell the group once more.
        down_ = false;
        state_ = stUp;
        Invalidate();
    }
    // Taken from every accepted message, whether or not the sender is down, so the members agree
    // on the value.
    allowAllUp_ = sender->AllowAllUp();
}

void TShineSpeedButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_LBUTTONDBLCLK:
        // The platform presses the button (MouseDown, marked ssDouble);
        // only a down button makes it a double click.
        TGraphicControl::WndProc(message);
        if (down_)
            DblClick();
        return;
    case nfDialogChar:
        if (DialogChar(message.WParam)) {
            // Marks the character as handled; one that is not the button's accelerator goes on to
            // the base class.
            message.Result = 1;
            return;
        }
        break;
    case nfEnabledChanged:
        EnabledChanged();
        return;
    case nfMouseEnter:
    case nfMouseLeave:
        MouseCrossed(message.Msg);
        return;
    case nfButtonPressed:
        HearGroup(message);
        return;
    default:
        break;
    }
    TGraphicControl::WndProc(message);
}

bool TShineSpeedButton::DialogChar(WPARAM character)
{
    // The accelerator is the character an ampersand underlines: "&&" shows
    // one ampersand and underlines nothing.
    if (!IsAccel(character, Caption()) || !Enabled() || !Visible() || Parent() == nullptr || !Parent()->Showing())
        return false;
    // Toggles before the click, so the handlers see the new Down. For a push button ApplyDown does
    // nothing, and the click follows all the same.
    if (accelCharDown_)
        ApplyDown(!down_);
    Click();
    return true;
}

void TShineSpeedButton::EnabledChanged()
{
    // Down is dropped without telling the group.
    down_ = false;
    state_ = Enabled() ? stUp : stDisabled;
    // Returns at once for a disabled button. For an enabled one with the mouse over it, this leads
    // to MouseEnter, which turns stUp into stHot.
    UpdateHover();
    Invalidate();
}

void TShineSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled())
        return;
    state_ = stPressed;
    // A down button under the mouse shows the pressed look already.
    if (!down_)
        Invalidate();
    // From here until the release, MouseMove chooses the look and MouseLeave changes nothing.
    mouseHeld_ = true;
}

void TShineSpeedButton::MouseMove(TShiftState shift, int x, int y)
{
    TGraphicControl::MouseMove(shift, x, y);
    if (mouseHeld_) {
        // Column 0 and row 0 count as outside here, though a release there clicks.
        const bool inside = x > 0 && y > 0 && x < Width() && y < Height();
        // Off the button the look falls back to what a release there would leave. At a width of
        // 25, x = 24 is still inside and x = 25 is not. Moves that do not change the look cause no
        // repaint.
        if (ChangeProperty(state_, inside ? stPressed : down_ ? stDown : stUp))
            Invalidate();
    } else if (!mouseInside_) {
        // Makes up for an enter that MouseEnter turned down, for instance while a window held the
        // capture: the first move after that lights the button.
        UpdateHover();
    }
}

void TShineSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseUp(button, shift, x, y);
    // Only a release that ends a left press on this button counts.
    if (!mouseHeld_)
        return;
    const bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
    if (groupIndex_ == 0) {
        // Down is dropped without telling the group: a former toggle button comes up.
        state_ = stUp;
        mouseInside_ = false;
        down_ = false;
        if (inside)
            Repaint();
    } else if (inside) {
        // ApplyDown may refuse: a down button whose group does not allow all up stays down, and is
        // repainted below. The click follows either way.
        ApplyDown(!down_);
        if (down_)
            Repaint();
    } else {
        // UpdateHover below turns these into stDown and stUp.
        state_ = down_ ? stPressed : stHot;
        Repaint();
    }
    // Must come before UpdateHover, since MouseLeave does nothing while the button is held, and a
    // release outside would leave the hot look standing.
    mouseHeld_ = false;
    if (inside)
        Click();
    // Comes after the handlers, which may have disabled the button or taken long enough for the
    // mouse to move away.
    UpdateHover();
}

void TShineSpeedButton::Click()
{
    // Remembered because a handler may switch the hook. If it is switched on during the click, no
    // pressed look was shown and there is nothing to put back.
    const bool hook = clickDownHook_;
    const TShineState before = state_;
    if (hook) {
        state_ = stPressed;
        // Painted now, so that the pressed look is there before the handlers start.
        Repaint();
    }
    TGraphicControl::Click();
    if (hook && clickDownHook_) {
        state_ = before;
        Repaint();
    }
}

void TShineSpeedButton::MouseCrossed(UINT notification)
{
    // The position passed on is read from the cursor here and converted to the button's own
    // coordinates.
    POINT cursor{};
    GetCursorPos(&cursor);
    const POINT at = ScreenToClient(cursor);
    if (notification == nfMouseEnter)
        MouseEnter(CurrentShiftState(), at.x, at.y);
    else
        MouseLeave(CurrentShiftState(), at.x, at.y);
}

void TShineSpeedButton::MouseEnter(TShiftState shift, int x, int y)
{
    if (OnMouseEnter)
        OnMouseEnter(this, shift, x, y);
    // Tested after the event, so a handler that disables the button also keeps it from lighting
    // up. While a window holds the capture, as in a drag, the button stays plain.
    if (mouseInside_ || !Enabled() || GetCapture() != nullptr)
        return;
    mouseInside_ = true;
    // Down is kept: an up button goes from stUp to stHot, a down one from stDown to stPressed.
    if (state_ == stUp)
        state_ = stHot;
    else if (state_ == stDown)
        state_ = stPressed;
    Repaint();
}

void TShineSpeedButton::MouseLeave(TShiftState shift, int x, int y)
{
    if (OnMouseLeave)
        OnMouseLeave(this, shift, x, y);
    // While the button is held, MouseMove has charge of the look, and MouseUp settles it.
    if (!mouseInside_ || !Enabled() || mouseHeld_)
        return;
    mouseInside_ = false;
    // The reverse of the step in MouseEnter.
    if (state_ == stHot)
        state_ = stUp;
    else if (state_ == stPressed)
        state_ = stDown;
    Repaint();
}

// Brings the hover look in line with where the cursor is now, for the moments when the enter and
// leave notifications cannot be relied on: after a click, after enabling, and on a move while the
// button counts as left.
void TShineSpeedButton::UpdateHover()
{
    if (!Enabled())
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    const bool over = TWinControl::FindControlAt(cursor) == this;
    // The opposite first, so that the notification carries out the change.
    mouseInside_ = !over;
    // Goes through WndProc and MouseCrossed like a real crossing, so OnMouseEnter or OnMouseLeave
    // fires even when the mouse has not crossed the edge.
    Perform(over ? nfMouseEnter : nfMouseLeave);
}

}  // namespace components
