/*
 * Ties a control to a system window that is made on demand and may be destroyed and made again
 * while the control lives on. InitialWndProc binds the two at the window's first message; from
 * then on StdWndProc finds the control by a window property and sends the message through
 * WindowProc to WndProc, and DefaultHandler passes it to the window class's own procedure.
 * Children without a window are painted and given the mouse by their parent here. Bounds travel
 * both ways: SetBounds moves the window, and WM_SIZE and WM_MOVE bring its real place back into
 * the fields.
 */
#include "WinControl.h"

#include "ChangeProperty.h"
#include "OSError.h"
#include "Publisher.h"
#include "Text.h"
#include "WindowSystem.h"
#include "rtl/Exception.h"
#include "rtl/Raise.h"
#include "rtl/StringTable.h"

#include <algorithm>
#include <windowsx.h>

namespace platform {

namespace {

// InitialWndProc sets this property, FindControl reads it and StdWndProc removes it at
// WM_NCDESTROY.
const wchar_t controlProperty[] = L"Tolvex.Control";

bool IsWindowed(const TControl* control) { return dynamic_cast<const TWinControl*>(control) != nullptr; }

}  // namespace

const TClassInfo& TWinControl::StaticClass()
{
    return DefineClass<TWinControl>([](TPublisher<TWinControl>& p) {
        p.Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1)
            .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false);
    });
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// Children still in the list are detached, not deleted, so that none keeps a pointer to a parent
// that is gone. Their parent_ is cleared directly because RemoveControl would erase from the list
// during the loop.
TWinControl::~TWinControl()
{
    DestroyComponents();
    DestroyHandle();
    for (TControl* control : controls_)
        control->parent_ = nullptr;
    controls_.clear();
}

// Asking for the handle can create the window, and the parents' windows with it; code that only
// wants to know whether there is one tests handle_ or HandleAllocated.
HWND TWinControl::Handle()
{
    if (handle_ == nullptr)
        CreateHandle();
    return handle_;
}

TWinControl* TWinControl::FindControl(HWND window)
{
    if (window == nullptr)
        return nullptr;
    // Another program of ours names its controls by the same property, with
    // pointers that mean nothing here: a window under the mouse may be its.
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId())
        return nullptr;
    return static_cast<TWinControl*>(GetPropW(window, controlProperty));
}

// Asks the parent for its window first, which goes up the whole chain. If that window is new, its
// WindowCreated has already made the children's windows, this one included, and a second must not
// follow.
void TWinControl::CreateHandle()
{
    HWND parentWindow = nullptr;
    if (Parent() != nullptr) {
        parentWindow = Parent()->Handle();
        if (handle_ != nullptr)  // the parent's new window made ours
            return;
    }
    TCreateParams params;
    CreateParams(params);
    // An override of CreateParams may drop WS_CHILD; such a window needs no parent.
    if ((params.style & WS_CHILD) != 0) {
        if (parentWindow == nullptr)
            rtl::Raise<rtl::Exception>(rtl::SParentRequired, Name());
        params.parent = parentWindow;
    }
    CreateWindowFrom(params);
    WindowCreated();
}

// Describes the window from the current properties; overrides call this first and then change the
// result. ClientRect calls it as well while no window exists, so an override must not count on a
// creation following.
void TWinControl::CreateParams(TCreateParams& params)
{
    params.caption = text_;
    params.style = WS_CHILD | WS_CLIPSIBLINGS;
    if ((ControlStyle() & csAcceptsControls) != 0) {
        // WS_CLIPCHILDREN keeps PaintWindow's fill off the child windows, and WS_EX_CONTROLPARENT
        // lets the dialog keys go into them.
        params.style |= WS_CLIPCHILDREN;
        params.exStyle |= WS_EX_CONTROLPARENT;
    }
    if (Visible())
        params.style |= WS_VISIBLE;
    if (!Enabled())
        params.style |= WS_DISABLED;
    if (tabStop_)
        params.style |= WS_TABSTOP;
    params.x = Left();
    params.y = Top();
    params.width = Width();
    params.height = Height();
    params.windowClass = L"Tolvex." + AnsiToWide(ClassName());
}

