/*
 * Turns hexadecimal text into bytes, two digits a byte, and gives nothing at the first pair that
 * holds another character.
 */
#include "HexText.h"

namespace formjson {
namespace {

int DigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> HexBytes(std::string_view text)
{
    // An odd length leaves a digit without its partner; an empty text passes and gives an empty
    // string.
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string bytes(text.size() / 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = DigitValue(text[2 * i]);
        const int low = DigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "4F" gives 4 and 15, and so 0x4F.
        bytes[i] = static_cast<char>(high << 4 | low);
    }
    return bytes;
}

}  // namespace formjson
