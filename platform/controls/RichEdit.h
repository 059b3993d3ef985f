// The system's rich edit control as a multi-line editor: its text as lines,
// the selection, the modified flag, undo and the clipboard, the control's
// font as the default character format, and change and selection events.
//
// The window is of the class "RichEdit20W" of riched20.dll, a Unicode window.
// Measured under Wine with code page 932: in every rich edit class positions
// count UTF-16 units, never bytes, while the ANSI classes ("RICHEDIT" of
// riched32.dll, "RichEdit20A") hand out their text as bytes of the code page,
// which would count a text and its positions differently; the Unicode window
// hands out the text in the units of its positions. That window also keeps
// every character the user types or pastes, so a character that the code
// page cannot hold is refused with a message when the text is saved instead
// of turning into "?" on the way in. The control holds each line end as one
// CR: positions (SelStart, SelLength, TextLength, TextRange, and the window's
// own line and character requests) count a line end as one unit, and so do
// the texts of TextRange and SelText. Text and Lines give line ends as CR LF,
// as files hold them; so do the window's WM_GETTEXT and WM_GETTEXTLENGTH,
// which code that mixes text with positions must therefore not use.
//
// Without a window (before it is created, and while it is re-created) the
// control keeps its text, selection and modified flag itself; the undo
// history belongs to the window and goes with it.
//
// A large text shows at once: the window takes a first piece of it, ending
// at a line end, and the rest in pieces from a timer, so that it paints,
// scrolls and answers between them (Wine's control takes about a second a
// megabyte). Meanwhile code sees the whole text: the reads take the part not
// yet in the window from the control, the writes and a selection beyond the
// part shown append the rest at once, and a window that goes away leaves the
// whole text to the next one. An edit of the user's (typing, deleting,
// cutting, pasting, undoing) appends the rest at once too and then goes
// through: the window is read-only to everything else until the text is all
// in, so the rest always goes after the end of the text as it was loaded.
// The appends record no undo, leave the modified flag, the selection and the
// first visible line as they were, and raise no events.
#pragma once

#include "Strings.h"
#include "WinControl.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TRichEdit : public TWinControl {
    PLATFORM_CLASS(TRichEdit, TWinControl)
public:
    explicit TRichEdit(TComponent* owner);

    // The text as lines. Replacing all of them (SetText, Assign, Clear,
    // LoadFromStream, LoadFromFile) starts afresh: no undo history, not
    // modified, the caret at the start. A line past the last reads empty.
    TStrings* Lines() const { return lines_.get(); }
    // Part of the text is still to go into the window.
    bool Loading() const { return loaded_ < pending_.size(); }
    void SetLines(TStrings* lines);
    std::wstring Text() const { return lines_->Text(); }
    void SetText(std::wstring_view text) { lines_->SetText(text); }

    // The number of positions: UTF-16 units, one for each line end.
    int TextLength() const;
    // The text from position first up to last, each line end a CR.
    std::wstring TextRange(int first, int last) const;

    int SelStart() const;
    // Puts the caret at a position, selecting nothing.
    void SetSelStart(int position);
    int SelLength() const;
    void SetSelLength(int length);
    std::wstring SelText() const { return TextRange(SelStart(), SelStart() + SelLength()); }
    // Replaces the selection as typing would: it can be undone.
    void SetSelText(std::wstring_view text);
    void SelectAll();
    void ClearSelection();

    bool Modified() const;
    void SetModified(bool modified);
    // Undo and the clipboard need the window; without one they do nothing.
    bool CanUndo() const;
    void Undo();
    void ClearUndo();
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // Only plain text, also from the clipboard.
    bool PlainText() const { return plainText_; }
    void SetPlainText(bool plainText);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle scrollBars);
    // Scroll bars vanish while there is nothing to scroll; otherwise they are disabled.
    bool HideScrollBars() const { return hideScrollBars_; }
    void SetHideScrollBars(bool hideScrollBars);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    // The Tab key types a tab rather than moving the focus.
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool wantTabs) { wantTabs_ = wantTabs; }
    // The Enter key starts a new line; without it, Ctrl+Enter does.
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool wantReturns);
    // The selection is hidden while the control has no focus.
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool hideSelection);

    // The text as the control holds it, each line end a CR (what the base
    // keeps while the window is re-created).
    std::wstring Caption() const override { return TextRange(0, TextLength()); }

    TNotifyEvent OnChange;
    TNotifyEvent OnSelectionChange;

protected:
    // Override these functions as required.
    // The text has changed: raises OnChange.
    virtual void Change();
    void CreateParams(TCreateParams& params) override;
    void WindowCreated() override;
    void WindowDestroying() override;
    void WndProc(TMessage& message) override;
    void TextChanged() override;
    // Not intended to be overridden.
    // The window's answer, or 0 without a window.
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;

private:
    friend class TRichEditStrings;
    // The whole text, each line end a CR, replaced quickly: no undo is
    // recorded while it loads, and none is left; a window that holds text
    // is replaced by a new one.
    void LoadText(std::wstring_view text);
    // The same without a window: the text, the caret at the start, not modified.
    void KeepText(std::wstring_view text);
    // Replaces the text from first to last, each line end a CR; it cannot be undone.
    void ReplaceRange(int first, int last, std::wstring_view text);
    void Select(int first, int last);
    // The positions that the window holds: all of them unless it is loading.
    int ShownLength() const;
    std::wstring_view PendingText() const { return std::wstring_view(pending_).substr(loaded_); }
    // The next piece of the text still to load, at most that many units, goes
    // in after the text.
    void AppendPiece(std::size_t limit);
    // The caret to the end of the text in the window.
    void SelectEnd();
    // The last line of the text in the window shows, where a piece appears.
    bool EndInView();
    void RedrawScrollBars() const;
    // The rest of the text goes in now.
    void FinishLoad();
    void EndLoad();
    // Wine's control in plain text mode pastes over the whole text: the
    // clipboard's text goes in place of the selection here instead, and a
    // clipboard without text changes nothing.
    void PastePlainText();
    void ApplyFont();
    void ApplyColor();
    // The message would change the text if the window took edits.
    bool IsEdit(const TMessage& message) const;
    // Keys that the control itself would get wrong: Enter without WantReturns
    // types nothing; Ctrl+Enter always starts a new line (Wine's control
    // ignores it once a dialog has asked it for its keys); pasting plain text.
    bool TakeKey(const TMessage& message);

    std::unique_ptr<TStrings> lines_;
    // Kept while there is no window; the text is in text_.
    int selStart_ = 0;
    int selLength_ = 0;
    bool modified_ = false;
    bool readOnly_ = false;
    bool plainText_ = false;
    TScrollStyle scrollBars_ = ssNone;
    bool hideScrollBars_ = true;
    bool wordWrap_ = true;
    bool wantTabs_ = false;
    bool wantReturns_ = true;
    bool hideSelection_ = true;
    // The text that a new window takes instead of the old one's.
    std::optional<std::wstring_view> replacement_;
    // The text that the window is loading, each line end a CR, how much of
    // it is in the window, and the most that the next piece may take.
    std::wstring pending_;
    std::size_t loaded_ = 0;
    std::size_t pieceLimit_ = 0;
};

}  // namespace platform
