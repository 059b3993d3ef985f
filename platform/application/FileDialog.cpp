/*
 * Runs the system's open or save dialog, or the function set to answer in its place, and keeps the
 * chosen name. Execute builds the system's record from the stored properties, and IsSave, which
 * the derived classes supply, picks the call and whether the file must exist.
 */
#include "FileDialog.h"

#include "Application.h"
#include "CustomForm.h"
#include "Publisher.h"

#include <commdlg.h>
#include <vector>

namespace platform {

namespace {

TFileDialogSeam& Seam()
{
    // One function shared by all file dialogs, created at first use.
    static TFileDialogSeam seam;
    return seam;
}

// "a|b|c|d" becomes "a\0b\0c\0d\0\0".
std::wstring FilterList(const std::wstring& filter)
{
    std::wstring list = filter;
    for (wchar_t& c : list)
        if (c == L'|')
            c = L'\0';
    // The system reads strings until it meets an empty one, so the last pattern needs its own null
    // and then one more.
    list += L'\0';
    list += L'\0';
    return list;
}

// The dialog's rule: a name whose last part has no extension gets the default one.
std::wstring WithDefaultExt(const std::wstring& name, const std::wstring& ext)
{
    // A dot counts only after the last slash: with "txt", "v1.2\notes" becomes "v1.2\notes.txt",
    // while "notes.log" stays as it is.
    const std::size_t slash = name.find_last_of(L"\\/");
    const std::size_t dot = name.rfind(L'.');
    if (ext.empty() || (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)))
        return name;
    return name + L"." + ext;
}

}  // namespace

const TClassInfo& TFileDialog::StaticClass()
{
    return DefineClass<TFileDialog>([](TPublisher<TFileDialog>& p) {
        p.String("DefaultExt", &TFileDialog::DefaultExt, &TFileDialog::SetDefaultExt)
            .String("FileName", &TFileDialog::FileName, &TFileDialog::SetFileName)
            .String("Filter", &TFileDialog::Filter, &TFileDialog::SetFilter)
            .String("Title", &TFileDialog::Title, &TFileDialog::SetTitle);
    });
}

TFileDialog::TFileDialog(TComponent* owner) : TComponent(owner) {}

void TFileDialog::SetSeam(TFileDialogSeam seam) { Seam() = std::move(seam); }

bool TFileDialog::Execute()
{
    if (Seam()) {
        const std::optional<std::wstring> answer = Seam()(*this);
        if (!answer)
            return false;
        // The system dialog is bypassed here, so its default extension rule is applied by hand.
        fileName_ = WithDefaultExt(*answer, defaultExt_);
        return true;
    }
    std::vector<wchar_t> buffer(32768, L'\0');
    // The old name is the dialog's starting value. It is cut to leave at least one of the buffer's
    // zeros as its end.
    fileName_.copy(buffer.data(), std::min(fileName_.size(), buffer.size() - 1));
    const std::wstring filter = FilterList(filter_);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    TCustomForm* form = Application().MainForm();
    // The active window comes first, so the dialog blocks the window the user is working in; the
    // main form is the fallback.
    ofn.hwndOwner = GetActiveWindow() != nullptr ? GetActiveWindow() : form != nullptr ? form->WindowHandle() : nullptr;
    ofn.lpstrFilter = filter_.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrTitle = title_.empty() ? nullptr : title_.c_str();
    ofn.lpstrDefExt = defaultExt_.empty() ? nullptr : defaultExt_.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    if (!IsSave())
        ofn.Flags |= OFN_FILEMUSTEXIST;
    const BOOL confirmed = IsSave() ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    // A cancel and a failed call both end here, with the old name kept.
    if (!confirmed)
        return false;
    fileName_ = buffer.data();
    return true;
}

const TClassInfo& TOpenDialog::StaticClass() { return DefineClass<TOpenDialog>(); }

const TClassInfo& TSaveDialog::StaticClass() { return DefineClass<TSaveDialog>(); }

}  // namespace platform
