/*
 * Converts between UTF-16 and a code page, and tells which bytes begin a two-byte character. The
 * constructor marks the lead bytes once, and counting reads those marks. Number 0 is a single-byte
 * mode handled here with no converter. For other numbers Windows does the conversion through its
 * own functions; elsewhere tables filled from iconv on first use answer it, or iconv itself when
 * some character of the page takes more than one UTF-16 unit.
 */
#include "CodePage.h"

#include "Exception.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>
#endif

namespace rtl {
namespace {

// The single-byte code page: every byte is the unit of the same value.
std::u16string ZeroExtended(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (char byte : bytes)
        out += static_cast<unsigned char>(byte);
    return out;
}

}  // namespace

// The byte after a lead byte is taken without checking that the pair is defined. In page 932 the
// bytes 81 40 41 count as 2, and so do 41 81, where the lead byte stands at the end.
std::size_t CodePage::CharacterCount(std::string_view bytes) const
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < bytes.size(); ++count)
        i += IsLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
    return count;
}

#ifdef _WIN32

CodePage CodePage::System()
{
    return CodePage(GetACP());
}

CodePage CodePage::FromNumber(unsigned number)
{
    // Windows itself reads code page 0 as the system's ANSI page. Here it is the single-byte mode,
    // so it skips this check, and the conversions branch off before they would pass it to the
    // system.
    if (number != 0 && !IsValidCodePage(number))
        throw Exception("code page " + std::to_string(number) + " is not supported");
    return CodePage(number);
}

CodePage::CodePage(unsigned number) : number_(number)
{
    CPINFO info;
    if (number == 0 || !GetCPInfo(number, &info) || info.MaxCharSize < 2)
        return;
    doubleByte_ = true;
    // The system lists lead bytes as first and last pairs, both inclusive, ended by a zero. The
    // counter is wider than a byte so that a range reaching FF would still end.
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2)
        for (unsigned b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b)
            leadBytes_[b] = true;
}

