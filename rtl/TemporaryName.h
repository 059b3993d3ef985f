// The name of a temporary file that stands beside a file until it replaces
// it whole: a mark, the file's name, a suffix that keeps writers apart.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace rtl {

// A folder entry holds a name of 255 units on Windows, 255 bytes elsewhere
// (Wine's files too, where each UTF-16 unit becomes up to three bytes).
inline constexpr std::size_t folderEntryBytes = 255;

// The bytes a name takes in UTF-8: a byte name as it is.
template <class Char>
std::size_t EntryBytes(std::basic_string_view<Char> name)
{
    if constexpr (sizeof(Char) == 1) {
        return name.size();
    } else {
        std::size_t bytes = 0;
        for (const Char unit : name)
            bytes += unit < 0x80 ? 1 : unit < 0x800 || (unit >= 0xD800 && unit <= 0xDFFF) ? 2 : 3;
        return bytes;
    }
}

// A name too long for the mark and the suffix beside it is cut by as many
// units as they add, so that the temporary name takes no more room than the
// file's own (a file that can be made can be replaced), and never inside a
// character.
template <class Char>
std::basic_string<Char> TemporaryName(std::basic_string_view<Char> name, Char mark,
                                      std::basic_string_view<Char> suffix)
{
    std::size_t kept = name.size();
    if (EntryBytes(name) + 1 + suffix.size() > folderEntryBytes) {
        kept = kept > 1 + suffix.size() ? kept - 1 - suffix.size() : 0;
        // A UTF-8 continuation byte, or the low half of a surrogate pair.
        const auto inside = [](Char unit) {
            const auto u = static_cast<std::make_unsigned_t<Char>>(unit);
            if constexpr (sizeof(Char) == 1)
                return (u & 0xC0) == 0x80;
            else
                return u >= 0xDC00 && u <= 0xDFFF;
        };
        while (kept > 0 && inside(name[kept]))
            --kept;
    }
    std::basic_string<Char> temporary(1, mark);
    temporary.append(name.substr(0, kept));
    temporary.append(suffix);
    return temporary;
}

}  // namespace rtl
