#include "StringText.h"

#include "rtl/CopyBytes.h"
#include "rtl/Utf8.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

namespace formconv {
namespace {

constexpr std::size_t MaxLineLength = 64;

// Whether a position holds the second byte of a double-byte character: an odd
// number of lead bytes stands right before it. Positions are asked in rising
// order; the run of lead bytes before each is counted backwards, down to
// the position asked before at most, whose run it then continues.
class TSecondByteTest {
public:
    explicit TSecondByteTest(const rtl::CodePage& codePage) : codePage_(codePage) {}

    bool operator()(std::string_view bytes, std::size_t position)
    {
        if (!codePage_.IsDoubleByte() || position >= bytes.size())
            return false;
        assert(position >= asked_);
        std::size_t runStart = position;
        while (runStart > asked_ && codePage_.IsLeadByte(static_cast<unsigned char>(bytes[runStart - 1])))
            --runStart;
        leadRun_ = runStart == asked_ ? leadRun_ + (position - asked_) : position - runStart;
        asked_ = position;
        return leadRun_ % 2 == 1;
    }

private:
    const rtl::CodePage& codePage_;
    std::size_t asked_ = 0;
    std::size_t leadRun_ = 0;
};

char16_t UnitOf(char byte) { return static_cast<unsigned char>(byte); }
char16_t UnitOf(char16_t unit) { return unit; }

// A unit written as "#" and its value rather than inside quotes: control
// characters, the apostrophe and every unit above the last one quoted.
bool IsCode(char16_t unit, char16_t lastQuoted)
{
    return unit < 32 || unit == '\'' || unit > lastQuoted;
}

// The most a line of a string takes: 64 units, each a "#" code of up to
// five digits, or quoted runs, which take fewer.
constexpr std::size_t MaxLineBytes = MaxLineLength * 6;

char* WriteCode(char* out, char16_t unit)
{
    *out++ = '#';
    return std::to_chars(out, out + 5, static_cast<unsigned>(unit)).ptr;
}

template <typename Unit>
char* WriteQuoted(char* out, std::basic_string_view<Unit> run)
{
    *out++ = '\'';
    if constexpr (std::is_same_v<Unit, char>) {
        rtl::CopyBytes(out, run.data(), run.size());
        out += run.size();
    } else {
        for (char16_t unit : run)
            *out++ = static_cast<char>(unit);
    }
    *out++ = '\'';
    return out;
}

// The bytes of a word of eight that are written as "#" codes, each marked by
// its high bit: a byte below 32 borrows into its high bit when 32 is taken
// from each byte, and so does the zero that an apostrophe leaves where the
// apostrophes are taken out (a byte of 128 or more has its high bit set, and
// is masked off). A borrow runs only upwards, so the lowest mark is exact.
std::uint64_t CodeMarks(const char* eight)
{
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Highs = 0x8080808080808080;
    std::uint64_t word;
    std::memcpy(&word, eight, 8);
    const std::uint64_t apostrophes = word ^ (Ones * '\'');
    return (((word - Ones * 32) & ~word) | ((apostrophes - Ones) & ~apostrophes)) & Highs;
}

// Where the run of units quoted as they are that starts at i ends, at the
// limit at most. Bytes are tested eight at a time; the last few with the
// eight that end at the limit, when the run is that long: the ones of them
// tested before are no codes.
template <typename Unit>
std::size_t QuotedRunEnd(std::basic_string_view<Unit> text, std::size_t i, std::size_t limit, char16_t lastQuoted)
{
    if constexpr (std::is_same_v<Unit, char>) {
        assert(lastQuoted == 255);
        const auto firstCode = [&](std::size_t at) {
            const std::uint64_t marks = CodeMarks(text.data() + at);
            return marks == 0 ? limit : at + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
        };
        if (limit - i >= 8) {
            for (; i + 8 <= limit; i += 8) {
                if (const std::size_t end = firstCode(i); end != limit)
                    return end;
            }
            return i == limit ? limit : firstCode(limit - 8);
        }
    }
    while (i < limit && !IsCode(UnitOf(text[i]), lastQuoted))
        ++i;
    return i;
}

// The line-splitting walk shared by byte and UTF-16 strings. bytesForTest()
// gives the bytes on which a split position is tested for a second byte.
// Each line is written in place, in room reserved for the longest one.
template <typename Unit, typename BytesForTest>
void WriteSplitText(rtl::TBufferedWriter& out, int level, std::basic_string_view<Unit> text, char16_t lastQuoted,
                    const rtl::CodePage& codePage, BytesForTest bytesForTest)
{
    const std::size_t n = text.size();
    if (n == 0) {
        out.Write("''");
        return;
    }
    ++level;
    if (n > MaxLineLength)
        WriteNewLine(out, level);
    TSecondByteTest isSecondByte(codePage);
    std::size_t lineStart = 0;
    std::size_t i = 0;
    while (i < n) {
        char* line = out.Reserve(MaxLineBytes);
        bool lineFull = false;
        while (i < n && !lineFull) {
            if (IsCode(UnitOf(text[i]), lastQuoted)) {
                line = WriteCode(line, UnitOf(text[i]));
                ++i;
                lineFull = i - lineStart >= MaxLineLength;
                continue;
            }
            const std::size_t runStart = i;
            i = QuotedRunEnd(text, i + 1, std::min(n, lineStart + MaxLineLength), lastQuoted);
            lineFull = i - lineStart >= MaxLineLength;
            // A double-byte character moves whole to the next line.
            if (lineFull && isSecondByte(bytesForTest(), i))
                --i;
            line = WriteQuoted(line, text.substr(runStart, i - runStart));
        }
        out.Commit(line);
        if (lineFull && i < n) {
            out.Write(" +");
            WriteNewLine(out, level);
            lineStart = i;
        }
    }
}

// Copies the bytes of a text that has no "#" code, eight at a time as they
// are tested (the last few with the eight that end the text); false at the
// first code, with some bytes copied.
bool CopyWithoutCodes(char* to, std::string_view text)
{
    const std::size_t n = text.size();
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i) {
            if (IsCode(UnitOf(text[i]), 255))
                return false;
            to[i] = text[i];
        }
        return true;
    }
    auto copyEight = [&](std::size_t at) {
        if (CodeMarks(text.data() + at) != 0)
            return false;
        std::memcpy(to + at, text.data() + at, 8);
        return true;
    };
    for (std::size_t at = 0; at + 8 <= n; at += 8) {
        if (!copyEight(at))
            return false;
    }
    return n % 8 == 0 || copyEight(n - 8);
}

}  // namespace

