// The word-wrap option of the extended rich edit control: the flag word of
// its word-wrap request (mode bits and punctuation mode) and the table of
// punctuation sets that break lines: the custom sets of the properties and
// the control's own level-1 and level-2 sets, which it reports each time its
// window is created.
#pragma once

#include "WrapFlags.h"

#include "Persistent.h"

#include <array>
#include <string>

namespace components {

class TCustomExtRichEdit;

// The kinds of punctuation set, in the order of the table's columns; the
// control numbers them from 1.
enum TPunctuationKind { pcFollowing, pcLeading, pcOverflow, pcDelimiter };
constexpr int punctuationKinds = 4;

// Entry 4 x mode + kind (TPunctuationMode, TPunctuationKind). The sets are
// byte strings of the control's code page (932 for the Japanese control).
using TPuncTbl = std::array<std::string, 12>;

class TWordWrapOption : public platform::TPersistent {
    PLATFORM_CLASS(TWordWrapOption, platform::TPersistent)
public:
    // owner: the control the settings are sent to, or nullptr for an option on its own.
    explicit TWordWrapOption(TCustomExtRichEdit* owner = nullptr) : owner_(owner) {}

    // A set reads the custom entry while the owning control is written to a
    // form stream, and the entry of the current mode otherwise. Setting one
    // switches to the custom mode and sends the set; a set that the control
    // refuses (or that finds no window) leaves the custom entry empty.
    std::string pcFollowing() const { return Punctuation(components::pcFollowing); }
    void SetpcFollowing(const std::string& text) { SetPunctuation(components::pcFollowing, text); }
    std::string pcLeading() const { return Punctuation(components::pcLeading); }
    void SetpcLeading(const std::string& text) { SetPunctuation(components::pcLeading, text); }
    std::string pcOverflow() const { return Punctuation(components::pcOverflow); }
    void SetpcOverflow(const std::string& text) { SetPunctuation(components::pcOverflow, text); }
    std::string pcDelimiter() const { return Punctuation(components::pcDelimiter); }
    void SetpcDelimiter(const std::string& text) { SetPunctuation(components::pcDelimiter, text); }

    TPunctuationMode PunctuationMode() const { return PunctuationModeOf(wrapFlags_); }
    void SetPunctuationMode(TPunctuationMode mode);
    TWordWrapModes WordWrapMode() const { return WordWrapModesOf(wrapFlags_); }
    void SetWordWrapMode(TWordWrapModes modes);

    TWrapFlags WrapFlags() const { return wrapFlags_; }
    const TPuncTbl& PuncTable() const { return puncTable_; }

protected:
    // Takes the whole table and the flag word; an owning control's window
    // then gets the custom sets (in the custom mode) and the flag word.
    bool CopyStep(const platform::TPersistent& source) override;

private:
    // The control keeps the fields in step with its window.
    friend class TCustomExtRichEdit;

    std::string Punctuation(TPunctuationKind kind) const;
    void SetPunctuation(TPunctuationKind kind, const std::string& text);
    void ChangeFlags(TWrapFlags flags);
    // Sends custom entry kind; the entry is emptied when the window refuses it.
    void SendCustomEntry(TPunctuationKind kind);

    TCustomExtRichEdit* owner_;
    TPuncTbl puncTable_;
    TWrapFlags wrapFlags_ = 0;
};

}  // namespace components
