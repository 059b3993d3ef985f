// The kinds that plain JSON numbers and strings take: the kinds the text
// form gives the same number or string, in the document's style and code
// page. The JSON writer writes a value plainly where these rules give it
// back exactly, and with its kind elsewhere.
#pragma once

#include "CodePageCharacters.h"

#include "formconv/FormConversion.h"
#include "formconv/FormValue.h"
#include "rtl/CodePage.h"

#include <optional>
#include <string>
#include <string_view>

namespace formjson {

class TPlainRules {
public:
    TPlainRules(const rtl::CodePage& codePage, formconv::TFormStyle style)
        : codePage_(codePage), style_(style), characters_(codePage)
    {
    }

    const rtl::CodePage& CodePage() const { return codePage_; }
    formconv::TFormStyle Style() const { return style_; }

    // A JSON number's text: a whole number is an integer in the smallest
    // width (beyond 32 bits, in the Unicode style, a 64-bit integer, else an
    // extended value), any other number an extended value. Fails with
    // EConvertError when it does not convert.
    formconv::TFormValue Number(std::string_view text) const;
    // A JSON string (UTF-8): in the classic style bytes of the code page
    // when it holds every character, else a wide string; in the Unicode
    // style an ASCII string, else a UTF-8 or wide string, the shorter.
    formconv::TFormValue String(std::string_view utf8) const;

    // The characters of a narrow string's bytes as UTF-8, read in the code
    // page; nothing when the bytes are no text of it.
    std::optional<std::string> NarrowText(std::string_view bytes) const;
    // The characters of bytes of the code page (unreadable ones as U+FFFD).
    std::string NarrowTextLossy(std::string_view bytes) const;

private:
    const rtl::CodePage& codePage_;
    formconv::TFormStyle style_;
    // The code page's characters as they are met: a cache, which a String
    // of the rules fills.
    mutable TCodePageCharacters characters_;
};

// The characters of UTF-16 units as UTF-8, a surrogate without its partner
// as U+FFFD.
std::string WideTextLossy(std::u16string_view units);

}  // namespace formjson