// The most common string, one line without a "#" code, is its bytes in
// quotes, copied in place while they are tested.
void WriteStringText(rtl::TBufferedWriter& out, int level, std::string_view text, const rtl::CodePage& codePage)
{
    if (!text.empty() && text.size() <= MaxLineLength) {
        char* const line = out.Reserve(MaxLineLength + 2);
        if (CopyWithoutCodes(line + 1, text)) {
            line[0] = '\'';
            line[1 + text.size()] = '\'';
            out.Commit(line + text.size() + 2);
            return;
        }
    }
    WriteSplitText(out, level, text, 255, codePage, [text] { return text; });
}

void WriteWideStringText(rtl::TBufferedWriter& out, int level, std::u16string_view text,
                         const rtl::CodePage& codePage, bool codesBeyondAscii)
{
    if (codesBeyondAscii) {
        // Quoted runs hold ASCII only, so no line ever ends inside a character.
        static const rtl::CodePage singleByte = rtl::CodePage::FromNumber(0);
        WriteSplitText(out, level, text, 127, singleByte, [] { return std::string_view(); });
        return;
    }
    // Converted only when a line is full and the code page has double bytes.
    std::optional<std::string> converted;
    WriteSplitText(out, level, text, 255, codePage, [&]() -> std::string_view {
        if (!converted)
            converted = codePage.IsDoubleByte() ? codePage.FromUtf16(text) : std::string();
        return *converted;
    });
}

// Each line in room for its longest: 64 units, each a "#" code of up to six
// bytes, or a character of at most three bytes in quotes of its own (a pair
// of surrogates is four bytes for two units).
void WriteUtf8StringText(rtl::TBufferedWriter& out, int level, std::u16string_view text)
{
    const std::size_t n = text.size();
    if (n == 0) {
        out.Write("''");
        return;
    }
    ++level;
    if (n > MaxLineLength)
        WriteNewLine(out, level);
    std::size_t i = 0;
    while (i < n) {
        char* line = out.Reserve(MaxLineBytes);
        const std::size_t lineEnd = std::min(n, i + MaxLineLength);
        bool quoted = false;
        while (i < lineEnd) {
            char32_t code = text[i];
            std::size_t units = 1;
            const bool high = code >= 0xD800 && code <= 0xDBFF;
            if (high && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                if (i + 1 == lineEnd)
                    break;
                code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                units = 2;
            }
            const bool lone = code >= 0xD800 && code <= 0xDFFF;
            if (code < 32 || code == '\'' || lone) {
                if (quoted)
                    *line++ = '\'';
                quoted = false;
                line = WriteCode(line, static_cast<char16_t>(code));
            } else {
                if (!quoted)
                    *line++ = '\'';
                quoted = true;
                line = rtl::WriteUtf8(line, code);
            }
            i += units;
        }
        if (quoted)
            *line++ = '\'';
        out.Commit(line);
        if (i < n) {
            out.Write(" +");
            WriteNewLine(out, level);
        }
    }
}

}  // namespace formconv
