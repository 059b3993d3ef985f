// TExtMemo: the editor pane. An extended rich edit control that owns the
// options of its marks, its two line markers and its text area, and draws
// them over the text that the control paints, on a canvas it keeps on its
// window's DC: marks that show line ends, tabs, spaces, full-width spaces,
// control characters and the end of the text, a line under the caret's line
// and a vertical line at the wrap column. They are removed by drawing them
// again in the background colour. The memo keeps them current around the
// control's painting, selection changes, typing, clicks and keys.
#pragma once

#include "CustomExtRichEdit.h"
#include "EditArea.h"
#include "EditMarks.h"
#include "MarkCharacters.h"
#include "Marker.h"

#include "Canvas.h"
#include "GdiObject.h"

#include <optional>

namespace components {

class TExtMemo : public TCustomExtRichEdit {
    PLATFORM_CLASS(TExtMemo, TCustomExtRichEdit)
public:
    explicit TExtMemo(platform::TComponent* owner);

    // The options; setting one copies the given object into the memo's own.
    TEditArea* EditArea() { return &editArea_; }
    void SetEditArea(const TEditArea* area) { editArea_.CopyFrom(area); }
    TEditMarks* EditMarks() { return &editMarks_; }
    void SetEditMarks(const TEditMarks* marks) { editMarks_.CopyFrom(marks); }
    TMarker* CaretMarker() { return &caretMarker_; }
    void SetCaretMarker(const TMarker* marker) { caretMarker_.CopyFrom(marker); }
    TMarker* WordWrapMarker() { return &wordWrapMarker_; }
    void SetWordWrapMarker(const TMarker* marker) { wordWrapMarker_.CopyFrom(marker); }

    // The clipboard's plain text in place of the selection; formatted
    // content is never pasted.
    void PasteText();
    // Selects the whole text, the caret-line marker removed first. The
    // selection ends at the text's length: selecting up to -1 would take in
    // the paragraph end the control keeps after the text.
    void SelectAllText();
    // Whether the clipboard holds text the control can paste.
    bool CanPaste() const;

    // The marks of the positions first to last, drawn, or removed (erase).
    // Marks inside the selection are left out. A range that reaches the end
    // of the text includes its mark. Drawing also clears the margins around
    // the formatting rectangle and draws the word-wrap marker.
    void PaintMarks(int first, int last, bool erase);
    // Follows the caret to its line and draws the line under it, when that
    // line is on the screen and nothing is selected.
    void DrawCaretMarker();
    // Removes the caret-line marker when it is on the screen.
    void EraseCaretMarker();
    // The vertical line at the wrap column.
    void DrawWordWrapMarker();

    // Measures the character cell in the memo's font, makes it the size of
    // the control's default characters and computes the formatting
    // rectangle. It needs the window's DC: without a window it does nothing
    // (the window's creation measures).
    void UpdateFontMetrics();
    // The formatting rectangle from the margins, the line length and the
    // cell, while lines wrap. Without a window it does nothing: the window's
    // creation computes it.
    void UpdateFormatRect();

    // Called by the options: one of them changed, and the memo repaints at
    // once; a marker's colour changed, and the caret-line marker counts as
    // no longer shown before the memo repaints.
    void OptionsChanged();
    void MarkerColorChanged();

    // Whether the caret-line marker is on the screen, and under which line.
    bool CaretMarkerShown() const { return caretMarkerShown_; }
    int CaretLine() const { return caretLine_; }
    // The canvas on the window's DC, which it has while the window exists.
    platform::TCanvas& MarkCanvas() { return markCanvas_; }

protected:
    // After the extended control's creation: the canvas takes a DC of the
    // window, the margins are taken from the control's formatting rectangle
    // and the font is measured.
    void WindowCreated() override;
    // The canvas lets go of the DC, which is released, before the platform
    // keeps the text and the window goes.
    void WindowDestroying() override;
    void WndProc(platform::TMessage& message) override;

private:
    // The overlay is drawn only while the window has given the canvas its DC.
    bool HasMarkCanvas() const { return markDC_.has_value(); }
    void Paint(platform::TMessage& message);
    void SelectionChanged();
    void TypeCharacter(platform::TMessage& message);
    void KeyDown(platform::TMessage& message);
    // The position of the line end (or the text end) after start, when only
    // blanks and control characters stand between them.
    std::optional<int> BlankTailEnd(int start, int length) const;

    // Drawing (ExtMemoPaint.cpp).
    TEditMark& MarkOptions(TMarkKind kind);
    bool AnyCharacterMarkEnabled();
    void PrepareMarkFont();
    void DrawMark(TMarkKind kind, wchar_t character, POINT cell, bool erase);
    void ClearMargins(const RECT& format);
    // The last line whose text shows in the formatting rectangle.
    int LastVisibleLine(const RECT& format) const;
    void DrawCaretLine(platform::TColor color, const RECT& format);

    TEditArea editArea_{this};
    TEditMarks editMarks_{this};
    TMarker caretMarker_{this};
    TMarker wordWrapMarker_{this};
    std::optional<platform::TClientDC> markDC_;
    platform::TCanvas markCanvas_;
    // The selection at the last selection change.
    int prevSelStart_ = 0;
    int prevSelEnd_ = 0;
    int caretLine_ = 0;
    bool caretMarkerShown_ = false;
    // A paint of the control's is under way.
    bool painting_ = false;
};

}  // namespace components
