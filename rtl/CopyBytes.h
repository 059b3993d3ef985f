// Copies of byte runs that are mostly a few bytes long (names, identifiers,
// short strings): up to 16 bytes are moved in place with at most two loads
// and two stores, which costs a fraction of a call of memcpy; longer runs
// go to memcpy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rtl {

// The runs must not overlap; an empty run may have no address.
inline void CopyBytes(char* to, const char* from, std::size_t count)
{
    // Two copies of a word each, overlapping where the run is shorter than
    // two words: the first bytes and the last ones.
    auto copyEnds = [&]<typename Word>(Word) {
        Word first, last;
        std::memcpy(&first, from, sizeof(Word));
        std::memcpy(&last, from + count - sizeof(Word), sizeof(Word));
        std::memcpy(to, &first, sizeof(Word));
        std::memcpy(to + count - sizeof(Word), &last, sizeof(Word));
    };
    if (count >= 8 && count <= 16) {
        copyEnds(std::uint64_t{});
    } else if (count >= 4 && count < 8) {
        copyEnds(std::uint32_t{});
    } else if (count > 0 && count < 4) {
        to[0] = from[0];
        to[count / 2] = from[count / 2];
        to[count - 1] = from[count - 1];
    } else if (count > 16) {
        std::memcpy(to, from, count);
    }
}

}  // namespace rtl
