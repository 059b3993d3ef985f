// The application object: start-up, the forms it owns, the message loop,
// idle-time mouse tracking with enter and leave notifications and hints, the
// message box and the display of exceptions that reach it. It is the window
// system that the controls share.
#pragma once

#include "Component.h"
#include "Control.h"
#include "WindowSystem.h"

#include <exception>
#include <functional>
#include <string>
#include <windows.h>

namespace platform {

class TCustomForm;

using TExceptionEvent = std::function<void(TObject* sender, const std::exception_ptr& error)>;
// Stands in for the modal message box: receives what the box would show and
// returns the button the user would press.
using TMessageBoxSeam = std::function<int(const std::wstring& text, const std::wstring& caption, UINT flags)>;

class TApplication : public TComponent, public TWindowSystem {
    PLATFORM_CLASS(TApplication, TComponent)
public:
    TApplication();
    ~TApplication() override;

    // Registers the system's common controls.
    void Initialize();
    const std::wstring& Title() const { return title_; }
    void SetTitle(const std::wstring& title) { title_ = title; }

    // Creates a form owned by the application; the first becomes the main form.
    template <typename Form>
    Form* CreateForm()
    {
        auto* form = new Form(this);
        if (mainForm_ == nullptr)
            mainForm_ = form;
        return form;
    }
    TCustomForm* MainForm() const { return mainForm_; }

    // Shows the main form and handles messages until it closes, then frees the forms.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Handles every message waiting in the queue, then does the idle work.
    void ProcessMessages();
    // The idle work: finds the control under the cursor, sends it and the
    // one before it the enter and leave notifications, updates the hint.
    void Idle();

    // Call inside a catch block: reports the exception being handled through
    // OnException, or else shows its message in an error box titled with the
    // application title.
    void HandleException(TObject* sender) override;
    void ShowException(const std::exception_ptr& error);
    TExceptionEvent OnException;

    int MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags);
    void SetMessageBoxSeam(TMessageBoxSeam seam) { messageBoxSeam_ = std::move(seam); }

    // The hint of the control under the cursor (its long part after "|").
    const std::wstring& Hint() const { return hint_; }
    void SetHint(const std::wstring& hint);
    TNotifyEvent OnHint;
    // Tooltips for controls whose ShowHint is on.
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool showHint);
    HWND HintWindow() const { return hintWindow_; }

    // Told by every control that goes away.
    void ControlDestroying(TControl* control) override;

private:
    bool ProcessMessage(MSG& msg);
    void HandleMessage();
    bool IsShortCut(const MSG& msg);
    bool IsDialogKey(MSG& msg);
    void UpdateHintWindow(TControl* control);
    void RemoveHintTool();

    std::wstring title_;
    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    TMessageBoxSeam messageBoxSeam_;
    std::wstring hint_;
    bool showHint_ = true;
    HWND hintWindow_ = nullptr;
    HWND hintToolWindow_ = nullptr;
    TControl* hintControl_ = nullptr;
};

// The one application object of the process.
TApplication& Application();

// The part of a hint after "|", or all of it.
std::wstring GetLongHint(const std::wstring& hint);
// The part of a hint before "|", or all of it.
std::wstring GetShortHint(const std::wstring& hint);

}  // namespace platform
