/*
 * Reads and replaces the two fields of the flag word, each change leaving the other field's bits
 * alone except when it starts from a word of 0.
 */
#include "WrapFlags.h"

namespace components {

namespace {

// The mode bits are the set's members moved up by four bits.
constexpr int modeShift = 4;

TWrapFlags PunctuationBits(TPunctuationMode mode)
{
    switch (mode) {
    case wbfCustom: return wrapCustom;
    case wbfLevel1: return wrapLevel1;
    default: return wrapLevel2;
    }
}

}  // namespace

TPunctuationMode PunctuationModeOf(TWrapFlags flags)
{
    // 0x280, level 1 with custom, reads as level 1; 0x180 and 0x300 fall through to level 2.
    if ((flags & (wrapLevel1 | wrapLevel2)) == wrapLevel1)
        return wbfLevel1;
    if ((flags & wrapPunctuationBits) == wrapCustom)
        return wbfCustom;
    return wbfLevel2;
}

TWrapFlags WithPunctuationMode(TWrapFlags flags, TPunctuationMode mode)
{
    const TWrapFlags bits = PunctuationBits(mode);
    // Compares bits, not the mode read: 0 reads as level 2, yet setting level 2 turns it into
    // 0x100.
    if ((flags & wrapPunctuationBits) == bits)
        return flags;
    return (flags & ~wrapPunctuationBits) | bits;
}

TWordWrapModes WordWrapModesOf(TWrapFlags flags) { return (flags & wrapModeBits) >> modeShift; }

TWrapFlags WithWordWrapModes(TWrapFlags flags, TWordWrapModes modes)
{
    // wbfOverflow is member 2, so its set 4 becomes 0x40; the mask drops members beyond the three.
    const TWrapFlags bits = (modes << modeShift) & wrapModeBits;
    if ((flags & wrapModeBits) == bits)
        return flags;
    // Word wrap set on 0 gives 0x210. An empty set has already returned 0 above.
    if (flags == 0)
        flags = wrapCustom;
    return (flags & ~wrapModeBits) | bits;
}

}  // namespace components
