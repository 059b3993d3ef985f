/*
 * Subclasses a window by swapping its GWLP_WNDPROC for a procedure bound to this object. Messages
 * arrive in Dispatch, go through HookWndProc to the virtual HookMessage, and from there to
 * previousProc_. When the hooked window is destroyed, the hook detaches and posts a request to its
 * own message-only window, whose handler attaches again through HookNotify. Attach and Detach do
 * nothing at design time.
 */
#include "ControlHook.h"

#include "Application.h"
#include "CustomForm.h"
#include "OSError.h"
#include "Publisher.h"
#include "WindowSystem.h"
#include "rtl/Exception.h"
#include "rtl/Raise.h"
#include "rtl/StringTable.h"

#include <utility>

namespace components {

using namespace platform;

namespace {

// The re-attach request that a hooked window's WM_DESTROY posts.
constexpr UINT reattachMessage = WM_USER + 1;
const wchar_t utilityClass[] = L"Tolvex.HookUtility";

}  // namespace

const TClassInfo& TControlHook::StaticClass()
{
    return DefineClass<TControlHook>([](TPublisher<TControlHook>& p) {
        p.Component<TWinControl>("Control", &TControlHook::Control, &TControlHook::SetControl);
    });
}

TControlHook::TControlHook(TComponent* owner) : TComponent(owner)
{
    TWindowSystem& system = TWindowSystem::Required();
    system.RegisterWindowClass(utilityClass, nullptr, 0, UtilityProc);
    // A message-only window: hidden, and it still receives posted messages.
    utilityWindow_ = CreateWindowExW(0, utilityClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
    if (utilityWindow_ == nullptr)
        RaiseLastOSError("CreateWindowExW", utilityClass);
    // Messages sent while the window was being created found no pointer here, and UtilityProc gave
    // them the default handling.
    SetWindowLongPtrW(utilityWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    try {
        hookProc_ = system.BindProcedure([this](HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
            return Dispatch(window, msg, wParam, lParam);
        });
    } catch (...) {
        // The destructor does not run when a constructor throws, so the window has to be destroyed
        // here.
        DestroyWindow(utilityWindow_);
        throw;
    }
}

TControlHook::~TControlHook()
{
    Detach();
    // Cleared first, so that the messages DestroyWindow sends no longer reach this half-destroyed
    // object.
    SetWindowLongPtrW(utilityWindow_, GWLP_USERDATA, 0);
    DestroyWindow(utilityWindow_);
    // The window system may already be gone when this component is destroyed; then there is
    // nothing to release the procedure to.
    if (TWindowSystem* system = TWindowSystem::Current())
        system->ReleaseProcedure(hookProc_);
}

void TControlHook::SetControl(TWinControl* control)
{
    // Must come before control_ changes: Detach restores the old procedure only if the resolved
    // target still owns the hooked window, and with the new control it would not.
    Detach();
    control_ = control;
    Attach();
}

void TControlHook::SetTarget(THookTarget target)
{
    Detach();
    target_ = target;
    Attach();
}

void TControlHook::Loaded()
{
    TComponent::Loaded();
    // Setting the same control again runs Detach and Attach, now that loading is complete.
    SetControl(control_);
}

void TControlHook::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component != nullptr && component == control_)
        HookNotify(hnControlRemoved);
}

void TControlHook::HookNotify(int code)
{
    if (code == hnControlRemoved)
        control_ = nullptr;
    else
        Attach();
}

TWinControl* TControlHook::ResolveTarget() const
{
    if (target_ == htControl)
        return control_;
    // The search begins at the control itself, so a control that is a form is its own target.
    // Without a control it begins at this component and climbs its owners.
    const TComponent* c = control_ != nullptr ? static_cast<const TComponent*>(control_) : this;
    for (; c != nullptr; c = c->Owner())
        if (auto* form = dynamic_cast<const TCustomForm*>(c))
            return const_cast<TCustomForm*>(form);
    return nullptr;
}

void TControlHook::Attach()
{
    if (IsDesigning())
        return;
    // A re-attach while attached (a setter ran between a WM_DESTROY and its
    // posted request) lets go first: the hook is never installed over itself.
    Detach();
    TWinControl* target = ResolveTarget();
    if (target == nullptr) {
        // A missing control is a normal state and leaves the hook detached, but a form target that
        // cannot be found is an error.
        if (target_ == htForm)
            rtl::Raise<rtl::Exception>(rtl::SHookTargetNotFound);
        return;
    }
    HWND window = target->Handle();
    target->FreeNotification(this);
    hookedWindow_ = window;
    // Read before ours is installed; read afterwards, it would be our own procedure and
    // HookMessage would call itself without end.
    previousProc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hookProc_));
}

void TControlHook::Detach()
{
    if (IsDesigning() || hookedWindow_ == nullptr)
        return;
    const TWinControl* target = ResolveTarget();
    // The old procedure goes back only into a window that still exists and still belongs to the
    // target. Otherwise the hook just forgets the window.
    if (IsWindow(hookedWindow_) && target != nullptr && target->WindowHandle() == hookedWindow_)
        SetWindowLongPtrW(hookedWindow_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
    // previousProc_ is kept on purpose: the WM_DESTROY that caused the detach is still to be
    // passed on through it.
    hookedWindow_ = nullptr;
}

LRESULT TControlHook::Dispatch(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TMessage message{msg, wParam, lParam, 0};
    // Calls nest when handling one message sends another to the window. The outer window is put
    // back afterwards, so the outer message is still passed on to the right one.
    const HWND outer = std::exchange(currentWindow_, window);
    try {
        HookWndProc(message);
    } catch (...) {
        // An exception must not unwind through the system code that called this procedure.
        Application().HandleException(this);
    }
    currentWindow_ = outer;
    return message.Result;
}

void TControlHook::HookWndProc(TMessage& message)
{
    if (message.Msg == WM_DESTROY) {
        // Posted rather than called, because the replacement window does not exist yet; the
        // request is handled once the message loop runs again.
        PostMessageW(utilityWindow_, reattachMessage, 0, 0);
        // After this HookedWindow() is null, yet HookMessage below still works, since it uses
        // currentWindow_ and previousProc_.
        Detach();
    }
    HookMessage(message);
}

void TControlHook::HookMessage(TMessage& message)
{
    message.Result = CallWindowProcW(previousProc_, currentWindow_, message.Msg, message.WParam, message.LParam);
}

void TControlHook::UtilityWndProc(TMessage& message)
{
    if (message.Msg == reattachMessage) {
        try {
            // Goes through the virtual HookNotify, so a descendant can redo its own set-up for the
            // new window.
            HookNotify(hnAttach);
        } catch (...) {
            Application().HandleException(this);
        }
    }
    message.Result = DefWindowProcW(utilityWindow_, message.Msg, message.WParam, message.LParam);
}

LRESULT CALLBACK TControlHook::UtilityProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* hook = reinterpret_cast<TControlHook*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Null before the constructor has stored the pointer and after the destructor has cleared it.
    if (hook == nullptr)
        return DefWindowProcW(window, msg, wParam, lParam);
    TMessage message{msg, wParam, lParam, 0};
    try {
        hook->UtilityWndProc(message);
    } catch (...) {
        Application().HandleException(hook);
    }
    return message.Result;
}

}  // namespace components
