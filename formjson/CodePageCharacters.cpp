/*
 * Converts whole strings between a code page and UTF-8, one character at a time, through two
 * tables that fill as characters are met. An unknown character is learnt by converting it there
 * and back, and the outcome, good or bad, is kept in its table. One character that does not
 * survive the round trip makes the whole string fail. Both directions write into the same buffer,
 * so a result must be used before the next call and must not be passed in as its input.
 */
#include "CodePageCharacters.h"

#include "rtl/Utf8.h"

#include <cstring>

namespace formjson {
namespace {

bool EightAscii(const char* bytes)
{
    return rtl::IsAscii({bytes, 8});
}

}  // namespace

// Value-initialised, so each state is zero, which is Unknown.
const TCodePageCharacters::Character TCodePageCharacters::Table::unknowns_[256]{};

TCodePageCharacters::Table::Table()
{
    // With each block pointing at the shared one, a look-up needs no null test.
    blocks_.fill(unknowns_);
}

TCodePageCharacters::Character& TCodePageCharacters::Table::Place(unsigned index)
{
    std::unique_ptr<Character[]>& block = made_[index >> 8];
    if (!block) {
        // The new characters are zeroed and so start as Unknown. From here on look-ups read this
        // block, while a reference taken earlier still leads to the shared one, so callers go on
        // with the character Place returns. Index 0x8341 is place 0x41 of block 0x83.
        block = std::make_unique<Character[]>(256);
        blocks_[index >> 8] = block.get();
    }
    return block[index & 0xFF];
}

std::optional<std::string_view> TCodePageCharacters::Utf8Of(std::string_view bytes)
{
    // A byte gives at most three bytes of UTF-8; a character is copied as
    // six bytes whatever its size.
    char* const text = Room(3 * bytes.size() + sizeof(Character::text));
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
        // A lead byte at the very end has no second byte, so the text fails.
        if (length > static_cast<std::size_t>(end - at))
            return std::nullopt;
        // The bytes 0x83 0x41 give 0x8341; a single byte is its own index.
        const unsigned index = length == 1 ? first : first << 8 | static_cast<unsigned char>(at[1]);
        const Character& known = utf8Of_[index];
        const Character& character =
            known.state == Character::Unknown ? LearnUtf8(utf8Of_.Place(index), {at, length}) : known;
        if (character.state != Character::GivenBack)
            return std::nullopt;
        // The copy has a fixed size, and what lies beyond the character's size is overwritten by
        // the next one or left out of the result. The extra six bytes of room let the last
        // character do this too.
        std::memcpy(out, character.text, sizeof character.text);
        out += character.size;
        at += length;
    }
    return std::string_view(text, static_cast<std::size_t>(out - text));
}

std::optional<std::string_view> TCodePageCharacters::BytesOf(std::string_view utf8)
{
    // No character takes more bytes in the code page than in UTF-8.
    char* const bytes = Room(utf8.size() + sizeof(Character::text));
    char* out = bytes;
    for (std::size_t at = 0; at < utf8.size();) {
        if (utf8.size() - at >= 8 && EightAscii(utf8.data() + at)) {
            std::memcpy(out, utf8.data() + at, 8);
            out += 8, at += 8;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = rtl::Utf8CharAt(utf8, at, code);
        // The table ends at U+FFFF, so a higher code must be turned away before the look-up.
        if (length == 0 || code > 0xFFFF)
            return std::nullopt;
        if (code < 0x80) {
            *out++ = static_cast<char>(code);
            ++at;
            continue;
        }
        const Character& known = bytesOf_[code];
        const Character& character =
            known.state == Character::Unknown ? LearnBytes(bytesOf_.Place(code), static_cast<char16_t>(code)) : known;
        if (character.state != Character::GivenBack)
            return std::nullopt;
        // Two bytes always fit, since a character beyond ASCII took at least two in the UTF-8.
        std::memcpy(out, character.text, 2);
        out += character.size;
        at += length;
    }
    return std::string_view(bytes, static_cast<std::size_t>(out - bytes));
}

const TCodePageCharacters::Character& TCodePageCharacters::LearnUtf8(Character& character, std::string_view bytes) const
{
    // Set first, so that each early return leaves the failure on record and the character is not
    // tried again.
    character.state = Character::NotGivenBack;
    const std::optional<std::u16string> units = codePage_.ToUtf16(bytes);
    // Where two byte sequences read as the same character, only the one the code page gives back
    // passes.
    if (!units || codePage_.FromUtf16(*units) != bytes)
        return character;
    const std::optional<std::string> utf8 = rtl::Utf16ToUtf8(*units);
    if (!utf8 || utf8->size() > sizeof character.text)
        return character;
    std::memcpy(character.text, utf8->data(), utf8->size());
    character.size = static_cast<std::uint8_t>(utf8->size());
    character.state = Character::GivenBack;
    return character;
}

const TCodePageCharacters::Character& TCodePageCharacters::LearnBytes(Character& character, char16_t unit) const
{
    character.state = Character::NotGivenBack;
    const std::u16string units(1, unit);
    const std::string bytes = codePage_.FromUtf16(units);
    // The unit must read back as itself, which turns away a substitute such as a question mark.
    if (bytes.empty() || bytes.size() > 2 || codePage_.ToUtf16(bytes) != units)
        return character;
    std::memcpy(character.text, bytes.data(), bytes.size());
    character.size = static_cast<std::uint8_t>(bytes.size());
    character.state = Character::GivenBack;
    return character;
}

char* TCodePageCharacters::Room(std::size_t size)
{
    // The buffer only grows, so later calls that fit reuse it without allocating.
    if (result_.size() < size)
        result_.resize(size);
    return result_.data();
}

}  // namespace formjson
