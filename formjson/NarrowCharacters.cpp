/*
 * Turns the bytes of a code page into UTF-8 by table look-up, and gives nothing once a character
 * fails to convert both ways. Exact makes a single pass: ASCII goes straight to the output, eight
 * bytes at a time where it can, and other characters go through the table, with Learn called for
 * an entry still Unknown. The table and the output buffer stay between calls.
 */
#include "NarrowCharacters.h"

#include "rtl/Utf8.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace formjson {
namespace {

constexpr std::uint64_t HighBits = 0x8080808080808080;

// The bytes are copied into a word because the pointer need not be aligned. The machine's byte
// order does not matter, as the mask tests the top bit of each byte.
bool EightAscii(const char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return (word & HighBits) == 0;
}

}  // namespace

std::optional<std::string_view> TNarrowCharacters::Exact(std::string_view bytes)
{
    // make_unique zeroes the entries, and zero is Unknown, so nothing counts as learned at first.
    if (!characters_)
        characters_ = std::make_unique<Character[]>(65536);
    // A byte gives at most three bytes of UTF-8; a character is copied as
    // six bytes whatever its size.
    char* const text = Room(3 * bytes.size() + sizeof(Character::utf8));
    char* out = text;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at < end) {
        if (end - at >= 8 && EightAscii(at)) {
            std::memcpy(out, at, 8);
            out += 8, at += 8;
            continue;
        }
        const auto first = static_cast<unsigned char>(*at);
        if (first < 0x80) {
            *out++ = *at++;
            continue;
        }
        const std::size_t length = codePage_.IsLeadByte(first) ? 2 : 1;
        if (length > static_cast<std::size_t>(end - at))
            return std::nullopt;
        // The bytes 0x82 0xA0 give index 0x82A0, and a single byte 0xE9 gives 0xE9.
        const unsigned index = length == 1 ? first : first << 8 | static_cast<unsigned char>(at[1]);
        Character& known = characters_[index];
        const Character& character = known.state == Character::Unknown ? Learn(known, {at, length}) : known;
        if (character.state != Character::GivenBack)
            return std::nullopt;
        std::memcpy(out, character.utf8, sizeof character.utf8);
        out += character.size;
        at += length;
    }
    return std::string_view(text, static_cast<std::size_t>(out - text));
}

const TNarrowCharacters::Character& TNarrowCharacters::Learn(Character& character, std::string_view bytes) const
{
    // Set first, so that each early return below leaves the failure in the table and the character
    // is not converted again.
    character.state = Character::NotGivenBack;
    const std::optional<std::u16string> units = codePage_.ToUtf16(bytes);
    if (!units || codePage_.FromUtf16(*units) != bytes)
        return character;
    const std::optional<std::string> utf8 = rtl::Utf16ToUtf8(*units);
    if (!utf8 || utf8->size() > sizeof character.utf8)
        return character;
    std::memcpy(character.utf8, utf8->data(), utf8->size());
    character.size = static_cast<std::uint8_t>(utf8->size());
    character.state = Character::GivenBack;
    return character;
}

char* TNarrowCharacters::Room(std::size_t size)
{
    // The old contents are dropped, which suits Exact: it asks for room once, before it writes.
    if (size > room_) {
        room_ = std::max(size, 2 * room_);
        text_ = std::make_unique_for_overwrite<char[]>(room_);
    }
    return text_.get();
}

}  // namespace formjson
