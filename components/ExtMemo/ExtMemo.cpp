#include "ExtMemo.h"

#include "MemoLayout.h"
#include "Publisher.h"

using namespace platform;

namespace components {

namespace {

// What the cell is measured by: a full-width character.
constexpr wchar_t fullWidthBox[] = L"\x25A1";

}  // namespace

const TClassInfo& TExtMemo::StaticClass()
{
    return DefineClass<TExtMemo>([](TPublisher<TExtMemo>& p) {
        p.Object("EditArea", &TExtMemo::EditArea)
            .Object("EditMarks", &TExtMemo::EditMarks)
            .Object("CaretMarker", &TExtMemo::CaretMarker)
            .Object("WordWrapMarker", &TExtMemo::WordWrapMarker);
    });
}

TExtMemo::TExtMemo(TComponent* owner) : TCustomExtRichEdit(owner) {}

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
    const int cell = CellHeightOf(markCanvas_.TextHeight(fullWidthBox));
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
    case WM_NCPAINT:
        // Keeps the rectangle's bottom with the client area after a resize.
        UpdateFormatRect();
        break;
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

}  // namespace components
