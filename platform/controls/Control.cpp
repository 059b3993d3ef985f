/*
 * Holds what controls with and without a window of their own have in common: place, look, mouse
 * handling and what they take over from their parent. Setters store the value and then announce it
 * through Perform, which runs WindowProc directly; WndProc repaints for such notices and turns
 * mouse messages into presses, releases and clicks. A control without a window draws on, captures
 * through and converts coordinates by its parent. Font, colour and hint display follow the parent
 * until they are set on the control itself, and adopting_ tells the two cases apart.
 */
#include "Control.h"

#include "ChangeProperty.h"
#include "Publisher.h"
#include "WinControl.h"
#include "WindowSystem.h"

#include <windowsx.h>

namespace platform {

namespace {

const TIdent alignIdents[] = {{"alNone", alNone}, {"alTop", alTop}, {"alBottom", alBottom},
                              {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient}};

}  // namespace

// GetKeyState is negative while a key is down. It tells the state as of the message being handled,
// not of this instant, so the result fits the mouse message that led here.
TShiftState CurrentShiftState()
{
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    if (GetKeyState(VK_LBUTTON) < 0)
        shift |= ssLeft;
    if (GetKeyState(VK_RBUTTON) < 0)
        shift |= ssRight;
    if (GetKeyState(VK_MBUTTON) < 0)
        shift |= ssMiddle;
    return shift;
}

// Colour and font are stored only while the control does not follow its parent, since a change to
// either outside an adoption ends the following.
const TClassInfo& TControl::StaticClass()
{
    return DefineClass<TControl>([](TPublisher<TControl>& p) {
        p.Integer("Left", &TControl::Left, &TControl::SetLeft)
            .Integer("Top", &TControl::Top, &TControl::SetTop)
            .Integer("Width", &TControl::Width, &TControl::SetWidth)
            .Integer("Height", &TControl::Height, &TControl::SetHeight)
            .Enum("Align", &TControl::Align, &TControl::SetAlign, alignIdents).Default(alNone)
            .Color("Color", &TControl::Color, &TControl::SetColor, ColorIdents())
            .Default(clWindow).Stored(std::not_fn(&TControl::ParentColor))
            .Integer("Cursor", &TControl::Cursor, &TControl::SetCursor, CursorIdents()).Default(crDefault)
            .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true)
            .Object("Font", &TControl::Font).Stored(std::not_fn(&TControl::ParentFont))
            .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false)
            .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true)
            // ShowHint stands for it: stored exactly when this is False, and setting it makes this False.
            .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Stored(false)
            .String("Hint", &TControl::Hint, &TControl::SetHint)
            .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
            .Stored(std::not_fn(&TControl::ParentShowHint))
            .Boolean("Visible", &TControl::Visible, &TControl::SetVisible).Default(true)
            .Event("OnClick", &TControl::OnClick)
            .Event("OnDblClick", &TControl::OnDblClick)
            .Event("OnMouseDown", &TControl::OnMouseDown)
            .Event("OnMouseMove", &TControl::OnMouseMove)
            .Event("OnMouseUp", &TControl::OnMouseUp);
    });
}

TControl::TControl(TComponent* owner) : TComponent(owner)
{
    // Runs for every change of the font, also for one made through the pointer that Font hands
    // out. A change made while adopting comes from the parent and must leave parentFont_ set;
    // either kind is announced.
    font_.OnChange = [this](TObject*) {
        if (!adopting_)
            parentFont_ = false;
        Perform(nfFontChanged);
    };
}

TControl::~TControl()
{
    // The capture, the window system and the parent may still refer to this control, so each has
    // to let go of it before the object ends. Overrides in derived classes are no longer reached
    // from here.
    DestroyComponents();
    if (MouseCapture())
        SetMouseCapture(false);
    if (TWindowSystem* system = TWindowSystem::Current())
        system->ControlDestroying(this);
    AnnounceRemoval();
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_)
        return;
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
    if (parent != nullptr) {
        // The insertion comes first because the three adoptions read parent_. With a null parent
        // the control keeps the font, colour and hint setting it had.
        parent->InsertControl(this);
        AdoptParentFont();
        AdoptParentColor();
        AdoptParentShowHint();
    }
}

void TControl::SetParentComponent(TComponent* parent)
{
    if (auto* control = dynamic_cast<TWinControl*>(parent))
        SetParent(control);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    // Invalidate works on the current bounds, so it is called once before the change for the place
    // left behind and once after it for the new place.
    const bool visibleOnParent = parent_ != nullptr && visible_;
    if (visibleOnParent)
        Invalidate();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (visibleOnParent)
        Invalidate();
    RequestAlign();
}

RECT TControl::ClientRect() { return {0, 0, width_, height_}; }

void TControl::SetClientSize(int width, int height)
{
    // Adds the difference to the outer size, which keeps the room taken by borders: if 200 pixels
    // of width leave a client width of 196, asking for 300 sets the width to 304.
    const RECT client = ClientRect();
    SetBounds(left_, top_, width_ + width - (client.right - client.left),
              height_ + height - (client.bottom - client.top));
}

