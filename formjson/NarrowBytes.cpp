/*
 * Turns UTF-8 into the bytes of a code page, or gives nothing unless each character beyond ASCII
 * reads back as itself. Exact looks such characters up in a table that Learn fills as they first
 * appear, so each is converted once per object. The result views a buffer the next call
 * overwrites.
 */
#include "NarrowBytes.h"

#include "rtl/Utf8.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace formjson {
namespace {

constexpr std::uint64_t HighBits = 0x8080808080808080;

// Needs eight readable bytes; a set high bit marks a byte beyond ASCII.
bool EightAscii(const char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return (word & HighBits) == 0;
}

}  // namespace

std::optional<std::string_view> TNarrowBytes::Exact(std::string_view utf8)
{
    if (!characters_)
        characters_ = std::make_unique<Character[]>(65536);
    // No character takes more bytes in the code page than in UTF-8.
    char* const bytes = Room(utf8.size() + sizeof(Character::bytes));
    char* out = bytes;
    for (std::size_t at = 0; at < utf8.size();) {
        if (utf8.size() - at >= 8 && EightAscii(utf8.data() + at)) {
            std::memcpy(out, utf8.data() + at, 8);
            out += 8, at += 8;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = rtl::Utf8CharAt(utf8, at, code);
        // A larger code would index past the table's 65536 entries.
        if (length == 0 || code > 0xFFFF)
            return std::nullopt;
        if (code < 0x80) {
            *out++ = static_cast<char>(code);
            ++at;
            continue;
        }
        Character& known = characters_[code];
        const Character& character =
            known.state == Character::Unknown ? Learn(known, static_cast<char16_t>(code)) : known;
        if (character.state != Character::ReadsBack)
            return std::nullopt;
        // Copies the whole slot whatever the size; the next character overwrites the excess, and
        // the extra room takes it after the last.
        std::memcpy(out, character.bytes, sizeof character.bytes);
        out += character.size;
        at += length;
    }
    return std::string_view(bytes, static_cast<std::size_t>(out - bytes));
}

const TNarrowBytes::Character& TNarrowBytes::Learn(Character& character, char16_t unit) const
{
    // Set before the attempt, so a failure is remembered and not tried again.
    character.state = Character::DoesNotReadBack;
    const std::u16string units(1, unit);
    const std::string bytes = codePage_.FromUtf16(units);
    if (bytes.size() > sizeof character.bytes || codePage_.ToUtf16(bytes) != units)
        return character;
    std::memcpy(character.bytes, bytes.data(), bytes.size());
    character.size = static_cast<std::uint8_t>(bytes.size());
    character.state = Character::ReadsBack;
    return character;
}

char* TNarrowBytes::Room(std::size_t size)
{
    if (size > room_) {
        // Doubling keeps reallocations rare: from 100, a request for 120 gives 200. Old contents
        // are dropped, so Exact asks once, before writing.
        room_ = std::max(size, 2 * room_);
        bytes_ = std::make_unique_for_overwrite<char[]>(room_);
    }
    return bytes_.get();
}

}  // namespace formjson
