#include "CodePage.h"

#include "Exception.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

namespace rtl {

#ifdef _WIN32

CodePage CodePage::System()
{
    return CodePage(GetACP());
}

CodePage CodePage::FromNumber(unsigned number)
{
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
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(number_, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(number_, 0, wide, length, out.data(), size, nullptr, nullptr);
    return out;
}

#else

namespace {

struct DoubleByteCodePage {
    unsigned number;
    const char* iconvName;
    unsigned char leadRanges[4];  // first..last pairs; an empty pair is 0, 0
};

constexpr DoubleByteCodePage DoubleByteCodePages[] = {
    {932, "CP932", {0x81, 0x9F, 0xE0, 0xFC}},
    {936, "CP936", {0x81, 0xFE, 0, 0}},
    {949, "CP949", {0x81, 0xFE, 0, 0}},
    {950, "CP950", {0x81, 0xFE, 0, 0}},
};

const DoubleByteCodePage* Find(unsigned number)
{
    for (const auto& page : DoubleByteCodePages)
        if (page.number == number)
            return &page;
    return nullptr;
}

class Iconv {
public:
    explicit Iconv(const char* to) : handle_(iconv_open(to, "UTF-16LE")) {}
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
    for (int i = 0; i < 4; i += 2)
        for (unsigned b = page->leadRanges[i]; page->leadRanges[i] != 0 && b <= page->leadRanges[i + 1]; ++b)
            leadBytes_[b] = true;
}

std::string CodePage::FromUtf16(std::u16string_view text) const
{
    std::string out;
    const DoubleByteCodePage* page = Find(number_);
    if (!page) {
        for (char16_t unit : text)
            out += unit < 256 ? static_cast<char>(unit) : '?';
        return out;
    }
    Iconv converter(page->iconvName);
    auto* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
    std::size_t inLeft = text.size() * 2;
    char block[256];
    while (inLeft > 0) {
        char* outPtr = block;
        std::size_t outLeft = sizeof block;
        const std::size_t r = iconv(converter.Handle(), &in, &inLeft, &outPtr, &outLeft);
        out.append(block, static_cast<std::size_t>(outPtr - block));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A character the code page cannot hold (or half of a surrogate pair).
            out += '?';
            const std::size_t skip = std::min<std::size_t>(inLeft, 2);
            in += skip;
            inLeft -= skip;
        }
    }
    return out;
}

#endif

}  // namespace rtl
