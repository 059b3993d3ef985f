// The system's find and replace dialogs: modeless windows over their form
// that say what to look for (and what to put in its place), in which
// direction, and whether case and whole words count. The user's requests
// come back as events while the dialog stays open.
#pragma once

#include "Component.h"

#include <string>
#include <windows.h>
#include <commdlg.h>

namespace platform {

// The dialog's options, as bits: the searcher's choices and, in an event,
// what the user asked for.
enum TFindOption {
    frDown,        // search towards the end of the text
    frMatchCase,   // capitals and small letters differ
    frWholeWord,   // only whole words match
    frFindNext,    // the user asked for the next match
    frReplace,     // ... to replace the match found
    frReplaceAll,  // ... to replace every match
};
using TFindOptions = unsigned;

class TFindDialog : public TComponent {
    PLATFORM_CLASS(TFindDialog, TComponent)
public:
    explicit TFindDialog(TComponent* owner);
    ~TFindDialog() override;

    const std::wstring& FindText() const { return findText_; }
    void SetFindText(const std::wstring& text);
    TFindOptions Options() const { return options_; }
    void SetOptions(TFindOptions options) { options_ = options; }
    bool Has(TFindOption option) const { return (options_ & (1u << option)) != 0; }

    // Shows the dialog over the main form, or brings it to the front when it
    // is open; the find text is shown selected.
    void Execute();
    void CloseDialog();
    // The dialog's window while it is open.
    HWND Handle() const { return window_; }

    // Gives the dialogs that are open their keys (Tab, Enter, Esc); true
    // when one took the message.
    static bool TakeDialogMessage(MSG& msg);
    // The message the dialogs send their owner, and its handling: the
    // owner's window procedure passes it on.
    static UINT NotifyMessage();
    static void Notify(LPARAM findReplace);

    TNotifyEvent OnFind;
    TNotifyEvent OnReplace;

protected:
    virtual bool IsReplace() const { return false; }
    std::wstring replaceText_;

private:
    // What the user asked for, taken from the dialog's record.
    void Take(const FINDREPLACEW& record);

    std::wstring findText_;
    TFindOptions options_ = 1u << frDown;
    HWND window_ = nullptr;
    // The record and buffers the open dialog works on.
    FINDREPLACEW record_{};
    wchar_t findBuffer_[256] = {};
    wchar_t replaceBuffer_[256] = {};
};

class TReplaceDialog : public TFindDialog {
    PLATFORM_CLASS(TReplaceDialog, TFindDialog)
public:
    explicit TReplaceDialog(TComponent* owner) : TFindDialog(owner) {}

    const std::wstring& ReplaceText() const { return replaceText_; }
    void SetReplaceText(const std::wstring& text);

protected:
    bool IsReplace() const override { return true; }
};

}  // namespace platform
