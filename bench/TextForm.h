// The text form that the benchmark programs on the Windows build load.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

// A text form of about the size in bytes, the same every run: Shift-JIS
// lines, "ファイルを開く" among them.
inline std::string TextForm(std::size_t bytes)
{
    std::string text = "object Form1: TForm1\r\n";
    for (int i = 0; text.size() < bytes; ++i)
        text += "  object Button" + std::to_string(i) +
                ": TButton\r\n    Caption = '\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x8A\x4A\x82\xAD'\r\n"
                "    TabOrder = " + std::to_string(i % 50) + "\r\n  end\r\n";
    return text + "end\r\n";
}

}  // namespace bench
