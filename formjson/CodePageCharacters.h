// The characters of a code page as UTF-8 and back, for the JSON writer and
// reader: each character beyond ASCII (a byte, or a lead byte with the byte
// after it; a UTF-16 unit the other way) is converted both ways once, at its
// first use, and kept; a string is then a look-up a character, and its runs
// of ASCII are copied as they are.
#pragma once

#include "rtl/CodePage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace formjson {

class TCodePageCharacters {
public:
    explicit TCodePageCharacters(const rtl::CodePage& codePage) : codePage_(codePage) {}

    // The UTF-8 of the code page's bytes, where each character reads in the
    // code page and gives back its own bytes; nothing where one does not.
    // The text lasts until the next call.
    std::optional<std::string_view> Utf8Of(std::string_view bytes);
    // The code page's bytes of UTF-8 text, where each character becomes
    // bytes that read back as that character; nothing where one does not (a
    // character beyond U+FFFF never does) or the text is not UTF-8. The
    // bytes last until the next call.
    std::optional<std::string_view> BytesOf(std::string_view utf8);

private:
    // What a character is on the other side: a double-byte code page's
    // character is one or two UTF-16 units, at most six bytes of UTF-8, and
    // a UTF-16 unit is at most two bytes of the code page; a longer one
    // counts as not given back.
    struct Character {
        enum : std::uint8_t { Unknown, GivenBack, NotGivenBack } state;
        std::uint8_t size;
        char text[6];
    };
    // A table of the 65,536 characters, in blocks of 256 made when the first
    // character of the block is learnt: a small document touches a block or
    // two, not half a megabyte. Until then a block reads as all unknown.
    class Table {
    public:
        Table();
        const Character& operator[](unsigned index) const { return blocks_[index >> 8][index & 0xFF]; }
        // The place of the character at index, to learn it.
        Character& Place(unsigned index);

    private:
        // Every block reads as this one until a character of it is learnt.
        static const Character unknowns_[256];
        std::array<const Character*, 256> blocks_;
        std::array<std::unique_ptr<Character[]>, 256> made_;
    };

    // Each fills in the character at its place and gives it back.
    const Character& LearnUtf8(Character& character, std::string_view bytes) const;
    const Character& LearnBytes(Character& character, char16_t unit) const;
    // Room for size bytes of a result.
    char* Room(std::size_t size);

    const rtl::CodePage& codePage_;
    // Indexed by a byte, or by a lead byte and its second byte as one
    // number (lead bytes are from 0x81, so the two never meet).
    Table utf8Of_;
    // Indexed by the UTF-16 unit.
    Table bytesOf_;
    std::string result_;
};

}  // namespace formjson
