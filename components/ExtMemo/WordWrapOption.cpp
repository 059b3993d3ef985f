/*
 * Keeps the flag word and the punctuation table, and passes changes on to the owning control. Mode
 * setters build a new word and hand it to ChangeFlags, which stores and sends it if it differs.
 * Setting a punctuation set goes through the same path first, to reach the custom mode, and then
 * sends the text. CopyStep bypasses these checks and sends the custom sets and the word afresh.
 */
#include "WordWrapOption.h"

#include "CustomExtRichEdit.h"
#include "Publisher.h"

using namespace platform;

namespace components {

namespace {

const TIdent punctuationModeIdents[] = {{"wbfCustom", wbfCustom}, {"wbfLevel1", wbfLevel1}, {"wbfLevel2", wbfLevel2}};
const TIdent wordWrapModeIdents[] = {{"wbfWordWrap", wbfWordWrap}, {"wbfWordBreak", wbfWordBreak},
                                     {"wbfOverflow", wbfOverflow}};

// The custom mode with all three mode bits: what a copy sends the custom sets under.
constexpr TWrapFlags copyingFlags = wrapCustom | wrapModeBits;

using W = TWordWrapOption;

}  // namespace

const TClassInfo& TWordWrapOption::StaticClass()
{
    return DefineClass<W>([](TPublisher<W>& p) {
        p.Bytes("pcFollowing", &W::pcFollowing, &W::SetpcFollowing)
            .Bytes("pcLeading", &W::pcLeading, &W::SetpcLeading)
            .Bytes("pcOverflow", &W::pcOverflow, &W::SetpcOverflow)
            .Bytes("pcDelimiter", &W::pcDelimiter, &W::SetpcDelimiter)
            // The declared default would be wbfCustom, while a fresh option
            // reads wbfLevel2: a writer that left wbfCustom out would have it
            // read back as wbfLevel2. Every mode is stored.
            .Enum("PunctuationMode", &W::PunctuationMode, &W::SetPunctuationMode, punctuationModeIdents)
            .NoDefault()
            .Set("WordWrapMode", &W::WordWrapMode, &W::SetWordWrapMode, wordWrapModeIdents).Default(0);
    });
}

std::string TWordWrapOption::Punctuation(TPunctuationKind kind) const
{
    // Custom is mode 0, so its row starts at entry 0 and kind alone is the index, whatever the
    // current mode.
    if (owner_ != nullptr && owner_->InState(csWriting))
        return puncTable_[kind];
    // The level-2 delimiters are entry 4 * 2 + 3 = 11, the last of the table.
    return puncTable_[punctuationKinds * PunctuationMode() + kind];
}

void TWordWrapOption::SetPunctuation(TPunctuationKind kind, const std::string& text)
{
    // Comes before the comparison, so assigning the text that the custom entry already holds still
    // switches to the custom mode.
    SetPunctuationMode(wbfCustom);
    if (puncTable_[kind] == text)
        return;
    puncTable_[kind] = text;
    if (owner_ != nullptr)
        SendCustomEntry(kind);
}

// Needs an owner; both callers test for one first.
void TWordWrapOption::SendCustomEntry(TPunctuationKind kind)
{
    // The control counts kinds from 1, the table from 0. Emptying a refused entry keeps the table
    // from showing a set that the control did not take.
    if (!owner_->SetPunctuation(kind + 1, puncTable_[kind]))
        puncTable_[kind].clear();
}

// An unchanged mode yields the same word, which ChangeFlags then drops without sending.
void TWordWrapOption::SetPunctuationMode(TPunctuationMode mode) { ChangeFlags(WithPunctuationMode(wrapFlags_, mode)); }

void TWordWrapOption::SetWordWrapMode(TWordWrapModes modes) { ChangeFlags(WithWordWrapModes(wrapFlags_, modes)); }

void TWordWrapOption::ChangeFlags(TWrapFlags flags)
{
    if (flags == wrapFlags_)
        return;
    wrapFlags_ = flags;
    if (owner_ != nullptr)
        owner_->SetWrapFlags(flags);
}

bool TWordWrapOption::CopyStep(const TPersistent& source)
{
    const auto* option = dynamic_cast<const TWordWrapOption*>(&source);
    if (option == nullptr)
        return TPersistent::CopyStep(source);
    puncTable_ = option->puncTable_;
    wrapFlags_ = option->wrapFlags_;
    if (owner_ != nullptr) {
        // The custom sets go out under the custom mode, whatever mode was copied, and the copied
        // word must follow last to put the real mode in force. ChangeFlags would send nothing at
        // that point, as wrapFlags_ already holds the word.
        owner_->SetWrapFlags(copyingFlags);
        for (const TPunctuationKind kind :
             {components::pcFollowing, components::pcLeading, components::pcOverflow, components::pcDelimiter})
            SendCustomEntry(kind);
        owner_->SetWrapFlags(wrapFlags_);
    }
    return true;
}

}  // namespace components
