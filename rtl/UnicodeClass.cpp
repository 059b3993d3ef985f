/*
 * Classifies a code point by binary search in a sorted table of ranges.
 */
#include "UnicodeClass.h"

#include <algorithm>
#include <iterator>

namespace rtl {
namespace {

// Both ends belong to the range.
struct TClassRange {
    char32_t first;
    char32_t last;
    TUnicodeClass kind;
};

// Sorted, and apart from each other.
constexpr TClassRange Ranges[] = {
#include "UnicodeLetters.inc"
};

}  // namespace

TUnicodeClass UnicodeClassOf(char32_t code)
{
    // Finds the first range starting beyond the code; the one before it is the only range that can
    // hold it.
    const auto after = std::upper_bound(std::begin(Ranges), std::end(Ranges), code,
                                        [](char32_t c, const TClassRange& range) { return c < range.first; });
    if (after == std::begin(Ranges))
        return TUnicodeClass::Other;
    const TClassRange& range = *std::prev(after);
    // A code in the gap between two ranges is Other.
    return code <= range.last ? range.kind : TUnicodeClass::Other;
}

}  // namespace rtl
