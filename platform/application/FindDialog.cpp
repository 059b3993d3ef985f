/*
 * Runs the system's modeless find and replace dialogs and brings the user's choices back to the
 * component. Execute opens the window and returns at once. The dialog then reports through a
 * registered message to its owner form, whose window procedure calls Notify; Take copies the texts
 * and options before an event runs. A shared list of open dialogs lets the message loop offer them
 * keys and lets Notify tell which are still open.
 */
#include "FindDialog.h"

#include "Application.h"
#include "CustomForm.h"
#include "OSError.h"
#include "Publisher.h"

#include <algorithm>
#include <dlgs.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr TIdent findOptionIdents[] = {
    {"frDown", frDown},         {"frMatchCase", frMatchCase}, {"frWholeWord", frWholeWord},
    {"frFindNext", frFindNext}, {"frReplace", frReplace},     {"frReplaceAll", frReplaceAll},
};

// The dialogs whose windows are open.
std::vector<TFindDialog*>& OpenDialogs()
{
    static std::vector<TFindDialog*> dialogs;
    return dialogs;
}

template <std::size_t N>
void CopyToBuffer(const std::wstring& text, wchar_t (&buffer)[N])
{
    // Longer text is cut to N - 1 characters to leave room for the null.
    const std::size_t count = std::min(text.size(), N - 1);
    text.copy(buffer, count);
    buffer[count] = L'\0';
}

}  // namespace

const TClassInfo& TFindDialog::StaticClass()
{
    return DefineClass<TFindDialog>([](TPublisher<TFindDialog>& p) {
        p.String("FindText", &TFindDialog::FindText, &TFindDialog::SetFindText)
            .Set("Options", &TFindDialog::Options, &TFindDialog::SetOptions, findOptionIdents)
            .Default(1u << frDown)
            .Event("OnFind", &TFindDialog::OnFind)
            .Event("OnReplace", &TFindDialog::OnReplace);
    });
}

TFindDialog::TFindDialog(TComponent* owner) : TComponent(owner) {}

// The open window uses the record and buffers inside this object, so it must go before they do.
TFindDialog::~TFindDialog() { CloseDialog(); }

void TFindDialog::SetFindText(const std::wstring& text)
{
    findText_ = text;
    if (window_ != nullptr)
        SetDlgItemTextW(window_, edt1, findText_.c_str());
}

void TFindDialog::Execute()
{
    // A second call reuses the open window: it takes the current text and the focus, with all the
    // text selected so that typing replaces it.
    if (window_ != nullptr) {
        SetDlgItemTextW(window_, edt1, findText_.c_str());
        SetActiveWindow(window_);
        SetFocus(GetDlgItem(window_, edt1));
        SendDlgItemMessageW(window_, edt1, EM_SETSEL, 0, -1);
        return;
    }
    // The notifications go to the owner window, which must be a form for them to reach Notify. An
    // owner that is not a form is replaced by the main form.
    auto* form = dynamic_cast<TCustomForm*>(Owner());
    if (form == nullptr)
        form = Application().MainForm();
    // The record and its buffers are members because the system goes on using them after this
    // method returns.
    record_ = {};
    record_.lStructSize = sizeof record_;
    record_.hwndOwner = form != nullptr ? form->Handle() : nullptr;
    // Carries this object through the system, for Notify to read back.
    record_.lCustData = reinterpret_cast<LPARAM>(this);
    CopyToBuffer(findText_, findBuffer_);
    record_.lpstrFindWhat = findBuffer_;
    // The length is wanted in bytes, not characters.
    record_.wFindWhatLen = sizeof findBuffer_;
    record_.Flags = (Has(frDown) ? FR_DOWN : 0) | (Has(frMatchCase) ? FR_MATCHCASE : 0) |
                    (Has(frWholeWord) ? FR_WHOLEWORD : 0);
    if (IsReplace()) {
        CopyToBuffer(replaceText_, replaceBuffer_);
        record_.lpstrReplaceWith = replaceBuffer_;
        record_.wReplaceWithLen = sizeof replaceBuffer_;
        window_ = ::ReplaceTextW(&record_);
    } else {
        window_ = ::FindTextW(&record_);
    }
    if (window_ == nullptr)
        RaiseLastOSError(IsReplace() ? "ReplaceTextW" : "FindTextW");
    // Listed only once the window exists, so a failed call leaves no entry.
    OpenDialogs().push_back(this);
}

