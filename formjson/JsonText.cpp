#include "JsonText.h"

#include "rtl/CopyBytes.h"
#include "rtl/HexDigits.h"

#include <algorithm>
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

template <typename Word>
constexpr Word Ones = static_cast<Word>(0x0101010101010101);
template <typename Word>
constexpr Word Highs = static_cast<Word>(0x8080808080808080);

template <typename Word>
Word Load(const char* bytes)
{
    Word w;
    std::memcpy(&w, bytes, sizeof w);
    return w;
}

// The high bit of each zero byte of a word (and maybe of bytes above one).
template <typename Word>
Word ZeroBytes(Word w)
{
    return static_cast<Word>((w - Ones<Word>) & ~w & Highs<Word>);
}

// Marks a word with a byte to escape: below 0x20, or a quote or a backslash
// (a byte equal to either leaves a zero byte in the exclusive or).
struct ToEscape {
    template <typename Word>
    bool operator()(Word w) const
    {
        return (static_cast<Word>(w - 0x20 * Ones<Word>) & ~w & Highs<Word>) |
               ZeroBytes<Word>(w ^ static_cast<Word>('"' * Ones<Word>)) |
               ZeroBytes<Word>(w ^ static_cast<Word>('\\' * Ones<Word>));
    }
};

// Marks a word with a byte that is not plain ASCII: below the blank or
// beyond ASCII, or a quote or a backslash. A borrow from a byte below the
// blank can only mark bytes above one that is marked already.
struct NotPlain {
    template <typename Word>
    bool operator()(Word w) const
    {
        return ((static_cast<Word>(w - 0x20 * Ones<Word>) | w) & Highs<Word>) |
               ZeroBytes<Word>(w ^ static_cast<Word>('"' * Ones<Word>)) |
               ZeroBytes<Word>(w ^ static_cast<Word>('\\' * Ones<Word>));
    }
};

// Whether a word the marks mark is in the text: eight bytes a step, the last
// word overlapping the one before it; a text shorter than that as two
// overlapping halves, and one shorter still a byte at a time, each byte
// repeated over a word.
template <typename Marks>
bool AnyMarked(std::string_view text, Marks marks)
{
    const char* const at = text.data();
    const std::size_t size = text.size();
    if (size >= 8) {
        for (std::size_t i = 0; i + 8 < size; i += 8)
            if (marks(Load<std::uint64_t>(at + i)))
                return true;
        return marks(Load<std::uint64_t>(at + size - 8));
    }
    if (size >= 4)
        return marks(Load<std::uint32_t>(at)) || marks(Load<std::uint32_t>(at + size - 4));
    for (const char c : text)
        if (marks(static_cast<std::uint32_t>(static_cast<unsigned char>(c)) * Ones<std::uint32_t>))
            return true;
    return false;
}

bool NeedsEscape(std::string_view text)
{
    return AnyMarked(text, ToEscape());
}

// A line break and the blanks of an indentation, to copy from: at least
// 32 bytes in one fixed copy, which may write beyond the indentation what
// the next write overwrites.
constexpr std::size_t ShortestCopy = 32;
constexpr std::size_t LongestCopiedIndent = 254;
constexpr auto LineAndIndent = [] {
    std::array<char, 1 + LongestCopiedIndent> line{};
    line.fill(' ');
    line[0] = '\n';
    return line;
}();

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

bool IsPlainAscii(std::string_view text)
{
    return !AnyMarked(text, NotPlain());
}

inline char* TJsonText::NewLine(char* at) const
{
    const std::size_t indent = indent_;
    if (indent <= LongestCopiedIndent) {
        std::memcpy(at, LineAndIndent.data(), ShortestCopy);
        if (1 + indent > ShortestCopy)
            std::memcpy(at + ShortestCopy, LineAndIndent.data() + ShortestCopy, 1 + indent - ShortestCopy);
        return at + 1 + indent;
    }
    *at++ = '\n';
    std::memset(at, ' ', indent);
    return at + indent;
}

inline char* TJsonText::Prefix(char* at)
{
    if (afterKey_) {
        afterKey_ = false;
        return at;
    }
    if (levels_.empty())
        return at;
    Level& level = levels_.back();
    if (!level.empty)
        *at++ = ',';
    level.empty = false;
    return level.inlined ? at : NewLine(at);
}

inline std::size_t TJsonText::PrefixRoom() const
{
    return 1 + std::max(1 + indent_, ShortestCopy);
}

inline bool TJsonText::FitsInPlace(std::size_t count) const
{
    return PrefixRoom() + count <= out_.Size();
}

inline char* TJsonText::ValueAt(std::size_t count)
{
    return Prefix(out_.Reserve(PrefixRoom() + count));
}

