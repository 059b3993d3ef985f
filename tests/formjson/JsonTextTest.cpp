// The JSON writer's strings, whose bytes are tested a word at a time: every
// byte that needs an escape, or is beyond ASCII, found at every place of
// strings of every length around the word sizes, and a writer whose room is
// smaller than the string.
#include "formjson/JsonText.h"
#include "rtl/BufferedWriter.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The bytes that decide: around the blank, the quote, the backslash, the
// end of ASCII.
const unsigned char OddBytes[] = {0x00, 0x0A, 0x1F, 0x20, '"', '\\', '!', '#', '[', ']', 0x7E, 0x7F, 0x80, 0xE3, 0xFF};

std::string Escaped(const std::string& text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            json += {'\\', c};
        else if (c == '\n')
            json += "\\n";
        else if (byte < 0x20)
            json += std::string("\\u00") + Hex[byte >> 4] + Hex[byte & 15];
        else
            json += c;
    }
    return json + "\"";
}

std::string Written(const std::string& text, std::size_t room)
{
    rtl::TMemoryStream output;
    {
        rtl::TBufferedWriter writer(output, room);
        formjson::TJsonText json(writer);
        json.String(text);
        writer.Flush();
    }
    return output.ToString();
}

TEST(JsonText, EveryOddByteIsFoundWhereverItStands)
{
    for (std::size_t length = 1; length <= 20; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const unsigned char odd : OddBytes) {
                std::string text(length, 'a');
                text[at] = static_cast<char>(odd);
                SCOPED_TRACE("length " + std::to_string(length) + ", byte " + std::to_string(odd) + " at " +
                             std::to_string(at));
                const bool plain = odd >= 0x20 && odd < 0x80 && odd != '"' && odd != '\\';
                EXPECT_EQ(formjson::IsPlainAscii(text), plain);
                EXPECT_EQ(Written(text, 4096), Escaped(text));
            }
        }
    }
    EXPECT_TRUE(formjson::IsPlainAscii(""));
}

TEST(JsonText, AStringLongerThanTheWritersRoomIsWrittenWhole)
{
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += (i % 50 == 0) ? '"' : static_cast<char>('a' + i % 26);
    EXPECT_EQ(Written(text, 64), Escaped(text));
    EXPECT_EQ(Written(std::string(200, 'x'), 64), Escaped(std::string(200, 'x')));
}

}  // namespace