void TFindDialog::CloseDialog()
{
    // Leaves the list first, so that notices sent while the window is destroyed are ignored.
    // Calling this with no window open does nothing.
    std::erase(OpenDialogs(), this);
    if (window_ != nullptr)
        DestroyWindow(std::exchange(window_, nullptr));
}

bool TFindDialog::TakeDialogMessage(MSG& msg)
{
    // IsDialogMessageW handles the message itself, giving the modeless window its Tab, Enter and
    // Escape keys. Returning at once also matters because that may close the dialog and change the
    // list being walked.
    for (TFindDialog* dialog : OpenDialogs())
        if (::IsDialogMessageW(dialog->window_, &msg))
            return true;
    return false;
}

UINT TFindDialog::NotifyMessage()
{
    static const UINT message = RegisterWindowMessageW(FINDMSGSTRINGW);
    return message;
}

void TFindDialog::Notify(LPARAM findReplace)
{
    const auto& record = *reinterpret_cast<const FINDREPLACEW*>(findReplace);
    auto* dialog = reinterpret_cast<TFindDialog*>(record.lCustData);
    // Only a dialog still in the open list is acted on.
    if (std::find(OpenDialogs().begin(), OpenDialogs().end(), dialog) == OpenDialogs().end())
        return;
    if ((record.Flags & FR_DIALOGTERM) != 0) {
        // The dialog closes its window itself.
        dialog->window_ = nullptr;
        // With the window and the entry gone, the next Execute opens a new window.
        std::erase(OpenDialogs(), dialog);
        return;
    }
    // Must come before the events, whose handlers read the texts and options from the dialog.
    dialog->Take(record);
    // Find Next goes to OnFind. Replace and Replace All share OnReplace, where the handler tells
    // them apart by Options.
    if (dialog->Has(frFindNext)) {
        if (dialog->OnFind)
            dialog->OnFind(dialog);
    } else if (dialog->OnReplace) {
        dialog->OnReplace(dialog);
    }
}

void TFindDialog::Take(const FINDREPLACEW& record)
{
    findText_ = findBuffer_;
    replaceText_ = replaceBuffer_;
    const DWORD flags = record.Flags;
    // Built afresh each time, so the action bit of an earlier notice does not linger. Find Next,
    // searching down with matching case, sets frDown, frMatchCase and frFindNext.
    options_ = ((flags & FR_DOWN) != 0 ? 1u << frDown : 0) | ((flags & FR_MATCHCASE) != 0 ? 1u << frMatchCase : 0) |
               ((flags & FR_WHOLEWORD) != 0 ? 1u << frWholeWord : 0) |
               ((flags & FR_FINDNEXT) != 0 ? 1u << frFindNext : 0) |
               ((flags & FR_REPLACE) != 0 ? 1u << frReplace : 0) |
               ((flags & FR_REPLACEALL) != 0 ? 1u << frReplaceAll : 0);
}

const TClassInfo& TReplaceDialog::StaticClass()
{
    return DefineClass<TReplaceDialog>([](TPublisher<TReplaceDialog>& p) {
        p.String("ReplaceText", &TReplaceDialog::ReplaceText, &TReplaceDialog::SetReplaceText);
    });
}

void TReplaceDialog::SetReplaceText(const std::wstring& text)
{
    replaceText_ = text;
    // An open dialog shows the new text at once; edt2 is the replacement field, as edt1 is the
    // search field.
    if (Handle() != nullptr)
        SetDlgItemTextW(Handle(), edt2, replaceText_.c_str());
}

}  // namespace platform
