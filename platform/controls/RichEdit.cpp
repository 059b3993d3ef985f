#include "RichEdit.h"

#include "ChangeProperty.h"
#include "Clipboard.h"
#include "OSError.h"
#include "Publisher.h"
#include "RichEditStrings.h"
#include "TextPiece.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <richedit.h>
#include <utility>

namespace platform {

namespace {

const TIdent scrollStyleIdents[] = {
    {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};

// The control's own limit is 32767 characters, beyond which the user can
// type nothing; forms are far larger.
constexpr LPARAM textLimit = 0x7FFFFFFE;
// The number of edits the control can undo unless told otherwise.
constexpr WPARAM undoLimit = 100;
// UTF-16 as the rich edit requests name it.
constexpr UINT utf16CodePage = 1200;
// A text longer than this loads in pieces: a first one of at most this many
// units at once, and the rest from the timer.
constexpr std::size_t largeText = 256 * 1024;
constexpr std::size_t firstPiece = 64 * 1024;
// The timer that appends the pieces: its messages come only when the window
// has nothing to paint and no input waits, unlike posted ones.
constexpr UINT_PTR loadTimer = 0x546C;

// The library stays loaded for the rest of the process: windows of its class
// may exist until the process ends.
void LoadRichEditLibrary()
{
    static HMODULE library = nullptr;
    if (library == nullptr && (library = LoadLibraryW(L"riched20.dll")) == nullptr)
        RaiseLastOSError("LoadLibraryW", L"riched20.dll");
}

// What EM_STREAMIN reads: the text, a block at a time.
struct TTextSource {
    std::wstring_view text;
    std::size_t delivered = 0;
};

DWORD CALLBACK ReadTextSource(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* written)
{
    auto& source = *reinterpret_cast<TTextSource*>(cookie);
    const std::size_t units =
        std::min(source.text.size() - source.delivered, static_cast<std::size_t>(size) / sizeof(wchar_t));
    std::memcpy(buffer, source.text.data() + source.delivered, units * sizeof(wchar_t));
    source.delivered += units;
    *written = static_cast<LONG>(units * sizeof(wchar_t));
    return 0;
}

// The font's character height (internal leading excluded) in twips, which
// is how the control sizes its characters.
LONG Twips(TFont& font)
{
    const TClientDC screen(nullptr);
    int pixels = -font.Height();
    if (pixels <= 0) {
        const TSelectObject selected(screen.Get(), font.Handle());
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen.Get(), &metrics);
        pixels = metrics.tmHeight - metrics.tmInternalLeading;
    }
    return MulDiv(pixels, 1440, GetDeviceCaps(screen.Get(), LOGPIXELSY));
}

}  // namespace

const TClassInfo& TRichEdit::StaticClass()
{
    return DefineClass<TRichEdit>([](TPublisher<TRichEdit>& p) {
        p.Boolean("HideScrollBars", &TRichEdit::HideScrollBars, &TRichEdit::SetHideScrollBars).Default(true)
            .Boolean("HideSelection", &TRichEdit::HideSelection, &TRichEdit::SetHideSelection).Default(true)
            .Object("Lines", &TRichEdit::Lines)
            .Boolean("PlainText", &TRichEdit::PlainText, &TRichEdit::SetPlainText).Default(false)
            .Boolean("ReadOnly", &TRichEdit::ReadOnly, &TRichEdit::SetReadOnly).Default(false)
            .Enum("ScrollBars", &TRichEdit::ScrollBars, &TRichEdit::SetScrollBars, scrollStyleIdents).Default(ssNone)
            .Boolean("WantReturns", &TRichEdit::WantReturns, &TRichEdit::SetWantReturns).Default(true)
            .Boolean("WantTabs", &TRichEdit::WantTabs, &TRichEdit::SetWantTabs).Default(false)
            .Boolean("WordWrap", &TRichEdit::WordWrap, &TRichEdit::SetWordWrap).Default(true)
            .Event("OnChange", &TRichEdit::OnChange)
            .Event("OnSelectionChange", &TRichEdit::OnSelectionChange)
            .Redeclared("TabStop").Default(true);
    });
}

TRichEdit::TRichEdit(TComponent* owner) : TWinControl(owner), lines_(std::make_unique<TRichEditStrings>(*this))
{
    // The font reaches the window as its default character format.
    useWindowFont_ = false;
    SetControlStyle(csClickEvents | csDoubleClicks);
    SetBounds(0, 0, 185, 89);
    SetTabStop(true);
}

void TRichEdit::SetLines(TStrings* lines)
{
    if (lines != nullptr)
        lines_->CopyFrom(lines);
}

LRESULT TRichEdit::Send(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return HandleAllocated() ? SendMessageW(WindowHandle(), msg, wParam, lParam) : 0;
}

int TRichEdit::ShownLength() const
{
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, utf16CodePage};
    return static_cast<int>(Send(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length)));
}

