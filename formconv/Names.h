// Names (of classes, objects, properties, identifiers and set members) in
// the text form. The binary form stores a name's bytes after a length byte:
// ASCII in the classic forms, UTF-8 in those of the newer designers, and
// sometimes bytes of the code page.
#pragma once

#include "FormConversion.h"

#include "rtl/CodePage.h"
#include "rtl/Utf8.h"

#include <string>
#include <string_view>

namespace formconv {

// A name's length byte holds at most this.
constexpr std::size_t MaxNameLength = 255;

// Whether the name holds bytes beyond ASCII that are well-formed UTF-8.
bool IsUtf8NameBeyondAscii(std::string_view name);

// The bytes of a name as a text of the style holds it. Most names are ASCII
// and pass as they are; each other one is converted into a buffer of the
// caller's, and the result is valid while that buffer is.
class TNameText {
public:
    TNameText(const rtl::CodePage& codePage, TFormStyle style) : codePage_(codePage), style_(style) {}

    // In the classic style every name is its bytes. In the Unicode style a
    // name of UTF-8 bytes is written in the code page, and fails with
    // EConvertError when the code page cannot hold its characters. In a UTF-8
    // text a name of other bytes is taken for the code page's characters,
    // and fails with EConvertError when they are none, or with EWriteError
    // when their UTF-8 is longer than a length byte can tell.
    std::string_view operator()(std::string_view name, std::string& buffer) const
    {
        if (style_ == TFormStyle::Classic || rtl::IsAscii(name)) [[likely]]
            return name;
        return Converted(name, buffer);
    }

private:
    std::string_view Converted(std::string_view name, std::string& buffer) const;

    const rtl::CodePage& codePage_;
    const TFormStyle style_;
};

}  // namespace formconv
