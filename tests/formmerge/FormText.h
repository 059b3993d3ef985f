// Forms of the merge and diff tests written as text: the tree of a text
// form, and the text of a tree, in the classic style and code page 932.
#pragma once

#include "formconv/FormTree.h"
#include "rtl/BufferedWriter.h"
#include "rtl/MemoryStream.h"

#include <string>
#include <string_view>

inline const rtl::CodePage& TestCodePage()
{
    static const rtl::CodePage codePage = rtl::CodePage::FromNumber(932);
    return codePage;
}

// The text's lines end in LF here, and CR LF in what the writer writes.
inline std::string CrLf(std::string_view text)
{
    std::string result;
    for (const char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

inline formconv::TFormObject Tree(std::string_view text,
                                  formconv::TFormStyle style = formconv::TFormStyle::Classic)
{
    rtl::TMemoryStream input(text);
    return formconv::TextFormToTree(input, TestCodePage(), style);
}

inline std::string Text(const formconv::TFormObject& root,
                        formconv::TFormStyle style = formconv::TFormStyle::Classic)
{
    rtl::TMemoryStream output;
    rtl::TBufferedWriter writer(output, 4096);
    formconv::TreeToTextForm(root, writer, TestCodePage(), style);
    writer.Flush();
    return output.ToString();
}
