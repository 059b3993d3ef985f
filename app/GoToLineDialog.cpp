/*
 * Asks for a line number in a modal dialog whose template is built in memory, not read from a
 * resource. Execute builds the template and passes this object to DialogProc, which stores it with
 * the dialog window and hands the messages to Init and Confirm. Confirm alone changes line_, so
 * after a cancel it still holds the number given at the start.
 */
#include "GoToLineDialog.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A dialog template made in memory: the box, then its controls, each on a
// DWORD boundary, in dialog units.
class TDialogTemplate {
public:
    // Windows reads the fields strictly in this order. The count in controls has to equal the
    // number of Control calls that follow, and DS_SETFONT is what makes it expect a font size and
    // name after the title.
    TDialogTemplate(std::wstring_view title, short width, short height, WORD controls)
    {
        Put(DWORD{DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU});
        Put(DWORD{0});
        words_.push_back(controls);
        for (short value : {short{0}, short{0}, width, height})
            words_.push_back(static_cast<WORD>(value));
        words_.push_back(0);  // no menu
        words_.push_back(0);  // the standard dialog class
        Put(title);
        words_.push_back(9);
        Put(L"MS Shell Dlg");
    }

    void Control(WORD atom, DWORD style, RECT r, WORD id, std::wstring_view text)
    {
        // Two words make a DWORD, so an odd count needs one word of padding. The header for "Go to
        // line" takes 36 words and needs none; the first control, with its empty text, takes 13,
        // and the second is padded from 49 to 50.
        if (words_.size() % 2 != 0)
            words_.push_back(0);
        Put(DWORD{WS_CHILD | WS_VISIBLE} | style);
        Put(DWORD{0});
        // The template wants a width and height, not the far corner: {7, 19, 153, 32} is stored as
        // 7, 19, 146, 13.
        for (LONG value : {r.left, r.top, r.right - r.left, r.bottom - r.top})
            words_.push_back(static_cast<WORD>(value));
        words_.push_back(id);
        // Says that a class atom follows in place of a class name.
        words_.push_back(0xFFFF);
        words_.push_back(atom);
        Put(text);
        words_.push_back(0);  // no creation data
    }

    // Points into words_, so it holds until the next Control call or the end of this object.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Put(DWORD value)
    {
        words_.push_back(LOWORD(value));
        words_.push_back(HIWORD(value));
    }
    void Put(std::wstring_view text)
    {
        words_.insert(words_.end(), text.begin(), text.end());
        words_.push_back(0);
    }

    std::vector<WORD> words_;
};

constexpr WORD buttonAtom = 0x0080;
constexpr WORD editAtom = 0x0081;
constexpr WORD staticAtom = 0x0082;

}  // namespace

bool TGoToLineDialog::Execute(HWND owner)
{
    TDialogTemplate box(L"Go to line", 160, 62, 4);
    box.Control(staticAtom, SS_LEFT, {7, 7, 153, 17}, rangeLabel, L"");
    box.Control(editAtom, WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, {7, 19, 153, 32}, lineField, L"");
    box.Control(buttonAtom, WS_TABSTOP | BS_DEFPUSHBUTTON, {49, 40, 99, 54}, IDOK, L"OK");
    box.Control(buttonAtom, WS_TABSTOP | BS_PUSHBUTTON, {103, 40, 153, 54}, IDCANCEL, L"Cancel");
    // The call returns after the dialog has closed, so box and this outlive it. A dialog that
    // could not be made returns 0 or -1, which counts as not confirmed.
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), box.Get(), owner, &TGoToLineDialog::DialogProc,
                                   reinterpret_cast<LPARAM>(this)) == IDOK;
}

void TGoToLineDialog::Init(HWND dialog) const
{
    const std::wstring range = L"Line number (1 - " + std::to_wstring(lineCount_) + L"):";
    SetDlgItemTextW(dialog, rangeLabel, range.c_str());
    SetDlgItemInt(dialog, lineField, static_cast<UINT>(line_), FALSE);
    // Selects the whole number, so that typing replaces it.
    SendDlgItemMessageW(dialog, lineField, EM_SETSEL, 0, -1);
}

void TGoToLineDialog::Confirm(HWND dialog)
{
    BOOL read = FALSE;
    const UINT line = GetDlgItemInt(dialog, lineField, &read, FALSE);
    // An empty field or a number too large for a UINT leaves read FALSE.
    if (!read || line == 0) {
        MessageBeep(MB_OK);
        SetFocus(GetDlgItem(dialog, lineField));
        SendDlgItemMessageW(dialog, lineField, EM_SETSEL, 0, -1);
        return;
    }
    // Compared as unsigned, so that a number such as 3000000000 becomes the last line and not a
    // negative one.
    line_ = static_cast<int>(std::min<UINT>(line, static_cast<UINT>(lineCount_)));
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK TGoToLineDialog::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        // Only this message brings the object in lParam; WM_COMMAND fetches it from here.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<const TGoToLineDialog*>(lParam)->Init(dialog);
        SetFocus(GetDlgItem(dialog, lineField));
        // FALSE keeps the focus set above; TRUE would let Windows choose the control.
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            reinterpret_cast<TGoToLineDialog*>(GetWindowLongPtrW(dialog, DWLP_USER))->Confirm(dialog);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