// Without a window of its own the control adds its position and lets the parent go on: with the
// control at (10, 5), the point (3, 4) becomes (13, 9) in the parent. With neither window nor
// parent the point comes back unchanged.
POINT TControl::ClientToScreen(POINT point)
{
    if (HWND window = OwnWindow()) {
        ::ClientToScreen(window, &point);
        return point;
    }
    if (parent_ == nullptr)
        return point;
    return parent_->ClientToScreen({point.x + left_, point.y + top_});
}

POINT TControl::ScreenToClient(POINT point)
{
    if (HWND window = OwnWindow()) {
        ::ScreenToClient(window, &point);
        return point;
    }
    if (parent_ == nullptr)
        return point;
    // The reverse order of ClientToScreen: the parent converts first, then the control's position
    // is taken off.
    const POINT p = parent_->ScreenToClient(point);
    return {p.x - left_, p.y - top_};
}

void TControl::SetAlign(TAlign align)
{
    if (!ChangeProperty(align_, align))
        return;
    // Asks the parent directly, since RequestAlign does nothing for alNone, and a control that
    // changes to alNone gives up room the others may fill.
    if (parent_ != nullptr)
        parent_->AlignControls();
}

void TControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    // Hiding marks the area before the flag changes and showing marks it afterwards, so both times
    // it is marked while the control counts as visible.
    if (!visible)
        Invalidate();
    visible_ = visible;
    Perform(nfVisibleChanged, visible);
    if (visible)
        Invalidate();
    RequestAlign();
}

void TControl::SetEnabled(bool enabled)
{
    if (ChangeProperty(enabled_, enabled))
        Perform(nfEnabledChanged);
}

// A control shows only if its parent does too, so one hidden ancestor is enough to make this
// false.
bool TControl::Showing() const { return visible_ && parent_ != nullptr && parent_->Showing(); }