int TRichEdit::TextLength() const
{
    if (!HandleAllocated())
        return static_cast<int>(text_.size());
    return ShownLength() + static_cast<int>(PendingText().size());
}

std::wstring TRichEdit::TextRange(int first, int last) const
{
    const int length = TextLength();
    first = std::clamp(first, 0, length);
    last = std::clamp(last, first, length);
    if (!HandleAllocated())
        return text_.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first));
    const int shown = ShownLength();
    const int shownLast = std::min(last, shown);
    std::wstring text;
    if (first < shownLast) {
        text.resize(static_cast<std::size_t>(shownLast - first) + 1);
        TEXTRANGEW range{{first, shownLast}, text.data()};
        text.resize(static_cast<std::size_t>(Send(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
    }
    if (last > shown) {
        const int pendingFirst = std::max(first, shown) - shown;
        text += PendingText().substr(static_cast<std::size_t>(pendingFirst),
                                     static_cast<std::size_t>(last - shown - pendingFirst));
    }
    return text;
}

void TRichEdit::KeepText(std::wstring_view text)
{
    text_ = text;
    selStart_ = selLength_ = 0;
    modified_ = false;
}

void TRichEdit::LoadText(std::wstring_view text)
{
    if (!HandleAllocated()) {
        KeepText(text);
        return;
    }
    if (TextLength() > 0) {
        // Wine's control takes a time that grows with the square of the
        // number of lines to delete its text (minutes for a few megabytes),
        // and next to none to forget it with its window.
        replacement_ = text;
        RecreateWnd();
        Change();
        return;
    }
    // Recording undo makes a large text load many times slower.
    Send(EM_SETUNDOLIMIT, 0);
    const std::size_t first = text.size() > largeText ? PieceLength(text, firstPiece) : text.size();
    TTextSource source{text.substr(0, first)};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, ReadTextSource};
    Send(EM_STREAMIN, SF_TEXT | SF_UNICODE, reinterpret_cast<LPARAM>(&stream));
    Send(EM_SETMODIFY, FALSE);
    Select(0, 0);
    if (first == text.size()) {
        Send(EM_SETUNDOLIMIT, undoLimit);
        return;
    }
    pending_ = text;
    loaded_ = first;
    pieceLimit_ = firstPiece;
    Send(EM_SETREADONLY, TRUE);
    SetTimer(WindowHandle(), loadTimer, USER_TIMER_MINIMUM, nullptr);
}

void TRichEdit::AppendPiece(std::size_t limit)
{
    const auto start = std::chrono::steady_clock::now();
    const std::wstring piece(PendingText().substr(0, PieceLength(PendingText(), limit)));
    const LRESULT events = Send(EM_SETEVENTMASK, 0, 0);
    const LRESULT modified = Send(EM_GETMODIFY);
    CHARRANGE selection{};
    Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    const LRESULT firstLine = Send(EM_GETFIRSTVISIBLELINE);
    const bool endInView = EndInView();
    // While the window does not draw, Wine's control neither scrolls to the
    // caret nor repaints when the selection moves to the end and back; each
    // of those costs it a walk through the whole text, which made an append
    // cost more the longer the text already was (over a second a piece at
    // 10 MB).
    // Turning drawing off validates the window: what waited to be painted
    // waits again afterwards.
    RECT waiting{};
    const bool painting = GetUpdateRect(WindowHandle(), &waiting, FALSE) != FALSE;
    Send(WM_SETREDRAW, FALSE);
    SelectEnd();
    Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(piece.c_str()));
    Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    if (const LRESULT scrolled = Send(EM_GETFIRSTVISIBLELINE) - firstLine; scrolled != 0)
        Send(EM_LINESCROLL, 0, -scrolled);
    Send(WM_SETREDRAW, TRUE);
    RedrawScrollBars();
    if (endInView)
        Invalidate();
    else if (painting)
        InvalidateRect(WindowHandle(), &waiting, TRUE);
    Send(EM_SETMODIFY, modified != 0);
    Send(EM_SETEVENTMASK, 0, events);
    loaded_ += piece.size();
    pieceLimit_ =
        NextPieceLimit(piece.size(), std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!Loading())
        EndLoad();
}

