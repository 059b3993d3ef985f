#include "ExtMemo.h"

#include "MemoLayout.h"
#include "Publisher.h"

#include <richedit.h>

using namespace platform;

namespace components {

namespace {

// How much text the blank tail of a line is read in at a time.
constexpr int tailChunk = 256;

bool IsNavigationKey(WPARAM key) { return key >= VK_PRIOR && key <= VK_DOWN; }

// Sets a flag for its lifetime.
class TRaisedFlag {
public:
    explicit TRaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~TRaisedFlag() { flag_ = false; }
    TRaisedFlag(const TRaisedFlag&) = delete;
    TRaisedFlag& operator=(const TRaisedFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

const TClassInfo& TExtMemo::StaticClass()
{
    return DefineClass<TExtMemo>([](TPublisher<TExtMemo>& p) {
        p.Object("EditArea", &TExtMemo::EditArea)
            .Object("EditMarks", &TExtMemo::EditMarks)
            .Object("CaretMarker", &TExtMemo::CaretMarker)
            .Object("WordWrapMarker", &TExtMemo::WordWrapMarker)
            .Boolean("CanPaste", &TExtMemo::CanPaste);
    });
}

TExtMemo::TExtMemo(TComponent* owner) : TCustomExtRichEdit(owner) {}

void TExtMemo::PasteText() { Send(EM_PASTESPECIAL, CF_TEXT); }

void TExtMemo::SelectAllText()
{
    if (caretMarker_.Enabled())
        EraseCaretMarker();
    SelectAll();
}

bool TExtMemo::CanPaste() const { return (Send(EM_CANPASTE, CF_TEXT) & 0xFF) != 0; }

void TExtMemo::OptionsChanged() { Repaint(); }

void TExtMemo::MarkerColorChanged()
{
    caretMarkerShown_ = false;
    Repaint();
}

void TExtMemo::UpdateFontMetrics()
{
    if (!HasMarkCanvas())
        return;
    markCanvas_.Font().CopyFrom(Font());
    const int cell = CellHeightOf(markCanvas_.TextHeight(cellMeasure));
    SetDefaultCharSize(TwipsOf(cell, Font()->PixelsPerInch()));
    editArea_.SetCellHeight(cell);
    UpdateFormatRect();
}

void TExtMemo::UpdateFormatRect()
{
    if (!WordWrap() || !HasMarkCanvas())
        return;
    const TEditMargin& margin = *editArea_.Margin();
    const int cell = editArea_.CellHeight();
    const bool overflow = (WordWrapModesOf(StoredWordWrapOption().WrapFlags()) & (1u << wbfOverflow)) != 0;
    const RECT client = ClientRect();
    SetFormatRect({margin.Left(), margin.Top(),
                   FormatRectRight(editArea_.LineLength(), cell, margin.Left(), overflow),
                   client.bottom - margin.Bottom()});
}

void TExtMemo::WindowCreated()
{
    TCustomExtRichEdit::WindowCreated();
    markDC_.emplace(WindowHandle());
    markCanvas_.SetHandle(markDC_->Get());
    markCanvas_.Pen().SetMode(pmCopy);
    markCanvas_.Pen().SetWidth(1);
    markCanvas_.Font().CopyFrom(Font());
    const RECT format = GetFormatRect();
    const RECT client = ClientRect();
    editArea_.Margin()->TakeFromWindow(format.left, format.top, client.bottom - format.bottom);
    UpdateFontMetrics();
    // The control paints the text it is created with before the canvas is
    // there: one more paint brings the overlay.
    Invalidate();
}

void TExtMemo::WindowDestroying()
{
    markCanvas_.SetHandle(nullptr);
    markDC_.reset();
    TCustomExtRichEdit::WindowDestroying();
}

void TExtMemo::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case nfReflectedNotify:
        TCustomExtRichEdit::WndProc(message);
        if (reinterpret_cast<const NMHDR*>(message.LParam)->code == EN_SELCHANGE)
            SelectionChanged();
        return;
    case WM_PAINT:
        Paint(message);
        return;
    case WM_NCPAINT:
        // Keeps the rectangle's bottom with the client area after a resize.
        UpdateFormatRect();
        break;
    case WM_CHAR:
        // Backspace and Enter change the lines: the repaint that follows draws the marks.
        if (message.WParam != VK_BACK && message.WParam != VK_RETURN) {
            TypeCharacter(message);
            return;
        }
        break;
    case WM_LBUTTONDOWN:
        EraseCaretMarker();
        TCustomExtRichEdit::WndProc(message);
        DrawCaretMarker();
        return;
    case WM_LBUTTONDBLCLK:
        // The selection change that follows decides about the marker.
        EraseCaretMarker();
        break;
    case WM_KEYDOWN:
        KeyDown(message);
        return;
    case nfFontChanged:
        TCustomExtRichEdit::WndProc(message);
        if (!InState(csLoading))
            UpdateFontMetrics();
        return;
    default:
        break;
    }
    TCustomExtRichEdit::WndProc(message);
}

void TExtMemo::Paint(TMessage& message)
{
    if (painting_ || !HasMarkCanvas()) {
        TCustomExtRichEdit::WndProc(message);
        return;
    }
    const TRaisedFlag painting(painting_);
    // The area to paint, asked without erasing: erasing first paints the
    // frame, whose handler sets the formatting rectangle, and the control
    // may repaint at once for that (it does while a large text loads),
    // leaving nothing to paint here and no marks drawn.
    RECT update{};
    const bool updating = GetUpdateRect(WindowHandle(), &update, FALSE) != FALSE;
    TCustomExtRichEdit::WndProc(message);
    if (!updating)
        return;
    PaintMarks(CharFromPos(update.left, update.top), CharFromPos(update.right, update.bottom), false);
    DrawWordWrapMarker();
    DrawCaretMarker();
}

void TExtMemo::SelectionChanged()
{
    // The marks that the old selection hid, except inside the new one.
    if (prevSelEnd_ != prevSelStart_)
        PaintMarks(prevSelStart_, prevSelEnd_, false);
    DrawCaretMarker();
    prevSelStart_ = SelStart();
    prevSelEnd_ = prevSelStart_ + SelLength();
}

std::optional<int> TExtMemo::BlankTailEnd(int start, int length) const
{
    for (int chunk = start; chunk < length; chunk += tailChunk) {
        const std::wstring text = TextRange(chunk, chunk + tailChunk);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (IsLineEnd(text[i]))
                return chunk + static_cast<int>(i);
            if (!IsBlank(text[i]))
                return std::nullopt;
        }
    }
    return length;
}

// Typing before a blank tail moves its marks one position on: they are
// removed up to the line end (its mark included), and drawn again one
// position further once the character is in.
void TExtMemo::TypeCharacter(TMessage& message)
{
    const int start = SelStart();
    const std::optional<int> end = HasMarkCanvas() ? BlankTailEnd(start, TextLength()) : std::nullopt;
    if (!end) {
        TCustomExtRichEdit::WndProc(message);
        return;
    }
    PaintMarks(start, *end, true);
    TCustomExtRichEdit::WndProc(message);
    PaintMarks(start, *end + 1, false);
}

void TExtMemo::KeyDown(TMessage& message)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool selecting = shift && IsNavigationKey(message.WParam);
    if (selecting)
        EraseCaretMarker();
    TCustomExtRichEdit::WndProc(message);
    if (selecting || (message.WParam == VK_DELETE && !shift))
        DrawCaretMarker();
}

}  // namespace components
