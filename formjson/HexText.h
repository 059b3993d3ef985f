// Hexadecimal text back to bytes (the JSON writer writes the digits in place,
// two upper-case ones a byte).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace formjson {

// Nothing when the text is not pairs of hexadecimal digits (either case).
std::optional<std::string> HexBytes(std::string_view text);

}  // namespace formjson
