// Bytes as hexadecimal text, two upper-case digits a byte, and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace formjson {

void AppendHex(std::string& text, const void* bytes, std::size_t count);
std::string HexText(std::string_view bytes);
// Nothing when the text is not pairs of hexadecimal digits (either case).
std::optional<std::string> HexBytes(std::string_view text);

}  // namespace formjson