void TRichEdit::SelectEnd()
{
    // Wine's control puts the caret at the end for a start of -1 without
    // looking the position up; where it does not, the end is selected by
    // its position.
    Send(EM_SETSEL, static_cast<WPARAM>(-1), -1);
    const int end = ShownLength();
    if (SelStart() != end || SelLength() != 0) {
        CHARRANGE range{end, end};
        Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    }
}

bool TRichEdit::EndInView()
{
    const std::wstring_view shown = std::wstring_view(pending_).substr(0, loaded_);
    const std::size_t lineEnd = shown.rfind(L'\r');
    const int lastLine = lineEnd == std::wstring_view::npos ? 0 : static_cast<int>(lineEnd + 1);
    const RECT client = ClientRect();
    POINTL corner{client.right - 1, client.bottom - 1};
    return Send(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&corner)) >= lastLine;
}

void TRichEdit::RedrawScrollBars() const
{
    // Setting the position alone draws the bar again and changes nothing else.
    for (const int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        if (GetScrollInfo(WindowHandle(), bar, &info))
            SetScrollInfo(WindowHandle(), bar, &info, TRUE);
    }
}

void TRichEdit::FinishLoad()
{
    if (HandleAllocated() && Loading())
        AppendPiece(PendingText().size());
}

void TRichEdit::EndLoad()
{
    KillTimer(WindowHandle(), loadTimer);
    pending_ = {};
    loaded_ = 0;
    Send(EM_SETREADONLY, readOnly_);
    Send(EM_SETUNDOLIMIT, undoLimit);
}

void TRichEdit::ReplaceRange(int first, int last, std::wstring_view text)
{
    FinishLoad();
    if (!HandleAllocated()) {
        const int length = TextLength();
        first = std::clamp(first, 0, length);
        last = std::clamp(last, first, length);
        text_.replace(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first), text);
        modified_ = true;
        Select(selStart_, selStart_ + selLength_);
        return;
    }
    Select(first, last);
    const std::wstring replacement(text);
    Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(replacement.c_str()));
    // An edit that cannot be undone leaves the earlier ones pointing at the wrong places.
    Send(EM_EMPTYUNDOBUFFER);
}

int TRichEdit::SelStart() const
{
    if (!HandleAllocated())
        return selStart_;
    CHARRANGE range{};
    Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range.cpMin;
}

int TRichEdit::SelLength() const
{
    if (!HandleAllocated())
        return selLength_;
    CHARRANGE range{};
    Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range.cpMax - range.cpMin;
}

void TRichEdit::Select(int first, int last)
{
    if (!HandleAllocated()) {
        const int length = TextLength();
        selStart_ = std::clamp(first, 0, length);
        selLength_ = std::clamp(last, selStart_, length) - selStart_;
        return;
    }
    if (Loading() && std::max(first, last) > ShownLength())
        FinishLoad();
    CHARRANGE range{first, last};
    Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void TRichEdit::SetSelStart(int position) { Select(position, position); }

void TRichEdit::SetSelLength(int length) { Select(SelStart(), SelStart() + length); }

void TRichEdit::SetSelText(std::wstring_view text)
{
    const std::wstring replacement = WithLineEnds(text, L"\r");
    FinishLoad();
    if (HandleAllocated()) {
        Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement.c_str()));
        return;
    }
    const int start = selStart_;
    ReplaceRange(start, start + selLength_, replacement);
    const int end = start + static_cast<int>(replacement.size());
    Select(end, end);
}

void TRichEdit::SelectAll() { Select(0, TextLength()); }

void TRichEdit::ClearSelection() { SetSelText({}); }

bool TRichEdit::Modified() const { return HandleAllocated() ? Send(EM_GETMODIFY) != 0 : modified_; }

void TRichEdit::SetModified(bool modified)
{
    if (HandleAllocated())
        Send(EM_SETMODIFY, modified);
    else
        modified_ = modified;
}

