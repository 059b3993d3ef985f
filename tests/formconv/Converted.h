// The conversions and the writer over bytes in memory, and files read whole,
// for tests that compare what comes out.
#pragma once

#include "formconv/FormConversion.h"
#include "formconv/Writer.h"
#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace converted {

// In the system's code page, which is 932 wherever the tests run.
inline std::string ToText(std::string_view binary, formconv::TFormStyle style = formconv::TFormStyle::Classic)
{
    rtl::TMemoryStream input(binary);
    rtl::TMemoryStream output;
    formconv::BinaryFormToText(input, output, rtl::CodePage::System(), style);
    return output.ToString();
}

inline std::string ToBinary(std::string_view text, formconv::TFormStyle style = formconv::TFormStyle::Classic)
{
    rtl::TMemoryStream input(text);
    rtl::TMemoryStream output;
    formconv::TextFormToBinary(input, output, rtl::CodePage::System(), style);
    return output.ToString();
}

inline std::string ToResource(std::string_view text)
{
    rtl::TMemoryStream input(text);
    rtl::TMemoryStream output;
    formconv::TextFormToResource(input, output);
    return output.ToString();
}

// What the puts of a writer with a 4096-byte buffer hand to its output.
inline std::string Written(const std::function<void(formconv::TWriter&)>& put)
{
    rtl::TMemoryStream output;
    {
        formconv::TWriter writer(output, 4096);
        put(writer);
    }
    return output.ToString();
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    rtl::TFileStream file(path, rtl::FileMode::OpenRead);
    rtl::TMemoryStream bytes;
    bytes.CopyFrom(file);
    return bytes.ToString();
}

}  // namespace converted
