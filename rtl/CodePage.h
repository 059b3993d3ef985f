// The ANSI code page of form content: the lead-byte test of double-byte code
// pages and the conversion of UTF-16 text into the code page and back.
//
// On Windows the system's code page is used; natively the caller chooses one
// of 932, 936, 949, 950, or 0 for a single-byte code page.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

class CodePage {
public:
    // The code page of the running system (natively: 932).
    static CodePage System();
    // A code page by number; fails with an Exception naming an unsupported one.
    static CodePage FromNumber(unsigned number);

    unsigned Number() const { return number_; }
    bool IsDoubleByte() const { return doubleByte_; }
    bool IsLeadByte(unsigned char byte) const { return leadBytes_[byte]; }
    // The characters of the bytes as an editor counts them: a lead byte and
    // the byte after it are one; a lead byte at the end counts alone.
    std::size_t CharacterCount(std::string_view bytes) const;
    // Characters the code page cannot hold become "?".
    std::string FromUtf16(std::u16string_view text) const;
    // Nothing when the bytes are no text of the code page (a lead byte
    // without its second byte, a pair the code page does not define). In the
    // single-byte code page every byte is the unit of the same value.
    std::optional<std::u16string> ToUtf16(std::string_view bytes) const;

private:
    explicit CodePage(unsigned number);

    unsigned number_;
    bool doubleByte_ = false;
    std::array<bool, 256> leadBytes_{};
};

}  // namespace rtl