void TWinControl::CreateWindowFrom(TCreateParams& params)
{
    TWindowSystem& system = TWindowSystem::Required();
    // Both fields are set before the window exists: messages arrive while CreateWindowExW is still
    // running, and WndProc and DefaultHandler read them.
    defWndProc_ = system.RegisterWindowClass(params.windowClass, params.baseClass, params.classStyle, InitialWndProc);
    ownClass_ = params.baseClass == nullptr;
    // The window's first message binds it to this control.
    system.SetCreatingControl(this);
    HWND window = CreateWindowExW(params.exStyle, params.windowClass.c_str(), params.caption.c_str(), params.style,
                                  params.x, params.y, params.width, params.height, params.parent, params.menu,
                                  GetModuleHandleW(nullptr), nullptr);
    // InitialWndProc clears this at the first message; here it is cleared also for a creation that
    // failed before any message, or the next window would be bound to this control.
    system.SetCreatingControl(nullptr);
    if (window == nullptr) {
        handle_ = nullptr;
        RaiseLastOSError("CreateWindowExW", params.windowClass);
    }
}

// Brings a new window up to the control's state: font, child windows, then alignment. RecreateWnd
// passes through here too, so whatever a derived class keeps in its window has to be sent again in
// its override.
void TWinControl::WindowCreated()
{
    if (useWindowFont_)
        SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), FALSE);
    std::vector<TWinControl*> children;
    for (TControl* control : controls_)
        if (auto* child = dynamic_cast<TWinControl*>(control))
            children.push_back(child);
    // Windows are created in tab order: the dialog keys walk them in that order.
    std::stable_sort(children.begin(), children.end(), [](const TWinControl* a, const TWinControl* b) {
        // As unsigned, an unset order of -1 is the largest number and goes last: 2, -1, 0 become
        // 0, 2, -1. Equal orders keep their places in the list.
        return static_cast<unsigned>(a->tabOrder_) < static_cast<unsigned>(b->tabOrder_);
    });
    for (TWinControl* child : children)
        child->CreateHandle();
    AlignControls();
}

// A window of a system class holds its own text, which the user may have edited. It is saved while
// the window can still be asked, and CreateParams gives it to the next window.
void TWinControl::WindowDestroying()
{
    if (!ownClass_)
        text_ = Caption();
}

// Takes the window down while derived overrides still hear its last messages; inside the
// destructor, virtual calls would stop at TWinControl.
void TWinControl::BeforeDestruction()
{
    TControl::BeforeDestruction();
    DestroyHandle();
}

void TWinControl::WindowGoing()
{
    // Windowless children get the mouse through this window, so a capture held by one of them ends
    // with it too.
    TControl* capture = CaptureControl();
    if (capture != nullptr && (capture == this || capture->Parent() == this))
        capture->SetMouseCapture(false);
    WindowDestroying();
}

void TWinControl::DestroyHandle()
{
    if (handle_ == nullptr)
        return;
    // The child windows go first, each by its own control. DestroyWindow on the parent alone would
    // send WM_DESTROY to the parent before the children.
    for (TControl* control : controls_)
        if (auto* child = dynamic_cast<TWinControl*>(control))
            child->DestroyHandle();
    DestroyWindow(handle_);
    handle_ = nullptr;
}