bool TRichEdit::CanUndo() const { return Send(EM_CANUNDO) != 0; }

void TRichEdit::Undo() { Send(EM_UNDO); }

void TRichEdit::ClearUndo() { Send(EM_EMPTYUNDOBUFFER); }

void TRichEdit::CutToClipboard()
{
    FinishLoad();
    Send(WM_CUT);
}

void TRichEdit::CopyToClipboard() { Send(WM_COPY); }

void TRichEdit::PasteFromClipboard()
{
    FinishLoad();
    Send(WM_PASTE);
}

void TRichEdit::SetReadOnly(bool readOnly)
{
    if (ChangeProperty(readOnly_, readOnly) && !Loading())
        Send(EM_SETREADONLY, readOnly);
}

void TRichEdit::SetPlainText(bool plainText)
{
    // The control changes its text mode only while it is empty: a new window takes it.
    if (ChangeProperty(plainText_, plainText))
        RecreateWnd();
}

void TRichEdit::SetScrollBars(TScrollStyle scrollBars)
{
    if (ChangeProperty(scrollBars_, scrollBars))
        RecreateWnd();
}

void TRichEdit::SetHideScrollBars(bool hideScrollBars)
{
    if (ChangeProperty(hideScrollBars_, hideScrollBars))
        RecreateWnd();
}

void TRichEdit::SetWordWrap(bool wordWrap)
{
    if (ChangeProperty(wordWrap_, wordWrap))
        Send(EM_SETTARGETDEVICE, 0, wordWrap ? 0 : 1);
}

void TRichEdit::SetWantReturns(bool wantReturns)
{
    if (ChangeProperty(wantReturns_, wantReturns))
        RecreateWnd();
}

void TRichEdit::SetHideSelection(bool hideSelection)
{
    if (ChangeProperty(hideSelection_, hideSelection))
        RecreateWnd();
}

void TRichEdit::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    LoadRichEditLibrary();
    params.baseClass = RICHEDIT_CLASSW;
    // The text goes in after the window is made, the quick way.
    params.caption.clear();
    constexpr DWORD scrollBarStyles[] = {0, WS_HSCROLL, WS_VSCROLL, WS_HSCROLL | WS_VSCROLL};
    // Whether lines wrap is the target device's business (WordWrap), not the style's.
    params.style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | scrollBarStyles[scrollBars_];
    if (!hideScrollBars_)
        params.style |= ES_DISABLENOSCROLL;
    if (!hideSelection_)
        params.style |= ES_NOHIDESEL;
    if (readOnly_)
        params.style |= ES_READONLY;
    if (wantReturns_)
        params.style |= ES_WANTRETURN;
    params.exStyle |= WS_EX_CLIENTEDGE;
}

