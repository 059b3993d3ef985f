// TCustomExtRichEdit: the platform's rich edit control extended by what the
// Far-East versions of the control understand: the colours of the input
// method's composition string (ImeColors) and the word-wrap mode and
// punctuation sets that break lines (WordWrapOption); and typed wrappers of
// the control's position, line and formatting requests, through which the
// memo places its marks.
//
// Units: positions, lengths and line indexes are the control's own, as the
// platform's rich edit fixes them: UTF-16 units, a line end one unit (a CR).
// Text that is mixed with positions comes from TextRange in the same units.
#pragma once

#include "ImeColors.h"
#include "WordWrapOption.h"

#include "RichEdit.h"

#include <string>
#include <windows.h>

namespace components {

class TCustomExtRichEdit : public platform::TRichEdit {
    PLATFORM_CLASS(TCustomExtRichEdit, platform::TRichEdit)
public:
    explicit TCustomExtRichEdit(platform::TComponent* owner);

    // Reading takes the window's colours first (when it reports them),
    // unless a description is being loaded. Setting copies the given sets.
    TImeColors* ImeColors();
    void SetImeColors(const TImeColors* colors) { imeColors_.CopyFrom(colors); }
    // Reading takes the window's flag word first (0 from a window that
    // refuses the request), unless a description is being loaded or the
    // control is being written to one, or there is no window to ask.
    // Setting copies the given option.
    TWordWrapOption* WordWrapOption();
    void SetWordWrapOption(const TWordWrapOption* option) { wordWrapOption_.CopyFrom(option); }

    // The control's requests. Without a window none is delivered: each
    // answers 0, an empty text or an empty rectangle.
    void SetImeColorArray(const TImeColors::TRecords& records);
    // kind: 1 to 4 (TPunctuationKind + 1). True when the control took the set.
    bool SetPunctuation(int kind, const std::string& text);
    // The set as the control reports it; empty when it does not.
    std::string GetPunctuation(int kind);
    void SetWrapFlags(TWrapFlags flags);
    TWrapFlags GetWrapFlags() const;
    // The formatting rectangle, in client coordinates.
    RECT GetFormatRect() const;
    void SetFormatRect(const RECT& rect);
    int FirstVisibleLine() const;
    // The size of the control's default characters.
    void SetDefaultCharSize(int twips);
    // The position of the character nearest to a point of the client area.
    int CharFromPos(int x, int y) const;
    // The top-left corner of a position's character cell, in client coordinates.
    POINT PosFromChar(int position) const;
    int LineFromChar(int position) const;
    // The position of a line's first character; -1: the caret's line.
    int LineIndex(int line) const;

protected:
    // Turns on the selection bar (keeping the modified flag), reads the
    // control's level-1 and level-2 punctuation sets, and sends the flag
    // word and the composition colours.
    void WindowCreated() override;
    // The option as it stands, without asking the window.
    const TWordWrapOption& StoredWordWrapOption() const { return wordWrapOption_; }

private:
    // The control's own sets of a level, read under the flags given.
    void ReadLevelSets(TPunctuationMode mode, TWrapFlags flags);

    TImeColors imeColors_{this};
    TWordWrapOption wordWrapOption_{this};
};

}  // namespace components