std::string CodePage::FromUtf16(std::u16string_view text) const
{
    if (text.empty())
        return {};
    if (number_ == 0) {
        std::string out;
        for (char16_t unit : text)
            out += unit < 256 ? static_cast<char>(unit) : '?';
        return out;
    }
    // On Windows wchar_t is a 16-bit UTF-16 unit, so the text can be passed on without a copy.
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(number_, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(number_, 0, wide, length, out.data(), size, nullptr, nullptr);
    return out;
}

std::optional<std::u16string> CodePage::ToUtf16(std::string_view bytes) const
{
    if (bytes.empty())
        return std::u16string();
    if (number_ == 0)
        return ZeroExtended(bytes);
    const int length = static_cast<int>(bytes.size());
    // The flag makes the measuring call return 0 for bytes that are not valid in the page. Empty
    // input has been answered above, so 0 can be read as failure here.
    const int size = MultiByteToWideChar(number_, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (size == 0)
        return std::nullopt;
    std::u16string out(static_cast<std::size_t>(size), u'\0');
    MultiByteToWideChar(number_, MB_ERR_INVALID_CHARS, bytes.data(), length, reinterpret_cast<wchar_t*>(out.data()),
                        size);
    return out;
}

#else

namespace {

struct DoubleByteCodePage {
    unsigned number;
    const char* iconvName;
    unsigned char leadRanges[4];  // first..last pairs; an empty pair is 0, 0
};

// An entry's position here is also its index into the once flags and tables of TablesOf. The
// ranges include both ends.
constexpr DoubleByteCodePage DoubleByteCodePages[] = {
    {932, "CP932", {0x81, 0x9F, 0xE0, 0xFC}},
    {936, "CP936", {0x81, 0xFE, 0, 0}},
    {949, "CP949", {0x81, 0xFE, 0, 0}},
    {950, "CP950", {0x81, 0xFE, 0, 0}},
};

// Returns null for 0 and for numbers not in the list; the constructor and both conversions take
// null as the single-byte mode.
const DoubleByteCodePage* Find(unsigned number)
{
    for (const auto& page : DoubleByteCodePages)
        if (page.number == number)
            return &page;
    return nullptr;
}

// Owns one iconv converter for a scope. Copying is deleted because two owners would close the same
// handle twice, and a handle of -1, the sign of a failed open, is not closed.
class Iconv {
public:
    Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Iconv() { if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    iconv_t Handle() const { return handle_; }

private:
    iconv_t handle_;
};

}  // namespace

CodePage CodePage::System()
{
    return CodePage(932);
}

CodePage CodePage::FromNumber(unsigned number)
{
    if (number != 0 && !Find(number))
        throw Exception("code page " + std::to_string(number) + " is not supported");
    return CodePage(number);
}

CodePage::CodePage(unsigned number) : number_(number)
{
    const DoubleByteCodePage* page = Find(number);
    if (!page)
        return;
    doubleByte_ = true;
    // The test for a first byte of 0 skips an empty pair, which would otherwise mark byte 0 as a
    // lead byte. Page 932 gets 81 to 9F and E0 to FC, 60 lead bytes in all.
    for (int i = 0; i < 4; i += 2)
        for (unsigned b = page->leadRanges[i]; page->leadRanges[i] != 0 && b <= page->leadRanges[i + 1]; ++b)
            leadBytes_[b] = true;
}

namespace {

// The characters of a double-byte code page, read from iconv once for the
// whole process: the unit of each single byte and of each lead byte with
// each second byte, and the bytes iconv gives each unit. A conversion is
// then a look-up a byte or a unit; iconv is opened per conversion only for
// a code page whose characters are not each one unit.
class CharacterTables {
public:
    // U+FFFF is a Unicode noncharacter, so it can stand for "no character here" in the table.
    static constexpr char16_t NoUnit = 0xFFFF;
    // No lead byte is 0xFF.
    static constexpr std::uint16_t NoBytes = 0xFFFF;

    // Fills both tables. A single byte is its own index in decode_, and a pair is found at first *
    // 256 + second, so the two kinds do not collide as long as 0 is no lead byte. encode_ is asked
    // from iconv separately and not made by inverting decode_, since in page 932 several pairs can
    // stand for one character and iconv decides which of them is written.
    explicit CharacterTables(const DoubleByteCodePage& page) : decode_(65536, NoUnit), encode_(65536, NoBytes)
    {
        // Naming the byte order keeps iconv from putting a byte order mark before the units.
        Iconv toUnits("UTF-16LE", page.iconvName);
        Iconv toBytes(page.iconvName, "UTF-16LE");
        const CodePage codePage = CodePage::FromNumber(page.number);
        for (unsigned first = 0; first < 256; ++first) {
            if (!codePage.IsLeadByte(static_cast<unsigned char>(first))) {
                const char byte = static_cast<char>(first);
                // Decode stands first so that it still runs, and fills its entry, once the flag
                // has become false.
                oneUnitEach_ = Decode(toUnits, {&byte, 1}, first) && oneUnitEach_;
                continue;
            }
            for (unsigned second = 0; second < 256; ++second) {
                const char pair[2] = {static_cast<char>(first), static_cast<char>(second)};
                oneUnitEach_ = Decode(toUnits, {pair, 2}, first << 8 | second) && oneUnitEach_;
            }
        }
        for (unsigned unit = 0; unit < 65536; ++unit)
            if (unit < 0xD800 || unit > 0xDFFF)
                Encode(toBytes, static_cast<char16_t>(unit));
    }

    bool OneUnitEach() const { return oneUnitEach_; }
    char16_t Unit(unsigned bytes) const { return decode_[bytes]; }
    std::uint16_t Bytes(char16_t unit) const { return encode_[unit]; }

private:
    static std::size_t Convert(const Iconv& converter, const char* in, std::size_t size, char* out,
                               std::size_t room)
    {
        // A call without input puts the converter back in its initial state, so a failed
        // conversion leaves nothing behind for the next one.
        iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
        auto* from = const_cast<char*>(in);
        char* to = out;
        std::size_t left = room;
        // Input left over counts as failure too, and 0 then means "no result". A positive return
        // value, iconv's count of irreversible conversions, is accepted.
        if (iconv(converter.Handle(), &from, &size, &to, &left) == static_cast<std::size_t>(-1) || size != 0)
            return 0;
        return room - left;
    }
    // False when the bytes are a character of more than one unit.
    bool Decode(const Iconv& converter, std::string_view bytes, unsigned index)
    {
        char16_t units[4];
        const std::size_t size = Convert(converter, bytes.data(), bytes.size(), reinterpret_cast<char*>(units),
                                         sizeof units);
        // Two bytes are one unit and are stored. No result leaves NoUnit in place and still
        // returns true, since an undefined pair does not rule the tables out; a result of two
        // units does.
        if (size == 2 && units[0] != NoUnit)
            decode_[index] = units[0];
        return size == 0 || size == 2;
    }
    void Encode(const Iconv& converter, char16_t unit)
    {
        unsigned char bytes[4];
        const std::size_t size = Convert(converter, reinterpret_cast<const char*>(&unit), 2,
                                         reinterpret_cast<char*>(bytes), sizeof bytes);
        // A pair is packed with its lead byte on top: U+3042 in page 932 is 82 A0 and is stored as
        // 82A0. Other sizes leave NoBytes.
        if (size == 1)
            encode_[unit] = bytes[0];
        else if (size == 2)
            encode_[unit] = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
    }

    std::vector<char16_t> decode_;
    std::vector<std::uint16_t> encode_;
    bool oneUnitEach_ = true;
};

const CharacterTables& TablesOf(const DoubleByteCodePage& page)
{
    // Tables are built at the first conversion that needs the page, while other threads asking for
    // it wait. If building throws, the flag stays unset and the next caller tries again. The index
    // is a pointer difference, so page must be an element of DoubleByteCodePages.
    static std::once_flag once[std::size(DoubleByteCodePages)];
    static std::unique_ptr<CharacterTables> tables[std::size(DoubleByteCodePages)];
    const auto index = static_cast<std::size_t>(&page - DoubleByteCodePages);
    std::call_once(once[index], [&] { tables[index] = std::make_unique<CharacterTables>(page); });
    return *tables[index];
}

std::string IconvFromUtf16(const DoubleByteCodePage& page, std::u16string_view text)
{
    std::string out;
    Iconv converter(page.iconvName, "UTF-16LE");
    auto* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
    std::size_t inLeft = text.size() * 2;
    char block[256];
    // A full block ends the call with E2BIG. What it holds is appended, and the next round goes on
    // from where iconv has moved the input pointer.
    while (inLeft > 0) {
        char* outPtr = block;
        std::size_t outLeft = sizeof block;
        const std::size_t r = iconv(converter.Handle(), &in, &inLeft, &outPtr, &outLeft);
        out.append(block, static_cast<std::size_t>(outPtr - block));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A character the code page cannot hold (or half of a surrogate pair).
            out += '?';
            // On such an error iconv leaves the input at the character that failed, so one unit of
            // two bytes is stepped over and the loop moves on.
            const std::size_t skip = std::min<std::size_t>(inLeft, 2);
            in += skip;
            inLeft -= skip;
        }
    }
    return out;
}

std::optional<std::u16string> IconvToUtf16(const DoubleByteCodePage& page, std::string_view bytes)
{
    Iconv converter("UTF-16LE", page.iconvName);
    auto* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::u16string out;
    char16_t block[128];
    while (inLeft > 0) {
        auto* outPtr = reinterpret_cast<char*>(block);
        std::size_t outLeft = sizeof block;
        const std::size_t r = iconv(converter.Handle(), &in, &inLeft, &outPtr, &outLeft);
        out.append(block, static_cast<std::size_t>(outPtr - reinterpret_cast<char*>(block)) / 2);
        // A full block just means another round. Other errors, among them a lead byte cut off at
        // the end, give up the whole text, as the table look-up does.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG)
            return std::nullopt;
    }
    return out;
}

}  // namespace

std::string CodePage::FromUtf16(std::u16string_view text) const
{
    std::string out;
    const DoubleByteCodePage* page = Find(number_);
    if (!page) {
        for (char16_t unit : text)
            out += unit < 256 ? static_cast<char>(unit) : '?';
        return out;
    }
    const CharacterTables& tables = TablesOf(*page);
    if (!tables.OneUnitEach())
        return IconvFromUtf16(*page, text);
    // Two bytes a unit is the most the table can yield, so the string does not grow again.
    out.reserve(text.size() * 2);
    for (char16_t unit : text) {
        // Values above FF are pairs and are written lead byte first: 82A0 becomes 82 A0.
        const std::uint16_t bytes = tables.Bytes(unit);
        if (bytes == CharacterTables::NoBytes)
            out += '?';
        else if (bytes > 0xFF)
            out += {static_cast<char>(bytes >> 8), static_cast<char>(bytes)};
        else
            out += static_cast<char>(bytes);
    }
    return out;
}

std::optional<std::u16string> CodePage::ToUtf16(std::string_view bytes) const
{
    const DoubleByteCodePage* page = Find(number_);
    if (!page)
        return ZeroExtended(bytes);
    const CharacterTables& tables = TablesOf(*page);
    if (!tables.OneUnitEach())
        return IconvToUtf16(*page, bytes);
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned index = static_cast<unsigned char>(bytes[i]);
        // The index is formed as in the constructor of CharacterTables. Stepping i here consumes
        // the second byte, and reaching the end means that it is missing.
        if (leadBytes_[index]) {
            if (++i == bytes.size())
                return std::nullopt;
            index = index << 8 | static_cast<unsigned char>(bytes[i]);
        }
        const char16_t unit = tables.Unit(index);
        if (unit == CharacterTables::NoUnit)
            return std::nullopt;
        out += unit;
    }
    return out;
}

#endif

}  // namespace rtl