void TRichEdit::WindowCreated()
{
    TWinControl::WindowCreated();
    Send(EM_SETTEXTMODE, plainText_ ? TM_PLAINTEXT : TM_RICHTEXT);
    Send(EM_EXLIMITTEXT, 0, textLimit);
    Send(EM_SETTARGETDEVICE, 0, wordWrap_ ? 0 : 1);
    ApplyFont();
    ApplyColor();
    LoadText(std::exchange(text_, {}));
    Select(selStart_, selStart_ + selLength_);
    SetModified(modified_);
    Send(EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
}

void TRichEdit::WindowDestroying()
{
    selStart_ = SelStart();
    selLength_ = SelLength();
    modified_ = Modified();
    // The base keeps the text, as Caption gives it, the part still to load included.
    TWinControl::WindowDestroying();
    if (Loading())
        EndLoad();
    if (replacement_)
        KeepText(*std::exchange(replacement_, std::nullopt));
}

void TRichEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TRichEdit::TextChanged() { SetText(std::exchange(text_, {})); }

void TRichEdit::ApplyFont()
{
    if (!HandleAllocated())
        return;
    TFont& font = *Font();
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    format.dwMask =
        CFM_FACE | CFM_SIZE | CFM_CHARSET | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    lstrcpynW(format.szFaceName, font.Name().c_str(), LF_FACESIZE);
    format.yHeight = Twips(font);
    format.bCharSet = static_cast<BYTE>(font.Charset());
    format.bPitchAndFamily =
        font.Pitch() == fpFixed ? FIXED_PITCH : font.Pitch() == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    format.crTextColor = ColorToRGB(font.Color());
    const TFontStyles style = font.Style();
    format.dwEffects = ((style & fsBold) != 0 ? CFE_BOLD : 0) | ((style & fsItalic) != 0 ? CFE_ITALIC : 0) |
                       ((style & fsUnderline) != 0 ? CFE_UNDERLINE : 0) |
                       ((style & fsStrikeOut) != 0 ? CFE_STRIKEOUT : 0);
    // A new format for the whole text is no edit of the user's.
    const LRESULT modified = Send(EM_GETMODIFY);
    Send(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    Send(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    Send(EM_SETMODIFY, modified != 0);
}

void TRichEdit::PastePlainText()
{
    // Nothing to paste (an empty clipboard, or a picture only) leaves the selection.
    if (!readOnly_ && ClipboardHasText())
        SetSelText(ClipboardText(WindowHandle()));
}

void TRichEdit::ApplyColor() { Send(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color()))); }

bool TRichEdit::TakeKey(const TMessage& message)
{
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (message.Msg == WM_KEYDOWN && message.WParam == VK_RETURN && control) {
        if (!readOnly_)
            SetSelText(L"\r");
        return true;
    }
    if (plainText_ && message.Msg == WM_KEYDOWN &&
        ((message.WParam == 'V' && control) || (message.WParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0))) {
        PastePlainText();
        return true;
    }
    return !wantReturns_ && ((message.Msg == WM_KEYDOWN && message.WParam == VK_RETURN) ||
                             (message.Msg == WM_CHAR && message.WParam == L'\r'));
}

bool TRichEdit::IsEdit(const TMessage& message) const
{
    const bool control = GetKeyState(VK_CONTROL) < 0;
    switch (message.Msg) {
    case WM_CHAR:
        // Control characters other than these do not go into the text.
        return message.WParam >= L' ' || message.WParam == L'\b' || message.WParam == L'\r' ||
               (message.WParam == L'\t' && wantTabs_);
    case WM_KEYDOWN:
        switch (message.WParam) {
        case VK_BACK:
        case VK_DELETE:
        case VK_RETURN:
            return true;
        case VK_TAB:
            return wantTabs_ && !control;
        case VK_INSERT:
            return GetKeyState(VK_SHIFT) < 0;
        case 'V':
        case 'X':
        case 'Y':
        case 'Z':
            return control;
        default:
            return false;
        }
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_CHAR:
    case WM_CUT:
    case WM_PASTE:
    case EM_PASTESPECIAL:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REDO:
        return true;
    default:
        return false;
    }
}

void TRichEdit::WndProc(TMessage& message)
{
    // The rest of the text goes in before the user's edit, which then goes
    // where it was meant to go.
    if (Loading() && IsEdit(message))
        FinishLoad();
    switch (message.Msg) {
    case nfReflectedCommand:
        if (HIWORD(message.WParam) != EN_CHANGE)
            return;
        // Every change is an edit; Wine's control does not mark a cut as one.
        Send(EM_SETMODIFY, TRUE);
        Change();
        return;
    case nfReflectedNotify:
        if (reinterpret_cast<const NMHDR*>(message.LParam)->code == EN_SELCHANGE && OnSelectionChange)
            OnSelectionChange(this);
        return;
    case WM_GETDLGCODE:
        TWinControl::WndProc(message);
        message.Result = wantTabs_ ? message.Result | DLGC_WANTTAB : message.Result & ~DLGC_WANTTAB;
        if (!wantReturns_)
            message.Result &= ~DLGC_WANTALLKEYS;
        return;
    case WM_KEYDOWN:
    case WM_CHAR:
        if (TakeKey(message))
            return;
        break;
    case WM_PASTE:
    case EM_PASTESPECIAL:
        if (plainText_) {
            PastePlainText();
            return;
        }
        break;
    case WM_TIMER:
        if (message.WParam != loadTimer)
            break;
        if (Loading())
            AppendPiece(pieceLimit_);
        return;
    case nfFontChanged:
        ApplyFont();
        break;
    case nfColorChanged:
        ApplyColor();
        break;
    case nfSysColorChange:
        ApplyFont();
        ApplyColor();
        break;
    default:
        break;
    }
    TWinControl::WndProc(message);
}

}  // namespace platform
