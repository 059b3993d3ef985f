// TControlHook takes over the window procedure of a control (or of the form
// that owns it), shows every message to its descendants first and passes the
// messages on to the procedure it replaced. It lets go when the window is
// destroyed and hooks the new window once the control has re-created it.
#pragma once

#include "Component.h"
#include "Messages.h"
#include "Strings.h"
#include "WinControl.h"

#include <cstdint>
#include <functional>
#include <windows.h>

namespace components {

enum THookTarget : std::uint8_t { htControl, htForm };

// The codes that HookNotify receives.
enum THookNotifyCode : int {
    hnControlRemoved = 1,  // the control is being removed
    hnAttach = 2,          // attach now (the posted re-attach request)
};

// Sender, the dropped file names, the drop point in client coordinates.
using TFileDropEvent = std::function<void(platform::TObject* sender, platform::TStrings* files, int x, int y)>;

class TControlHook : public platform::TComponent {
    PLATFORM_CLASS(TControlHook, platform::TComponent)
public:
    explicit TControlHook(platform::TComponent* owner);
    ~TControlHook() override;

    platform::TWinControl* Control() const { return control_; }
    // Detaches, takes the control and attaches again (also with the same control).
    void SetControl(platform::TWinControl* control);
    THookTarget Target() const { return target_; }
    void SetTarget(THookTarget target);
    // The window whose procedure is ours; nullptr while detached.
    HWND HookedWindow() const { return hookedWindow_; }

    void Loaded() override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

protected:
    // Override these functions as required.
    // hnControlRemoved: forget the control; any other code: attach now.
    virtual void HookNotify(int code);
    // One message of the hooked window; the base passes it to the replaced
    // procedure and returns that procedure's result.
    virtual void HookMessage(platform::TMessage& message);

    // Not intended to be overridden.
    void Attach();
    void Detach();
    platform::TWinControl* ResolveTarget() const;

private:
    void HookWndProc(platform::TMessage& message);
    void UtilityWndProc(platform::TMessage& message);
    LRESULT Dispatch(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK UtilityProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    THookTarget target_ = htControl;
    platform::TWinControl* control_ = nullptr;
    // The window procedure bound to this object, with an address of its own,
    // so that hooks on one window chain.
    WNDPROC hookProc_ = nullptr;
    WNDPROC previousProc_ = nullptr;
    HWND hookedWindow_ = nullptr;
    HWND utilityWindow_ = nullptr;
    // The window of the message being handled (the hooked one, or the one
    // being destroyed when WM_DESTROY is passed on after detaching).
    HWND currentWindow_ = nullptr;
};

}  // namespace components
