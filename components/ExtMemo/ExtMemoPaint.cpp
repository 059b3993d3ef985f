// The memo's overlay: the marks of characters and of the end of the text,
// the caret-line marker and the word-wrap marker, drawn on the window's DC
// after the control has painted, and removed by drawing them again in the
// background colour.
#include "ExtMemo.h"

#include "MarkGlyphs.h"
#include "MemoLayout.h"

#include <algorithm>

using namespace platform;

namespace components {

namespace {

// Where a mark's glyph stands from the top-left corner of its character's cell.
POINT MarkOffset(TMarkKind kind)
{
    switch (kind) {
    case mkCrLf: return {2, 2};
    case mkSSp: return {1, 2};
    case mkTab: return {1, 1};
    case mkEot: return {2, 0};
    default: return {0, 1};  // mkCtrl, mkDSp
    }
}

// Hides the window's caret while the overlay is drawn over it.
class THiddenCaret {
public:
    explicit THiddenCaret(HWND window) : window_(window), hidden_(HideCaret(window) != FALSE) {}
    ~THiddenCaret()
    {
        if (hidden_)
            ShowCaret(window_);
    }
    THiddenCaret(const THiddenCaret&) = delete;
    THiddenCaret& operator=(const THiddenCaret&) = delete;

private:
    HWND window_;
    bool hidden_;
};

}  // namespace

TEditMark& TExtMemo::MarkOptions(TMarkKind kind)
{
    switch (kind) {
    case mkCrLf: return *editMarks_.CrLf();
    case mkCtrl: return *editMarks_.Ctrl();
    case mkDSp: return *editMarks_.DSp();
    case mkSSp: return *editMarks_.SSp();
    case mkTab: return *editMarks_.Tab();
    default: return *editMarks_.Eot();
    }
}

bool TExtMemo::AnyCharacterMarkEnabled()
{
    for (TMarkKind kind : {mkCrLf, mkCtrl, mkDSp, mkSSp, mkTab})
        if (MarkOptions(kind).Enabled())
            return true;
    return false;
}

// The memo's font two pixels smaller than a full-width character's cell;
// each mark gives it its own face.
void TExtMemo::PrepareMarkFont()
{
    TFont& font = markCanvas_.Font();
    font.CopyFrom(Font());
    font.SetHeight(markCanvas_.TextHeight(cellMeasure) - 2);
}

void TExtMemo::DrawMark(TMarkKind kind, wchar_t character, POINT cell, bool erase)
{
    const TEditMark& mark = MarkOptions(kind);
    const TMarkGlyph glyph = MarkGlyph(kind, character);
    TFont& font = markCanvas_.Font();
    font.SetName(glyph.face);
    font.SetCharset(glyph.symbol ? SYMBOL_CHARSET : Font()->Charset());
    const bool reversed = !erase && mark.Reversed();
    markCanvas_.Brush().SetStyle(bsSolid);
    markCanvas_.Brush().SetColor(reversed ? mark.Color() : Color());
    font.SetColor(erase || reversed ? Color() : mark.Color());
    const POINT offset = MarkOffset(kind);
    markCanvas_.TextOut(cell.x + offset.x, cell.y + offset.y, glyph.text);
}

void TExtMemo::PaintMarks(int first, int last, bool erase)
{
    if (!HasMarkCanvas())
        return;
    PrepareMarkFont();
    const RECT format = GetFormatRect();
    const int length = TextLength();
    const int selStart = SelStart();
    const int selEnd = selStart + SelLength();
    bool hasSel = selEnd > selStart;
    if (last >= length) {
        if (editMarks_.Eot()->Enabled() && (!hasSel || selEnd < length)) {
            const POINT cell = PosFromChar(length);
            if (cell.x < format.right)
                DrawMark(mkEot, 0, cell, erase);
        }
        last = length - 1;
    }
    if (last < 0 || !AnyCharacterMarkEnabled())
        return;
    // One character past the range: the LF of a CR LF pair.
    const std::wstring text = TextRange(first, last + 2);
    {
        const THiddenCaret hidden(WindowHandle());
        for (int i = first; i <= last; ++i) {
            if (hasSel && i >= selStart) {
                i = std::max(selEnd, first) - 1;
                hasSel = false;
                continue;
            }
            const auto index = static_cast<std::size_t>(i - first);
            const wchar_t character = text[index];
            const TMarkKind kind = MarkKindOf(character);
            if (kind == mkNone || !MarkOptions(kind).Enabled())
                continue;
            DrawMark(kind, character, PosFromChar(i), erase);
            if (character == L'\r' && index + 1 < text.size() && text[index + 1] == L'\n')
                ++i;
        }
    }
    if (!erase)
        ClearMargins(format);
}

void TExtMemo::ClearMargins(const RECT& format)
{
    const RECT client = ClientRect();
    const THiddenCaret hidden(WindowHandle());
    markCanvas_.Brush().SetStyle(bsSolid);
    markCanvas_.Brush().SetColor(Color());
    if (client.top < format.top)
        markCanvas_.FillRect({client.left, client.top, client.right, format.top});
    if (format.bottom < client.bottom)
        markCanvas_.FillRect({client.left, format.bottom, client.right, client.bottom});
    if (client.left < format.left)
        markCanvas_.FillRect({client.left, client.top, format.left, client.bottom});
    if (format.right < client.right)
        markCanvas_.FillRect({format.right, client.top, client.right, client.bottom});
    DrawWordWrapMarker();
}

int TExtMemo::LastVisibleLine(const RECT& format) const
{
    return LineFromChar(CharFromPos(format.left, format.bottom));
}

void TExtMemo::DrawCaretMarker()
{
    if (!HasMarkCanvas() || !caretMarker_.Enabled())
        return;
    if (SelLength() > 0) {
        caretMarkerShown_ = false;
        return;
    }
    if (GetFocus() == WindowHandle()) {
        int line = LineFromChar(LineIndex(-1));
        // A caret at the end of a soft-wrapped line stands at the end of the
        // upper screen line while its position already belongs to the next
        // line: the screen line wins.
        POINT caret{};
        if (GetCaretPos(&caret)) {
            const int screenLine = LineFromChar(CharFromPos(0, caret.y));
            if (screenLine == line - 1)
                line = screenLine;
        }
        if (line != caretLine_)
            EraseCaretMarker();
        caretLine_ = line;
    }
    const RECT format = GetFormatRect();
    caretMarkerShown_ = FirstVisibleLine() <= caretLine_ && LastVisibleLine(format) >= caretLine_;
    if (caretMarkerShown_) {
        const THiddenCaret hidden(WindowHandle());
        DrawCaretLine(caretMarker_.Color(), format);
    }
}

void TExtMemo::EraseCaretMarker()
{
    if (!HasMarkCanvas() || !caretMarkerShown_)
        return;
    caretMarkerShown_ = false;
    if (SelLength() > 0 || FirstVisibleLine() > caretLine_)
        return;
    const RECT format = GetFormatRect();
    if (LastVisibleLine(format) < caretLine_)
        return;
    const THiddenCaret hidden(WindowHandle());
    DrawCaretLine(Color(), format);
    // The erasing line crossed it.
    DrawWordWrapMarker();
}

void TExtMemo::DrawCaretLine(TColor color, const RECT& format)
{
    const int y = PosFromChar(LineIndex(caretLine_)).y + editArea_.CellHeight() - 1;
    markCanvas_.Pen().SetColor(color);
    markCanvas_.MoveTo(format.left, y);
    markCanvas_.LineTo(format.right, y);
}

void TExtMemo::DrawWordWrapMarker()
{
    if (!HasMarkCanvas() || !wordWrapMarker_.Enabled())
        return;
    markCanvas_.Pen().SetColor(wordWrapMarker_.Color());
    const int x = WordWrapMarkerX(editArea_.LineLength(), editArea_.CellHeight(), editArea_.Margin()->Left());
    const THiddenCaret hidden(WindowHandle());
    markCanvas_.MoveTo(x, 0);
    markCanvas_.LineTo(x, Height());
}

}  // namespace components
