// A form tree from a text form written in a test, with CR LF added.
#pragma once

#include "formconv/FormTree.h"
#include "rtl/MemoryStream.h"

#include <string>
#include <string_view>

namespace formtext {

inline formconv::TFormObject Tree(std::string_view lines)
{
    std::string text;
    for (const char c : lines) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    rtl::TMemoryStream input(text);
    return formconv::TextFormToTree(input, rtl::CodePage::FromNumber(932), formconv::TFormStyle::Classic);
}

}  // namespace formtext
