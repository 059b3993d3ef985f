#include "CodePageCharacters.h"

#include "rtl/Utf8.h"

#include <cstring>

namespace formjson {
namespace {

constexpr std::size_t TableSize = 65536;

bool EightAscii(const char* bytes)
{
    return rtl::IsAscii({bytes, 8});
}

}  // namespace

std::optional<std::string_view> TCodePageCharacters::Utf8Of(std::string_view bytes)
{
    if (!utf8Of_)
        utf8Of_ = std::make_unique<Character[]>(TableSize);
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
        if (length > static_cast<std::size_t>(end - at))
            return std::nullopt;
        const unsigned index = length == 1 ? first : first << 8 | static_cast<unsigned char>(at[1]);
        Character& character = utf8Of_[index];
        if (character.state == Character::Unknown)
            LearnUtf8(character, {at, length});
        if (character.state != Character::GivenBack)
            return std::nullopt;
        std::memcpy(out, character.text, sizeof character.text);
        out += character.size;
        at += length;
    }
    return std::string_view(text, static_cast<std::size_t>(out - text));
}

std::optional<std::string_view> TCodePageCharacters::BytesOf(std::string_view utf8)
{
    if (!bytesOf_)
        bytesOf_ = std::make_unique<Character[]>(TableSize);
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
        if (length == 0 || code > 0xFFFF)
            return std::nullopt;
        if (code < 0x80) {
            *out++ = static_cast<char>(code);
            ++at;
            continue;
        }
        Character& character = bytesOf_[code];
        if (character.state == Character::Unknown)
            LearnBytes(character, static_cast<char16_t>(code));
        if (character.state != Character::GivenBack)
            return std::nullopt;
        std::memcpy(out, character.text, 2);
        out += character.size;
        at += length;
    }
    return std::string_view(bytes, static_cast<std::size_t>(out - bytes));
}

void TCodePageCharacters::LearnUtf8(Character& character, std::string_view bytes) const
{
    character.state = Character::NotGivenBack;
    const std::optional<std::u16string> units = codePage_.ToUtf16(bytes);
    if (!units || codePage_.FromUtf16(*units) != bytes)
        return;
    const std::optional<std::string> utf8 = rtl::Utf16ToUtf8(*units);
    if (!utf8 || utf8->size() > sizeof character.text)
        return;
    std::memcpy(character.text, utf8->data(), utf8->size());
    character.size = static_cast<std::uint8_t>(utf8->size());
    character.state = Character::GivenBack;
}

void TCodePageCharacters::LearnBytes(Character& character, char16_t unit) const
{
    character.state = Character::NotGivenBack;
    const std::u16string units(1, unit);
    const std::string bytes = codePage_.FromUtf16(units);
    if (bytes.empty() || bytes.size() > 2 || codePage_.ToUtf16(bytes) != units)
        return;
    std::memcpy(character.text, bytes.data(), bytes.size());
    character.size = static_cast<std::uint8_t>(bytes.size());
    character.state = Character::GivenBack;
}

char* TCodePageCharacters::Room(std::size_t size)
{
    if (result_.size() < size)
        result_.resize(size);
    return result_.data();
}

}  // namespace formjson
