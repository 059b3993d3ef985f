/*
 * Wraps rich edit messages for punctuation, word wrap, input method colours and positions in typed
 * methods. The control's window holds the live settings, while imeColors_ and wordWrapOption_ hold
 * copies that outlast it. The property getters refresh those copies from the window, and
 * WindowCreated sends the stored wrap flags and colours to each new window.
 */
#include "CustomExtRichEdit.h"

#include "Publisher.h"

#include <cstring>
#include <richedit.h>
#include <vector>

using namespace platform;

namespace components {

namespace {

// The buffer in which the control reports a punctuation set.
constexpr UINT punctuationBuffer = 2048;

// The flag words under which the control reports its level sets: each level
// with all three mode bits.
constexpr TWrapFlags level1Reading = wrapLevel1 | wrapModeBits;
constexpr TWrapFlags level2Reading = wrapLevel2 | wrapModeBits;

// A request's answer of yes: its low byte.
bool Accepted(LRESULT result) { return (result & 0xFF) != 0; }

}  // namespace

const TClassInfo& TCustomExtRichEdit::StaticClass()
{
    return DefineClass<TCustomExtRichEdit>([](TPublisher<TCustomExtRichEdit>& p) {
        p.Object("ImeColors", &TCustomExtRichEdit::ImeColors)
            .Object("WordWrapOption", &TCustomExtRichEdit::WordWrapOption);
    });
}

TCustomExtRichEdit::TCustomExtRichEdit(TComponent* owner) : TRichEdit(owner) {}

TImeColors* TCustomExtRichEdit::ImeColors()
{
    // While loading, the stored colours are returned untouched, so that values just read are not
    // overwritten by the control's. If the control refuses the request, the earlier colours stay.
    if (!InState(csLoading)) {
        TImeColors::TRecords records{};
        if (Accepted(Send(EM_GETIMECOLOR, 0, reinterpret_cast<LPARAM>(records.data()))))
            imeColors_.FromRecords(records);
    }
    return &imeColors_;
}

TWordWrapOption* TCustomExtRichEdit::WordWrapOption()
{
    // Only the wrap flags are refreshed, and only from an existing window; asking for a property
    // thus does not depend on one. During loading and writing the stored flags count.
    if (HandleAllocated() && !InState(csLoading) && !InState(csWriting))
        wordWrapOption_.wrapFlags_ = GetWrapFlags();
    return &wordWrapOption_;
}

void TCustomExtRichEdit::SetImeColorArray(const TImeColors::TRecords& records)
{
    Send(EM_SETIMECOLOR, 0, reinterpret_cast<LPARAM>(records.data()));
}

bool TCustomExtRichEdit::SetPunctuation(int kind, const std::string& text)
{
    // A copy, because the record takes a pointer to writable characters.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    // The size includes the terminating null: a set of two characters is passed with size 3.
    PUNCTUATION record{static_cast<UINT>(buffer.size()), buffer.data()};
    return Accepted(Send(EM_SETPUNCTUATION, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(&record)));
}

std::string TCustomExtRichEdit::GetPunctuation(int kind)
{
    std::vector<char> buffer(punctuationBuffer, '\0');
    PUNCTUATION record{punctuationBuffer, buffer.data()};
    Send(EM_GETPUNCTUATION, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(&record));
    // The buffer starts out zeroed, so a request that writes nothing gives an empty string, and
    // strnlen stays inside the buffer even if no null was left.
    return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

void TCustomExtRichEdit::SetWrapFlags(TWrapFlags flags) { Send(EM_SETWORDWRAPMODE, flags); }

TWrapFlags TCustomExtRichEdit::GetWrapFlags() const { return static_cast<TWrapFlags>(Send(EM_GETWORDWRAPMODE)); }

RECT TCustomExtRichEdit::GetFormatRect() const
{
    RECT rect{};
    Send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

void TCustomExtRichEdit::SetFormatRect(const RECT& rect) { Send(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&rect)); }

int TCustomExtRichEdit::FirstVisibleLine() const { return static_cast<int>(Send(EM_GETFIRSTVISIBLELINE)); }

void TCustomExtRichEdit::SetDefaultCharSize(int twips)
{
    // The 60-byte record of the first rich edit version, which every
    // version takes; only the size is set.
    CHARFORMATA format{};
    // The control tells the versions of this record apart by its size, so it has to be set.
    format.cbSize = sizeof format;
    format.dwMask = CFM_SIZE;
    // A twip is a twentieth of a point: 10 points are 200.
    format.yHeight = twips;
    Send(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}

int TCustomExtRichEdit::CharFromPos(int x, int y) const
{
    // A rich edit takes a pointer to the point here, unlike a plain edit control, which takes the
    // coordinates packed into the parameter.
    POINTL point{x, y};
    return static_cast<int>(Send(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&point)));
}

POINT TCustomExtRichEdit::PosFromChar(int position) const
{
    POINTL point{};
    // The point to fill goes in the first parameter and the character index in the second; the
    // answer comes back through the point.
    Send(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), position);
    return {point.x, point.y};
}

int TCustomExtRichEdit::LineFromChar(int position) const
{
    return static_cast<int>(Send(EM_EXLINEFROMCHAR, 0, position));
}

int TCustomExtRichEdit::LineIndex(int line) const
{
    return static_cast<int>(Send(EM_LINEINDEX, static_cast<WPARAM>(line)));
}

void TCustomExtRichEdit::WindowCreated()
{
    TRichEdit::WindowCreated();
    // The modified flag is saved around the option change and put back, so that setting up the
    // window does not make the text count as edited.
    const bool modified = Modified();
    Send(EM_SETOPTIONS, ECOOP_OR, ECO_SELECTIONBAR);
    SetModified(modified);
    // Reading the level sets switches the wrap mode of the control, so both reads must come before
    // the stored flags are sent; in the other order the control would be left in the level 2
    // reading mode.
    ReadLevelSets(wbfLevel1, level1Reading);
    ReadLevelSets(wbfLevel2, level2Reading);
    SetWrapFlags(wordWrapOption_.wrapFlags_);
    imeColors_.SendImeColors();
}

void TCustomExtRichEdit::ReadLevelSets(TPunctuationMode mode, TWrapFlags flags)
{
    // The mode is switched first because GetPunctuation names only a kind, and the control answers
    // for the level now in force.
    SetWrapFlags(flags);
    // The table holds one run of punctuationKinds entries per mode, so mode m starts at
    // punctuationKinds * m. The control numbers its kinds from 1, the table from 0, hence the kind
    // + 1.
    for (int kind = 0; kind < punctuationKinds; ++kind)
        wordWrapOption_.puncTable_[static_cast<std::size_t>(punctuationKinds * mode + kind)] = GetPunctuation(kind + 1);
}

}  // namespace components
