/*
 * Pumps the thread's message queue and offers each message to the tooltip, the form's menu
 * shortcuts, dialog keys and the open find dialogs before normal dispatch. When the queue runs
 * dry, the idle step compares the control under the cursor with the one recorded before; mouse
 * enter and leave, the hint text and the tooltip all follow from that change. Forms are components
 * owned by the application object and are deleted when the loop ends. Tooltips share one window
 * that holds at most one registered tool, so the old tool is removed before another is added.
 */
#include "Application.h"

#include "ChangeProperty.h"
#include "CustomForm.h"
#include "FindDialog.h"
#include "Menus.h"
#include "OSError.h"
#include "Publisher.h"
#include "Text.h"
#include "WinControl.h"
#include "rtl/Exception.h"

#include <commctrl.h>

namespace platform {

TApplication& Application()
{
    static TApplication application;
    return application;
}

std::wstring GetLongHint(const std::wstring& hint)
{
    // Only the first bar splits: "Open|a|b" gives "a|b".
    const std::size_t bar = hint.find(L'|');
    return bar == std::wstring::npos ? hint : hint.substr(bar + 1);
}

std::wstring GetShortHint(const std::wstring& hint)
{
    // "|Opens a file" gives an empty text, for which UpdateHintWindow shows no tooltip.
    const std::size_t bar = hint.find(L'|');
    return bar == std::wstring::npos ? hint : hint.substr(0, bar);
}

const TClassInfo& TApplication::StaticClass() { return DefineClass<TApplication>(); }

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication()
{
    // The loop relies on each deleted component leaving the owner's list, so that the count falls.
    // The tooltip window goes last, because controls freed here may still report to
    // ControlDestroying, which uses it.
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
    if (hintWindow_ != nullptr)
        DestroyWindow(hintWindow_);
}

void TApplication::Initialize()
{
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    // The bar classes include the tooltip class that UpdateHintWindow needs.
    controls.dwICC = ICC_WIN95_CLASSES | ICC_BAR_CLASSES;
    InitCommonControlsEx(&controls);
}

void TApplication::Run()
{
    if (mainForm_ != nullptr)
        mainForm_->Show();
    while (!terminated_)
        HandleMessage();
    // Cleared before the forms are freed, so a MessageBox raised by a destructor does not take a
    // dying form as its owner.
    mainForm_ = nullptr;
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
}

void TApplication::Terminate()
{
    // The flag ends the loop in Run; the quit message wakes a waiting thread and lets a system
    // modal loop end too.
    terminated_ = true;
    PostQuitMessage(0);
}

void TApplication::HandleMessage()
{
    MSG msg;
    if (!ProcessMessage(msg)) {
        Idle();
        // Idle runs event handlers, which may call Terminate, so the flag is read again before the
        // thread sleeps.
        if (!terminated_)
            WaitMessage();
    }
}

void TApplication::ProcessMessages()
{
    MSG msg;
    while (ProcessMessage(msg)) {
    }
    Idle();
}

bool TApplication::ProcessMessage(MSG& msg)
{
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    // The quit message is removed from the queue here, so the flag has to carry it on: a
    // ProcessMessages call inside a handler may consume it, and Run still stops.
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return true;
    }
    // The tool is added without TTF_SUBCLASS, so the tooltip learns of mouse movement only through
    // this relay.
    if (hintWindow_ != nullptr && msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
        SendMessageW(hintWindow_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    try {
        // The first taker ends the message, which is then neither translated into characters nor
        // dispatched. Menu shortcuts come first, so they win over a control's own use of the key.
        if (IsShortCut(msg) || IsDialogKey(msg) || TFindDialog::TakeDialogMessage(msg))
            return true;
    } catch (...) {
        // A handler that threw counts as having taken the message.
        HandleException(this);
        return true;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

namespace {

TCustomForm* FormOf(HWND window)
{
    if (window == nullptr)
        return nullptr;
    // GA_ROOT climbs from the focused child to its top-level window. The cast gives null when that
    // is not a form, and the callers then leave the message alone.
    return dynamic_cast<TCustomForm*>(TWinControl::FindControl(GetAncestor(window, GA_ROOT)));
}

}  // namespace

bool TApplication::IsShortCut(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    TCustomForm* form = FormOf(msg.hwnd);
    if (form == nullptr || form->Menu() == nullptr)
        return false;
    // The low part is the virtual key and the modifiers are flags added to it: Ctrl+S starts as
    // 0x53 and becomes 0x53 | scCtrl. Keys pressed with Alt arrive as WM_SYSKEYDOWN.
    TShortCut shortCut = static_cast<TShortCut>(msg.wParam & 0xFF);
    const TShiftState shift = CurrentShiftState();
    if ((shift & ssShift) != 0)
        shortCut |= scShift;
    if ((shift & ssCtrl) != 0)
        shortCut |= scCtrl;
    if ((shift & ssAlt) != 0)
        shortCut |= scAlt;
    TMenuItem* item = form->Menu()->Items()->FindShortCut(shortCut);
    if (item == nullptr)
        return false;
    item->Click();
    return true;
}

bool TApplication::IsDialogKey(MSG& msg)
{
    TCustomForm* form = FormOf(msg.hwnd);
    if (form == nullptr)
        return false;
    // IsDialogMessageW moves the focus and dispatches the message itself. Only Tab goes to it, so
    // Enter, Escape and the arrows reach the focused control as plain keys.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB)
        return IsDialogMessageW(form->WindowHandle(), &msg) != FALSE;
    // A character typed with Alt, or one the focused window does not take,
    // is offered to the form's controls as an accelerator.
    const bool altChar = msg.message == WM_SYSCHAR && msg.wParam != L' ';
    // A window that answers with DLGC_WANTCHARS, as an edit control does, keeps its typed
    // characters. Alt+Space is left out above because it opens the system menu.
    const bool unwantedChar = msg.message == WM_CHAR &&
                              (SendMessageW(msg.hwnd, WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) == 0;
    if (altChar || unwantedChar)
        return form->DispatchDialogChar(msg.wParam);
    return false;
}

void TApplication::Idle()
{
    POINT cursor;
    TControl* control = GetCursorPos(&cursor) ? TWinControl::FindControlAt(cursor) : nullptr;
    if (control == MouseControl())
        return;
    TControl* capture = CaptureControl();
    TControl* previous = MouseControl();
    // Recorded before the notifications, so an Idle nested in a handler sees no change and does
    // not send them again.
    SetMouseControl(control);
    try {
        if (previous != nullptr && (capture == nullptr || capture == previous))
            previous->Perform(nfMouseLeave);
        // The leave handler may have moved the mouse control on, hence the second comparison.
        // While some control holds the capture, only that one is notified.
        if (control != nullptr && control == MouseControl() && (capture == nullptr || capture == control))
            control->Perform(nfMouseEnter);
    } catch (...) {
        HandleException(this);
    }
    std::wstring hint;
    // The nearest control with a hint wins, going up from the one under the cursor through its
    // parents.
    for (TControl* c = MouseControl(); c != nullptr && hint.empty(); c = c->Parent())
        hint = c->Hint();
    SetHint(GetLongHint(hint));
    try {
        UpdateHintWindow(MouseControl());
    } catch (...) {
        HandleException(this);
    }
}

void TApplication::SetHint(const std::wstring& hint)
{
    if (!ChangeProperty(hint_, hint))
        return;
    if (OnHint) {
        try {
            OnHint(this);
        } catch (...) {
            HandleException(this);
        }
    }
}

void TApplication::SetShowHint(bool showHint)
{
    showHint_ = showHint;
    if (!showHint)
        RemoveHintTool();
}

void TApplication::RemoveHintTool()
{
    if (hintWindow_ != nullptr && hintToolWindow_ != nullptr) {
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        // The window and the id together name the tool, so both must match what UpdateHintWindow
        // registered.
        tool.hwnd = hintToolWindow_;
        tool.uId = 1;
        SendMessageW(hintWindow_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    hintToolWindow_ = nullptr;
    hintControl_ = nullptr;
}

void TApplication::UpdateHintWindow(TControl* control)
{
    RemoveHintTool();
    if (!showHint_ || control == nullptr || !control->ShowHint())
        return;
    const std::wstring text = GetShortHint(control->Hint());
    auto* windowed = dynamic_cast<TWinControl*>(control);
    // A windowless control has no window to register, so its tool is an area of the parent's
    // window, given by its bounds there.
    TWinControl* host = windowed != nullptr ? windowed : control->Parent();
    if (text.empty() || host == nullptr || !host->HandleAllocated())
        return;
    if (hintWindow_ == nullptr) {
        hintWindow_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        if (hintWindow_ == nullptr)
            RaiseLastOSError("CreateWindowExW", TOOLTIPS_CLASSW);
    }
    TTTOOLINFOW tool{};
    // This size leaves out the last field of the structure, which version 5 of the common controls
    // does not accept.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = host->WindowHandle();
    tool.uId = 1;
    if (windowed != nullptr)
        GetClientRect(tool.hwnd, &tool.rect);
    else
        tool.rect = control->BoundsRect();
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(hintWindow_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    hintToolWindow_ = tool.hwnd;
    hintControl_ = control;
}

void TApplication::ControlDestroying(TControl* control)
{
    TWindowSystem::ControlDestroying(control);
    // The tool also goes when the window it is registered on is destroyed, which for a windowless
    // control is its parent's.
    if (control == hintControl_ || control == TWinControl::FindControl(hintToolWindow_))
        RemoveHintTool();
    if (control == mainForm_)
        mainForm_ = nullptr;
}

void TApplication::HandleException(TObject* sender)
{
    const std::exception_ptr error = std::current_exception();
    if (OnException)
        OnException(sender, error);
    else
        ShowException(error);
}

void TApplication::ShowException(const std::exception_ptr& error)
{
    std::wstring text;
    try {
        // Rethrown only to sort it by type, so the pointer must not be null. Messages are read as
        // UTF-8, and anything not derived from std::exception shows as "?".
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = Utf8ToWide(e.what());
    } catch (...) {
        text = L"?";
    }
    MessageBox(text, title_, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags)
{
    if (messageBoxSeam_)
        return messageBoxSeam_(text, caption, flags);
    // Without a main form, as before the first CreateForm or once Run is freeing the forms, the
    // box has no owner.
    HWND owner = mainForm_ != nullptr ? mainForm_->WindowHandle() : nullptr;
    return ::MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
}

}  // namespace platform
