// The characters of a code page's strings as UTF-8, for the JSON writer:
// each character beyond ASCII (a byte, or a lead byte with the byte after
// it) is converted through UTF-16 and back once, at its first use, and
// kept; a string is then a look-up a character, and its runs of ASCII are
// copied as they are.
#pragma once

#include "rtl/CodePage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace formjson {

class TNarrowCharacters {
public:
    explicit TNarrowCharacters(const rtl::CodePage& codePage) : codePage_(codePage) {}

    // The UTF-8 of the bytes, where each character reads in the code page
    // and gives back its own bytes; nothing where one does not. The text
    // lasts until the next call.
    std::optional<std::string_view> Exact(std::string_view bytes);

private:
    // A character of a double-byte code page is one or two UTF-16 units,
    // at most six bytes of UTF-8; a longer one counts as not given back.
    struct Character {
        enum : std::uint8_t { Unknown, GivenBack, NotGivenBack } state;
        std::uint8_t size;
        char utf8[6];
    };

    const Character& Learn(Character& character, std::string_view bytes) const;
    char* Room(std::size_t size);

    const rtl::CodePage& codePage_;
    // Indexed by a byte, or by a lead byte and its second byte as one
    // number; lead bytes are from 0x81, so the two never meet.
    std::unique_ptr<Character[]> characters_;
    std::unique_ptr<char[]> text_;
    std::size_t room_ = 0;
};

}  // namespace formjson