void TJsonText::Key(std::string_view name)
{
    if (NeedsEscape(name))
        EscapedKey(name);
    else
        PlainKey(name);
}

void TJsonText::PlainKey(std::string_view name)
{
    if (!FitsInPlace(name.size() + 4)) {
        EscapedKey(name);
        return;
    }
    char* at = Quoted(ValueAt(name.size() + 4), name);
    *at++ = ':';
    if (!levels_.back().inlined)
        *at++ = ' ';
    out_.Commit(at);
    afterKey_ = true;
}

void TJsonText::EscapedKey(std::string_view name)
{
    out_.Commit(ValueAt(0));
    WriteEscaped(name);
    out_.Write(':');
    if (!levels_.back().inlined)
        out_.Write(' ');
    afterKey_ = true;
}

void TJsonText::String(std::string_view utf8)
{
    if (NeedsEscape(utf8)) {
        out_.Commit(ValueAt(0));
        WriteEscaped(utf8);
    } else {
        PlainString(utf8);
    }
}

void TJsonText::PlainString(std::string_view text)
{
    if (!FitsInPlace(text.size() + 2)) {
        out_.Commit(ValueAt(0));
        WriteEscaped(text);
        return;
    }
    out_.Commit(Quoted(ValueAt(text.size() + 2), text));
}

void TJsonText::Raw(std::string_view text)
{
    if (FitsInPlace(text.size())) {
        char* at = ValueAt(text.size());
        rtl::CopyBytes(at, text.data(), text.size());
        out_.Commit(at + text.size());
        return;
    }
    out_.Commit(ValueAt(0));
    out_.Write(text);
}

void TJsonText::KindString(std::string_view kind, std::string_view utf8)
{
    if (NeedsEscape(utf8)) {
        BeginObject(true);
        PlainKey(kind);
        String(utf8);
        EndObject();
        return;
    }
    KindValue(kind, utf8, true);
}

// In one room of the writer while it holds the whole value.
void TJsonText::KindValue(std::string_view kind, std::string_view text, bool quoted)
{
    const std::size_t size = kind.size() + text.size() + (quoted ? 7 : 5);
    if (!FitsInPlace(size)) {
        BeginObject(true);
        PlainKey(kind);
        quoted ? PlainString(text) : Raw(text);
        EndObject();
        return;
    }
    char* at = ValueAt(size);
    *at++ = '{';
    at = Quoted(at, kind);
    *at++ = ':';
    if (quoted) {
        at = Quoted(at, text);
    } else {
        rtl::CopyBytes(at, text.data(), text.size());
        at += text.size();
    }
    *at++ = '}';
    out_.Commit(at);
}

void TJsonText::BeginHex()
{
    char* at = ValueAt(1);
    *at++ = '"';
    out_.Commit(at);
}

void TJsonText::Hex(const void* bytes, std::size_t count)
{
    const auto* at = static_cast<const unsigned char*>(bytes);
    const std::size_t most = out_.Size() / 2;
    while (count > 0) {
        const std::size_t n = std::min(count, most);
        out_.Commit(rtl::WriteHex(at, n, out_.Reserve(2 * n)));
        at += n;
        count -= n;
    }
}

void TJsonText::Open(char bracket, bool inlined)
{
    char* at = ValueAt(1);
    *at++ = bracket;
    out_.Commit(at);
    levels_.push_back({inlined || (!levels_.empty() && levels_.back().inlined)});
    indent_ += 2;
}

void TJsonText::Close(char bracket)
{
    const Level level = levels_.back();
    levels_.pop_back();
    indent_ -= 2;
    char* at = out_.Reserve(PrefixRoom() + 1);
    if (!level.empty && !level.inlined)
        at = NewLine(at);
    *at++ = bracket;
    out_.Commit(at);
}

char* TJsonText::Quoted(char* at, std::string_view text)
{
    *at++ = '"';
    rtl::CopyBytes(at, text.data(), text.size());
    at += text.size();
    *at++ = '"';
    return at;
}

// In runs of plain bytes, eight at a time, with an escape for each other
// byte.
void TJsonText::WriteEscaped(std::string_view utf8)
{
    out_.Write('"');
    std::size_t start = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        while (i + 8 <= utf8.size() && !ToEscape()(Load<std::uint64_t>(utf8.data() + i)))
            i += 8;
        if (i == utf8.size())
            break;
        if (!MustEscape[static_cast<unsigned char>(utf8[i])])
            continue;
        out_.Write(utf8.data() + start, i - start);
        // The longest escape, \u00XX, takes six bytes.
        out_.Commit(WriteEscape(out_.Reserve(6), utf8[i]));
        start = i + 1;
    }
    out_.Write(utf8.data() + start, utf8.size() - start);
    out_.Write('"');
}

}  // namespace formjson
