// How the characters of a text form are told apart, for counting columns and
// showing its lines: UTF-8 after a byte-order mark, else the code page's.
#pragma once

#include "rtl/CodePage.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvexc {

class TextEncoding {
public:
    static constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

    // The text's first bytes decide; the code page must outlive the object.
    TextEncoding(std::string_view textStart, const rtl::CodePage& codePage);

    bool Utf8() const { return utf8_; }
    // As an editor counts them: a tab is one character.
    std::size_t Characters(std::string_view bytes) const;
    // How many of the bytes the first characters take.
    std::size_t BytesOf(std::string_view bytes, std::size_t characters) const;
    // Blanks as wide as the bytes are on a terminal, tabs kept, so that what
    // follows stands under the character after them: a double-byte
    // character of the code page and an East Asian wide one of UTF-8 take
    // two cells.
    std::string Indent(std::string_view bytes) const;
    // The bytes as UTF-8 text; as they are when they are no text of the
    // encoding.
    std::string ToUtf8(std::string_view bytes) const;

private:
    bool utf8_;
    const rtl::CodePage& codePage_;
};

}  // namespace tolvexc