// For properties that take effect only at creation. Text and child windows survive by way of
// WindowDestroying and WindowCreated; the place among the siblings and the focus have to be read
// before the old window goes.
void TWinControl::RecreateWnd()
{
    if (handle_ == nullptr)
        return;
    // A new window goes below its siblings: it takes the old one's place
    // again, which is its place in the tab order, and the focus it had.
    HWND above = GetWindow(handle_, GW_HWNDPREV);
    const bool focused = Focused();
    DestroyHandle();
    CreateHandle();
    SetWindowPos(handle_, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (focused)
        ::SetFocus(handle_);
}

std::wstring TWinControl::Caption() const
{
    if (handle_ == nullptr || ownClass_)
        return text_;
    // One unit more for the terminator, then cut to what was copied: a text of 5 gets a buffer of
    // 6 and ends at 5.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
    return text;
}

void TWinControl::TextChanged()
{
    if (handle_ != nullptr)
        SetWindowTextW(handle_, text_.c_str());
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const
{
    for (TControl* control : controls_)
        if (control->Owner() == root)
            proc(control);
}

// The parent link and the tab order are set before the child's window is made, since CreateHandle
// reads the one and the sorting in WindowCreated the other. If this window does not exist yet,
// WindowCreated makes the child's later.
void TWinControl::InsertControl(TControl* control)
{
    controls_.push_back(control);
    control->parent_ = this;
    // The child is already in the list and counts itself: after two windowed siblings the count is
    // 3 and its order 2.
    if (auto* child = dynamic_cast<TWinControl*>(control); child != nullptr && child->tabOrder_ < 0)
        child->tabOrder_ = static_cast<int>(std::count_if(controls_.begin(), controls_.end(), IsWindowed)) - 1;
    if (handle_ != nullptr) {
        if (auto* child = dynamic_cast<TWinControl*>(control))
            child->CreateHandle();
        else
            control->Invalidate();
    }
    if (control->Align() != alNone)
        AlignControls();
}

void TWinControl::RemoveControl(TControl* control)
{
    // Done while the child still has its parent, because a windowless control is drawn on the
    // parent's window and leaves its picture there.
    if (auto* child = dynamic_cast<TWinControl*>(control))
        child->DestroyHandle();
    else
        control->Invalidate();
    std::erase(controls_, control);
    control->parent_ = nullptr;
    // After the erase, so that the others are given the room it leaves.
    if (control->Align() != alNone)
        AlignControls();
}

void TWinControl::Broadcast(TMessage& message)
{
    // Goes over a copy, because a handler may insert or remove controls. The first nonzero Result
    // ends the round.
    const std::vector<TControl*> controls = controls_;
    for (TControl* control : controls) {
        control->WindowProc(message);
        if (message.Result != 0)
            return;
    }
}

// Takes a point in client coordinates. Windowed children are tried first because their windows
// cover whatever is painted on the parent; within each kind the search runs backwards, since
// PaintControls draws later controls over earlier ones. With allowDisabled off, a disabled control
// lets the point through to what lies beneath it.
TControl* TWinControl::ControlAtPos(POINT point, bool allowDisabled) const
{
    for (const bool windowed : {true, false})
        for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
            TControl* control = *it;
            const RECT r = control->BoundsRect();
            if (IsWindowed(control) == windowed && control->Visible() && (allowDisabled || control->Enabled()) &&
                PtInRect(&r, point))
                return control;
        }
    return nullptr;
}

// Climbs from the window the system found to the nearest one that has a control, as the inner
// window of a system control may have none. Then it goes down through the controls until no
// windowed child lies under the point.
TControl* TWinControl::FindControlAt(POINT screenPoint)
{
    TWinControl* container = nullptr;
    for (HWND window = WindowFromPoint(screenPoint); window != nullptr && container == nullptr;
         window = GetParent(window))
        container = FindControl(window);
    // The system's search passes over disabled windows; ours goes on into them.
    while (container != nullptr) {
        POINT point = screenPoint;
        ::ScreenToClient(container->handle_, &point);
        TControl* child = container->ControlAtPos(point, true);
        auto* windowed = dynamic_cast<TWinControl*>(child);
        if (windowed == nullptr || !windowed->HandleAllocated())
            return child != nullptr ? child : container;
        container = windowed;
    }
    return nullptr;
}

// Takes effect when the parent's WindowCreated next sorts its children.
void TWinControl::SetTabOrder(int tabOrder) { tabOrder_ = tabOrder; }

void TWinControl::SetTabStop(bool tabStop)
{
    if (!ChangeProperty(tabStop_, tabStop))
        return;
    if (handle_ != nullptr) {
        const LONG_PTR style = GetWindowLongPtrW(handle_, GWL_STYLE);
        SetWindowLongPtrW(handle_, GWL_STYLE, tabStop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

// IsWindowVisible looks at the parents too, so a visible control in a hidden parent is not
// showing.
bool TWinControl::Showing() const { return handle_ != nullptr && IsWindowVisible(handle_); }

void TWinControl::Loaded()
{
    TControl::Loaded();
    // AlignControls does nothing while csLoading is set; the alignment put off until now is made
    // up here.
    AlignControls();
}

void TWinControl::SetFocus() { ::SetFocus(Handle()); }

bool TWinControl::Focused() const { return handle_ != nullptr && GetFocus() == handle_; }

// Stores the bounds and then moves the window, whose WM_SIZE aligns the children; without a window
// they are aligned here. While settingBounds_ is on, the values came from the window and are not
// sent back.
void TWinControl::SetBounds(int left, int top, int width, int height)
{
    if (left == Left() && top == Top() && width == Width() && height == Height())
        return;
    TControl::SetBounds(left, top, width, height);
    if (handle_ != nullptr && !settingBounds_)
        SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    else if (handle_ == nullptr)
        AlignControls();
}

RECT TWinControl::ClientRect()
{
    RECT r{};
    if (handle_ != nullptr) {
        GetClientRect(handle_, &r);
        return r;
    }
    TCreateParams params;
    CreateParams(params);
    // The frame is what an empty rectangle grows by. A one-pixel border makes it -1, -1, 1, 1, so
    // a width of 100 leaves 98 for the client area.
    AdjustWindowRectEx(&r, params.style, params.menu != nullptr, params.exStyle);
    return {0, 0, std::max(0L, Width() - (r.right - r.left)), std::max(0L, Height() - (r.bottom - r.top))};
}

void TWinControl::Invalidate()
{
    if (handle_ != nullptr)
        InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::Update()
{
    if (handle_ != nullptr)
        UpdateWindow(handle_);
}

RECT TWinControl::AlignRect() { return ClientRect(); }

// Lets each aligned child cut its strip from the rectangle that is left, in the order top, bottom,
// left, right, client. In an area of 200 by 100, a top child 20 high takes the full width, a left
// child 50 wide gets a height of 80, and the client child 150 by 80. The aligning_ flag stops the
// calls that come back here while children are being moved.
void TWinControl::AlignControls()
{
    if (aligning_ || InState(csLoading) || InState(csDestroying))
        return;
    aligning_ = true;
    RECT r = AlignRect();
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> aligned;
        for (TControl* control : controls_)
            if (control->Align() == align && control->Visible())
                aligned.push_back(control);
        // Controls aligned alike keep the order of their places.
        std::stable_sort(aligned.begin(), aligned.end(), [align](const TControl* a, const TControl* b) {
            switch (align) {
            // The child nearest its edge comes first; for bottom and right that is the one whose
            // far edge lies farthest out.
            case alTop: return a->Top() < b->Top();
            case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
            case alLeft: return a->Left() < b->Left();
            case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
            default: return false;
            }
        });
        for (TControl* c : aligned) {
            const int width = r.right - r.left;
            const int height = r.bottom - r.top;
            switch (align) {
            case alTop:
                c->SetBounds(r.left, r.top, width, c->Height());
                // The height is read again after SetBounds, as the child may have settled on
                // another one.
                r.top += c->Height();
                break;
            case alBottom:
                c->SetBounds(r.left, r.bottom - c->Height(), width, c->Height());
                r.bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(r.left, r.top, c->Width(), height);
                r.left += c->Width();
                break;
            case alRight:
                c->SetBounds(r.right - c->Width(), r.top, c->Width(), height);
                r.right -= c->Width();
                break;
            default:
                // Strips larger than the area can leave the rectangle inside out, hence the lower
                // limit of 0.
                c->SetBounds(r.left, r.top, std::max(0, width), std::max(0, height));
                break;
            }
        }
    }
    aligning_ = false;
}

void TWinControl::BoundsFromWindow()
{
    // A minimized window's rectangle is not its real place, so the last bounds are kept.
    if (handle_ == nullptr || IsIconic(handle_))
        return;
    RECT r;
    GetWindowRect(handle_, &r);
    // GetParent also returns the owner of a window that is not a child, so the style decides
    // whether the coordinates are the parent's or the screen's.
    if (HWND parent = GetParent(handle_); parent != nullptr && (GetWindowLongPtrW(handle_, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    settingBounds_ = true;
    TControl::SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    settingBounds_ = false;
}

// The brush is kept until Color changes and stays the control's own: callers must not delete it. A
// system colour can change while Color stays the same, which is why nfSysColorChange drops the
// brush.
HBRUSH TWinControl::ColorBrush()
{
    if (!brush_ || brushColor_ != Color()) {
        brush_.Reset(CreateSolidBrush(ColorToRGB(Color())));
        brushColor_ = Color();
    }
    return brush_.Get();
}

void TWinControl::PaintWindow(HDC dc)
{
    RECT r;
    GetClientRect(handle_, &r);
    FillRect(dc, &r, ColorBrush());
}

void TWinControl::PaintControls(HDC dc, const RECT& area)
{
    for (TControl* control : controls_) {
        const RECT bounds = control->BoundsRect();
        RECT overlap;
        if (IsWindowed(control) || !control->Visible() || !IntersectRect(&overlap, &bounds, &area))
            continue;
        TSavedDC saved(dc);
        // The origin moves first, so that the clip and the child's drawing both count from its own
        // corner: for a child at 30, 40 its 0, 0 lands there. The saved DC undoes this before the
        // next child.
        OffsetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
        IntersectClipRect(dc, 0, 0, control->Width(), control->Height());
        control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    }
}

// Gives a mouse message to a windowless child, and returns false when this window has to handle
// it. A child with the capture gets it even outside its bounds; a capture held elsewhere keeps it
// from all the children.
bool TWinControl::RouteMouse(TMessage& message)
{
    const POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    TControl* capture = CaptureControl();
    TControl* target = nullptr;
    if (capture != nullptr) {
        if (capture != this && capture->Parent() == this && !IsWindowed(capture))
            target = capture;
    } else if (TControl* child = ControlAtPos(point, false); child != nullptr && !IsWindowed(child)) {
        target = child;
    }
    if (target == nullptr)
        return false;
    TMessage routed = message;
    // In the child's coordinates: 50, 60 over a child at 30, 40 becomes 20, 20. A captured child
    // may get negative values, which GET_X_LPARAM and GET_Y_LPARAM read back with their sign.
    routed.LParam = MAKELPARAM(point.x - target->Left(), point.y - target->Top());
    target->WindowProc(routed);
    message.Result = routed.Result;
    return true;
}

bool TWinControl::SetCursorShape(TMessage& message)
{
    // Child windows pass this message up to their parents, and over the frame the system picks the
    // sizing cursors; both are left to the default handling.
    if (reinterpret_cast<HWND>(message.WParam) != handle_ || LOWORD(message.LParam) != HTCLIENT)
        return false;
    POINT point;
    GetCursorPos(&point);
    ::ScreenToClient(handle_, &point);
    TControl* child = ControlAtPos(point, true);
    const TControl* target = child != nullptr && !IsWindowed(child) ? child : this;
    if (target->Cursor() == crDefault)
        return false;
    ::SetCursor(CursorHandle(target->Cursor()));
    message.Result = TRUE;
    return true;
}

// System controls send notifications to their parent; this returns one to the control it came
// from, as nfReflectBase plus the message, and takes that control's answer as the result. It
// returns false if the window has no control here.
bool TWinControl::Reflect(TMessage& message, HWND window)
{
    TWinControl* child = FindControl(window);
    if (child == nullptr || child == this)
        return false;
    message.Result = child->Perform(nfReflectBase + message.Msg, message.WParam, message.LParam);
    return true;
}

// A case that returns has finished the message; one that breaks lets TControl, and through it the
// window's own procedure, see it as well.
void TWinControl::WndProc(TMessage& message)
{
    if (IsMouseMessage(message.Msg) && RouteMouse(message))
        return;
    switch (message.Msg) {
    case WM_PAINT:
        if (ownClass_) {
            TPaintDC dc(handle_);
            PaintWindow(dc.Get());
            PaintControls(dc.Get(), dc.PaintRect());
            return;
        }
        break;
    case WM_ERASEBKGND:
        if (ownClass_) {
            // Reports the background as erased, since PaintWindow fills it at WM_PAINT; filling it
            // twice would flicker.
            message.Result = 1;
            return;
        }
        break;
    case WM_SIZE:
        BoundsFromWindow();
        AlignControls();
        break;
    case WM_MOVE:
        BoundsFromWindow();
        break;
    case WM_SETCURSOR:
        if (SetCursorShape(message))
            return;
        break;
    case WM_CAPTURECHANGED:
        // LParam is the window that gets the capture. If it is this one, the capture only passes
        // between controls within it and is left alone.
        if (TControl* capture = CaptureControl();
            capture != nullptr && reinterpret_cast<HWND>(message.LParam) != handle_ &&
            (capture == this || capture->Parent() == this))
            capture->SetMouseCapture(false);
        break;
    case WM_NOTIFY:
        if (Reflect(message, reinterpret_cast<NMHDR*>(message.LParam)->hwndFrom))
            return;
        break;
    case WM_COMMAND:
        // LParam is 0 for menus and accelerators, which have no control to go back to.
        if (message.LParam != 0 && Reflect(message, reinterpret_cast<HWND>(message.LParam)))
            return;
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
        if (Reflect(message, reinterpret_cast<HWND>(message.LParam)))
            return;
        break;
    case nfReflectBase + WM_CTLCOLOREDIT:
    case nfReflectBase + WM_CTLCOLORSTATIC:
    case nfReflectBase + WM_CTLCOLORLISTBOX: {
        // Runs in the child that the parent reflected the message to, so the font, colour and
        // brush are the child's own.
        HDC dc = reinterpret_cast<HDC>(message.WParam);
        SetTextColor(dc, ColorToRGB(Font()->Color()));
        SetBkColor(dc, ColorToRGB(Color()));
        message.Result = reinterpret_cast<LRESULT>(ColorBrush());
        return;
    }
    case nfFontChanged:
        if (handle_ != nullptr && useWindowFont_)
            SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), TRUE);
        for (TControl* control : controls_)
            control->AdoptParentFont();
        break;
    case nfColorChanged:
        for (TControl* control : controls_)
            control->AdoptParentColor();
        break;
    case nfEnabledChanged:
        if (handle_ != nullptr)
            EnableWindow(handle_, Enabled());
        break;
    case nfVisibleChanged:
        // SW_SHOWNA shows the window without activating it.
        if (handle_ != nullptr)
            ShowWindow(handle_, message.WParam != 0 ? SW_SHOWNA : SW_HIDE);
        break;
    case nfSysColorChange: {
        brush_.Reset();
        // Unlike Broadcast, this goes on whatever the controls answer, as all of them have to hear
        // of new system colours.
        TMessage broadcast{nfSysColorChange, 0, 0, 0};
        for (TControl* control : controls_)
            control->WindowProc(broadcast);
        break;
    }
    default:
        break;
    }
    TControl::WndProc(message);
}

void TWinControl::DefaultHandler(TMessage& message)
{
    // The class library's own notifications are no business of the window.
    if (message.Msg >= nfFirst && message.Msg <= nfLast)
        return;
    // A system class's procedure may be a special handle and not a plain address, so it has to go
    // through CallWindowProcW.
    if (handle_ != nullptr)
        message.Result = CallWindowProcW(defWndProc_, handle_, message.Msg, message.WParam, message.LParam);
}

// Serves a window's first message only. The creating control is cleared before anything is
// dispatched, so that windows made by the handlers are not bound to it, and handle_ is set here
// because CreateWindowExW has not returned yet.
LRESULT CALLBACK TWinControl::InitialWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWindowSystem* system = TWindowSystem::Current();
    TWinControl* control = system != nullptr ? system->CreatingControl() : nullptr;
    if (control == nullptr)
        return DefWindowProcW(window, msg, wParam, lParam);
    system->SetCreatingControl(nullptr);
    control->handle_ = window;
    SetPropW(window, controlProperty, control);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StdWndProc));
    return StdWndProc(window, msg, wParam, lParam);
}

// No exception may pass through the system's code that called this, so all are caught here; the
// message then returns the Result it had so far.
LRESULT CALLBACK TWinControl::StdWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWinControl* control = FindControl(window);
    if (control == nullptr)
        return DefWindowProcW(window, msg, wParam, lParam);
    TMessage message{msg, wParam, lParam, 0};
    try {
        // Whoever destroys the window, and whatever the handlers do with the
        // message, the control hears of it once, while the window still exists.
        if (msg == WM_DESTROY && control->handle_ == window)
            control->WindowGoing();
        control->WindowProc(message);
    } catch (...) {
        // Windows outlive the application object only at the end of the process.
        if (TWindowSystem* system = TWindowSystem::Current())
            system->HandleException(control);
    }
    // The last message a window gets: it needed the property for its handlers, and after it the
    // handle is no longer valid.
    if (msg == WM_NCDESTROY) {
        RemovePropW(window, controlProperty);
        if (control->handle_ == window)
            control->handle_ = nullptr;
    }
    return message.Result;
}

}  // namespace platform
