// The bytes of a code page for UTF-8 text, for the JSON reader: each
// character beyond ASCII is converted into the code page and back once, at
// its first use, and kept; a text is then a look-up a character, and its
// runs of ASCII are copied as they are.
#pragma once

#include "rtl/CodePage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace formjson {

class TNarrowBytes {
public:
    explicit TNarrowBytes(const rtl::CodePage& codePage) : codePage_(codePage) {}

    // The code page's bytes of the UTF-8 text, where each character becomes
    // bytes that read back as that character; nothing where one does not (a
    // character beyond U+FFFF never does) or the text is not UTF-8. The
    // bytes last until the next call.
    std::optional<std::string_view> Exact(std::string_view utf8);

private:
    // A character of the code page is one byte or two.
    struct Character {
        enum : std::uint8_t { Unknown, ReadsBack, DoesNotReadBack } state;
        std::uint8_t size;
        char bytes[2];
    };

    const Character& Learn(Character& character, char16_t unit) const;
    char* Room(std::size_t size);

    const rtl::CodePage& codePage_;
    // Indexed by the character's UTF-16 unit.
    std::unique_ptr<Character[]> characters_;
    std::unique_ptr<char[]> bytes_;
    std::size_t room_ = 0;
};

}  // namespace formjson