void TControl::SetCursor(TCursor cursor)
{
    if (!ChangeProperty(cursor_, cursor))
        return;
    // Under the mouse now: the new shape shows at once, not at the next move.
    POINT point;
    if (!GetCursorPos(&point) || TWinControl::FindControlAt(point) != this)
        return;
    // Sends what Windows itself sends on a mouse move over the client area. For a control without
    // a window, the window at that point is that of a parent.
    HWND window = WindowFromPoint(point);
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void TControl::SetCaption(const std::wstring& text)
{
    // Compares with what Caption reports, not with text_. TextChanged runs before the notice, so
    // handlers of nfTextChanged find its work done.
    if (text != Caption()) {
        text_ = text;
        TextChanged();
        Perform(nfTextChanged);
    }
}

void TControl::TextChanged() {}

void TControl::SetShowHint(bool showHint)
{
    // Setting the value ends the following even when the value stays the same. The children are
    // then asked to adopt, and those that follow take it over.
    parentShowHint_ = false;
    showHint_ = showHint;
    if (auto* container = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < container->ControlCount(); ++i)
            container->Controls(i)->AdoptParentShowHint();
}

void TControl::SetParentShowHint(bool parentShowHint)
{
    if (ChangeProperty(parentShowHint_, parentShowHint))
        AdoptParentShowHint();
}

void TControl::SetFont(TFont* font)
{
    // Copies the settings into the control's own font; the caller's object is not kept, and null
    // changes nothing.
    if (font != nullptr)
        font_.CopyFrom(font);
}

void TControl::SetParentFont(bool parentFont)
{
    // Switching the following off keeps the present font, because AdoptParentFont then returns at
    // once.
    if (ChangeProperty(parentFont_, parentFont))
        AdoptParentFont();
}

void TControl::SetColor(TColor color)
{
    if (!ChangeProperty(color_, color))
        return;
    if (!adopting_)
        parentColor_ = false;
    Perform(nfColorChanged);
}

void TControl::SetParentColor(bool parentColor)
{
    if (ChangeProperty(parentColor_, parentColor))
        AdoptParentColor();
}

void TControl::AdoptParentFont()
{
    if (!parentFont_ || parent_ == nullptr)
        return;
    // While the flag is set, the OnChange handler of font_ leaves parentFont_ alone; without it
    // the first adoption would end the following.
    adopting_ = true;
    font_.CopyFrom(parent_->Font());
    adopting_ = false;
}

void TControl::AdoptParentColor()
{
    if (!parentColor_ || parent_ == nullptr)
        return;
    // Plays the same part for SetColor, which would otherwise clear parentColor_.
    adopting_ = true;
    SetColor(parent_->Color());
    adopting_ = false;
}

void TControl::AdoptParentShowHint()
{
    if (parentShowHint_ && parent_ != nullptr)
        showHint_ = parent_->ShowHint();
    // Goes on to the children even when this control does not follow its parent; they then read
    // the value it already had.
    if (auto* container = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < container->ControlCount(); ++i)
            container->Controls(i)->AdoptParentShowHint();
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam)
{
    TMessage message{msg, wParam, lParam, 0};
    WindowProc(message);
    return message.Result;
}

void TControl::Invalidate()
{
    // Without a window on the parent there is nothing to mark. An opaque control paints its whole
    // area, so the background is not erased for it, which avoids flicker.
    if (parent_ != nullptr && parent_->HandleAllocated()) {
        const RECT r = BoundsRect();
        InvalidateRect(parent_->WindowHandle(), &r, (controlStyle_ & csOpaque) == 0);
    }
}

void TControl::Update()
{
    if (parent_ != nullptr)
        parent_->Update();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

HWND TControl::OwnWindow() const
{
    const auto* self = dynamic_cast<const TWinControl*>(this);
    return self != nullptr ? self->WindowHandle() : nullptr;
}

bool TControl::MouseCapture() const { return CaptureControl() == this; }

void TControl::SetMouseCapture(bool capture)
{
    if (capture) {
        auto* self = dynamic_cast<TWinControl*>(this);
        // A control without a window captures through its parent's window. Windows knows only that
        // window, so the window system records which control is meant.
        HWND window = self != nullptr ? self->Handle() : parent_ != nullptr ? parent_->Handle() : nullptr;
        if (window == nullptr)
            return;
        TWindowSystem::Required().SetCaptureControl(this);
        SetCapture(window);
    } else if (MouseCapture()) {
        // The record is cleared first because ReleaseCapture sends WM_CAPTURECHANGED before it
        // returns, and its handlers should find no capturing control. A capture held by another
        // control is left alone.
        TWindowSystem::Required().SetCaptureControl(nullptr);
        ReleaseCapture();
    }
}

TControl* TControl::CaptureControl()
{
    const TWindowSystem* system = TWindowSystem::Current();
    return system != nullptr ? system->CaptureControl() : nullptr;
}

void TControl::WndProc(TMessage& message)
{
    if (IsMouseMessage(message.Msg)) {
        HandleMouse(message);
        DefaultHandler(message);
        return;
    }
    switch (message.Msg) {
    case nfEnabledChanged:
    case nfColorChanged:
    case nfFontChanged:
    case nfTextChanged:
    case nfSysColorChange:
        Invalidate();
        DefaultHandler(message);
        break;
    default:
        DefaultHandler(message);
        break;
    }
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::HandleMouse(TMessage& message)
{
    const UINT msg = message.Msg;
    // The coordinates are signed: with the mouse captured they can lie left of or above the window
    // and be negative.
    const int x = GET_X_LPARAM(message.LParam);
    const int y = GET_Y_LPARAM(message.LParam);
    const TShiftState shift = CurrentShiftState();
    if (msg == WM_MOUSEMOVE) {
        MouseMove(shift, x, y);
        return;
    }
    // The message codes stand in groups of three, left, right and middle, so upper limits are
    // enough: WM_RBUTTONUP, 0x205, lies above WM_LBUTTONDBLCLK, 0x203, but not above
    // WM_RBUTTONDBLCLK, 0x206, and gives mbRight.
    const TMouseButton button = msg <= WM_LBUTTONDBLCLK ? mbLeft : msg <= WM_RBUTTONDBLCLK ? mbRight : mbMiddle;
    if (msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP)
        HandleRelease(button, shift, x, y);
    else
        HandlePress(button, shift, x, y, msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK);
}

void TControl::HandlePress(TMouseButton button, TShiftState shift, int x, int y, bool secondPress)
{
    // The second press of a double click is one only for a control that takes
    // double clicks; it starts no click of its own.
    const bool doubleClick = secondPress && (controlStyle_ & csDoubleClicks) != 0;
    if (button == mbLeft) {
        // HandleRelease makes a click only from a press noted here. A control without
        // csDoubleClicks notes the second press too and so gets two clicks.
        pressed_ = !doubleClick;
        // The capture brings the release here even when the button is let go outside the control;
        // controls with their own window are left out.
        if ((controlStyle_ & csCaptureMouse) != 0 && dynamic_cast<TWinControl*>(this) == nullptr)
            SetMouseCapture(true);
    }
    // OnDblClick comes before the OnMouseDown of the same press, which carries ssDouble.
    if (doubleClick) {
        shift |= ssDouble;
        if (button == mbLeft && (controlStyle_ & csClickEvents) != 0)
            DblClick();
    }
    MouseDown(button, shift, x, y);
}

void TControl::HandleRelease(TMouseButton button, TShiftState shift, int x, int y)
{
    // Read before the flag is cleared below. Flag and capture are reset before the handlers run,
    // so these find the press already over.
    const bool wasPressed = button == mbLeft && pressed_;
    if (button == mbLeft) {
        pressed_ = false;
        SetMouseCapture(false);
    }
    MouseUp(button, shift, x, y);
    // Letting go outside the control cancels the click: at a width of 80, x = 79 still counts and
    // x = 80 does not. Click follows MouseUp.
    if (wasPressed && (controlStyle_ & csClickEvents) != 0 && x >= 0 && y >= 0 && x < width_ && y < height_)
        Click();
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::RequestAlign()
{
    // A control with alNone takes no part in the parent's alignment, so moving it need not arrange
    // the others again.
    if (parent_ != nullptr && align_ != alNone)
        parent_->AlignControls();
}

}  // namespace platform
