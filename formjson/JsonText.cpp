#include "JsonText.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace formjson {
namespace {

// The bytes a JSON string cannot hold as they are: the quote, the
// backslash, and the control characters.
constexpr std::array<bool, 256> MustEscape = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[c] = true;
    table['"'] = table['\\'] = true;
    return table;
}();

// Whether any of eight bytes is one to escape: below 0x20, or a quote or a
// backslash (a byte equal to either leaves a zero byte in the exclusive or).
bool EightNeedEscape(const char* bytes)
{
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Highs = 0x8080808080808080;
    std::uint64_t w;
    std::memcpy(&w, bytes, 8);
    const auto hasZero = [](std::uint64_t v) { return (v - Ones) & ~v & Highs; };
    return ((w - 0x20 * Ones) & ~w & Highs) | hasZero(w ^ ('"' * Ones)) | hasZero(w ^ ('\\' * Ones));
}

// The escape of a byte that JSON strings cannot hold as it is; returns its
// end.
char* WriteEscape(char* at, char c)
{
    static constexpr char Hex[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    *at++ = '\\';
    switch (byte) {
    case '"':
    case '\\':
        *at++ = c;
        return at;
    case '\n':
        *at++ = 'n';
        return at;
    case '\r':
        *at++ = 'r';
        return at;
    case '\t':
        *at++ = 't';
        return at;
    default:
        const char code[5] = {'u', '0', '0', Hex[byte >> 4], Hex[byte & 15]};
        std::memcpy(at, code, sizeof code);
        return at + sizeof code;
    }
}

}  // namespace

void TJsonText::NewLine()
{
    const std::size_t indent = 2 * levels_.size();
    char* at = out_.Reserve(1 + indent);
    *at++ = '\n';
    std::memset(at, ' ', indent);
    out_.Commit(at + indent);
}

void TJsonText::Prefix()
{
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty())
        return;
    Level& level = levels_.back();
    if (!level.empty)
        out_.Write(',');
    level.empty = false;
    if (!level.inlined)
        NewLine();
}

void TJsonText::Key(std::string_view name)
{
    Prefix();
    WriteString(name);
    if (levels_.back().inlined)
        out_.Write(':');
    else
        out_.Write(": ", 2);
    afterKey_ = true;
}

void TJsonText::Open(char bracket, bool inlined)
{
    Prefix();
    out_.Write(bracket);
    levels_.push_back({bracket == '[', inlined || (!levels_.empty() && levels_.back().inlined)});
}

void TJsonText::Close(char bracket)
{
    const Level level = levels_.back();
    levels_.pop_back();
    if (!level.empty && !level.inlined)
        NewLine();
    out_.Write(bracket);
}

// A string of the common length goes in one room of the writer, byte by
// byte; a longer one in runs of plain bytes, eight at a time, with an escape
// for each other byte.
void TJsonText::WriteString(std::string_view utf8)
{
    // The longest escape, \u00XX, takes six bytes.
    if (6 * utf8.size() + 2 <= out_.Size()) {
        char* at = out_.Reserve(6 * utf8.size() + 2);
        *at++ = '"';
        for (const char c : utf8)
            at = MustEscape[static_cast<unsigned char>(c)] ? WriteEscape(at, c) : (*at = c, at + 1);
        *at++ = '"';
        out_.Commit(at);
        return;
    }
    out_.Write('"');
    std::size_t start = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        while (i + 8 <= utf8.size() && !EightNeedEscape(utf8.data() + i))
            i += 8;
        if (i == utf8.size())
            break;
        if (!MustEscape[static_cast<unsigned char>(utf8[i])])
            continue;
        out_.Write(utf8.data() + start, i - start);
        char escape[6];
        out_.Write(escape, static_cast<std::size_t>(WriteEscape(escape, utf8[i]) - escape));
        start = i + 1;
    }
    out_.Write(utf8.data() + start, utf8.size() - start);
    out_.Write('"');
}

}  // namespace formjson
