// TExtMemo: the editor pane. An extended rich edit control that owns the
// options of its marks, its two line markers and its text area, and keeps a
// canvas on its window's DC on which it draws them.
#pragma once

#include "CustomExtRichEdit.h"
#include "EditArea.h"
#include "EditMarks.h"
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

    // Whether the caret-line marker is on the screen.
    bool CaretMarkerShown() const { return caretMarkerShown_; }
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
    bool HasMarkCanvas() const { return markDC_.has_value(); }

    TEditArea editArea_{this};
    TEditMarks editMarks_{this};
    TMarker caretMarker_{this};
    TMarker wordWrapMarker_{this};
    std::optional<platform::TClientDC> markDC_;
    platform::TCanvas markCanvas_;
    bool caretMarkerShown_ = false;
};

}  // namespace components
