// The flag word of the rich edit control's word-wrap request: three mode
// bits and the punctuation mode, and the rules by which the word-wrap option
// reads them and changes them.
#pragma once

#include <cstdint>

namespace components {

// Which punctuation sets the control breaks lines by; the value is also the
// mode's row in the punctuation table.
enum TPunctuationMode { wbfCustom, wbfLevel1, wbfLevel2 };
enum TWordWrapMode { wbfWordWrap, wbfWordBreak, wbfOverflow };
// A set of TWordWrapMode: member n is bit n.
using TWordWrapModes = unsigned;

using TWrapFlags = std::uint32_t;

constexpr TWrapFlags wrapWordWrap = 0x010;
constexpr TWrapFlags wrapWordBreak = 0x020;
constexpr TWrapFlags wrapOverflow = 0x040;
constexpr TWrapFlags wrapLevel1 = 0x080;
constexpr TWrapFlags wrapLevel2 = 0x100;
constexpr TWrapFlags wrapCustom = 0x200;
constexpr TWrapFlags wrapModeBits = wrapWordWrap | wrapWordBreak | wrapOverflow;
constexpr TWrapFlags wrapPunctuationBits = wrapLevel1 | wrapLevel2 | wrapCustom;

// Level 1 unless level 2 is set too, else custom when custom alone is set,
// else level 2: a word of 0 reads as level 2.
TPunctuationMode PunctuationModeOf(TWrapFlags flags);
// The word with the punctuation bits of mode, or the word itself when it
// already has exactly those.
TWrapFlags WithPunctuationMode(TWrapFlags flags, TPunctuationMode mode);

TWordWrapModes WordWrapModesOf(TWrapFlags flags);
// The word with the mode bits of modes, or the word itself when it already
// has exactly those. A word of 0 takes the custom punctuation mode first.
TWrapFlags WithWordWrapModes(TWrapFlags flags, TWordWrapModes modes);

}  // namespace components
