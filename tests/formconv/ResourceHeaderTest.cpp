/*
 * Checks the resource header that stands before a binary form stream, in both directions.
 * BuildResourceHeader finds the class name in a stream and returns the header for it, and
 * SkipResourceHeader moves a stream from the start of such a header to the signature behind it.
 * The layout expected throughout is 0xFF and a 16-bit type, the name with a closing zero, two flag
 * bytes and the 32-bit size of the form stream. One test joins the two by skipping what was built.
 */
#include "ErrorMessage.h"
#include "StreamBytes.h"

#include "formconv/ResourceHeader.h"
#include "formconv/ValueTag.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringTable.h"

#include <gtest/gtest.h>

using namespace formconv;
using namespace streambytes;
using errormessage::MessageOf;

namespace {

// The shortest stream of a root object: signature, prefix, names, two ends.
std::string Stream(const std::string& prefix, const std::string& className)
{
    return Join({"TPF0", prefix, Short(className), Short("Form1"), 0, 0});
}

}  // namespace

TEST(BuildResourceHeader, WritesTypeUpperCasedNameFlagsAndSize)
{
    const std::string stream = Stream("", "TForm1");
    // The size covers the form stream alone, not the header: 4 bytes of signature, 7 and 6 for the
    // two names with their length bytes, and 2 end markers make 19.
    EXPECT_EQ(BuildResourceHeader(stream), Join({0xFF, 0x0A, 0, "TFORM1", 0, 0x30, 0x10, Int32(19)}));
    EXPECT_EQ(BuildResourceHeader(stream).size(), 16u);
}

TEST(BuildResourceHeader, FindsTheClassNameAfterAnyPrefix)
{
    struct Case {
        std::string prefix;
        std::string className;
        std::string name;  // as the header holds it
    };
    // The position after a prefix may take one, two or four bytes, and the name is found only if
    // exactly that many are passed over. The odd name holds the neighbours of a-z and A-Z, such as
    // the backquote and the brace, to catch a range that is off by one. 70 bytes is the longest
    // name accepted.
    const Case cases[] = {
        {Join({0xF1}), "TFrame2", "TFRAME2"},
        {Join({0xF4}), "TFrame2", "TFRAME2"},
        {Join({0xF3, tgInt8, 5}), "TFrame2", "TFRAME2"},
        {Join({0xF2, tgInt16, Int16(-300)}), "TFrame2", "TFRAME2"},
        {Join({0xF3, tgInt32, Int32(70000)}), "TFrame2", "TFRAME2"},
        // Only a-z change; other bytes, double-byte ones included, stay.
        {"", "azAZ_09`{@[\x82\xa0\xe0\xfc", "AZAZ_09`{@[\x82\xa0\xe0\xfc"},
        {"", Repeat('q', 70), Repeat('Q', 70)},
    };
    for (const Case& c : cases) {
        const std::string stream = Stream(c.prefix, c.className);
        const std::string header = BuildResourceHeader(stream);
        EXPECT_EQ(header, Join({0xFF, 0x0A, 0, c.name, 0, 0x30, 0x10,
                                Int32(static_cast<std::int32_t>(stream.size()))}))
            << testing::PrintToString(c.prefix);
    }
}

TEST(BuildResourceHeader, RefusesNamesTheHeaderCannotHoldAndCutStreams)
{
    const std::string name71 = Repeat('q', 71);
    // One byte over the limit is an error of writing, and its message carries both the name and
    // the limit.
    EXPECT_EQ(MessageOf<rtl::EWriteError>([&] { BuildResourceHeader(Stream("", name71)); }),
              rtl::Format(rtl::LoadStr(rtl::SClassNameTooLong), {name71, 70}));
    // Cut before the class name, inside the child position, and inside a name that claims 6 bytes
    // but has 4.
    for (const std::string& cut : {std::string("TPF0"), Join({"TPF0", 0xF3, tgInt8}), Join({"TPF0", 6, "TFor"})})
        EXPECT_THROW(BuildResourceHeader(cut), rtl::EReadError) << testing::PrintToString(cut);
}

TEST(SkipResourceHeader, LeavesTheStreamAtTheSignature)
{
    // Names from 1 byte up to the 76 bytes the skipping buffer holds, behind
    // bytes that were read before (the seek is relative).
    for (std::size_t length : {1u, 6u, 60u, 68u, 69u, 70u, 75u, 76u}) {
        const std::string header = Join({0xFF, 0x0A, 0, Repeat('N', length), 0, 0x30, 0x10, Int32(6)});
        rtl::TMemoryStream stream("xyz" + header + "TPF0ab");
        stream.SetPosition(3);
        SkipResourceHeader(stream);
        // Besides the name, a header has 10 bytes: 3 for the type, 1 closing zero, 2 for the flags
        // and 4 for the size.
        EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(3 + length + 10)) << length;
    }
    // What the writer builds, the reader skips.
    const std::string built = BuildResourceHeader(Stream(Join({0xF3, tgInt8, 1}), Repeat('c', 70)));
    rtl::TMemoryStream stream(built + "TPF0");
    SkipResourceHeader(stream);
    EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(built.size()));
}

TEST(SkipResourceHeader, RefusesAnythingButTypeTenByNumber)
{
    // The type is stored low byte first, so 0x0A, 1 is 266 and not 10. The last image is a form
    // stream with no header at all.
    const std::string images[] = {
        "",
        Join({0xFF}),
        Join({0xFE, 0x0A, 0, "TFORM1", 0}),
        Join({0xFF, 0x0B, 0, "TFORM1", 0}),
        Join({0xFF, 0x0A, 1, "TFORM1", 0}),
        "TPF0",
    };
    for (const std::string& image : images) {
        rtl::TMemoryStream stream(image);
        // Images too short to hold a type raise the same error as a wrong type, not a read error.
        EXPECT_EQ(MessageOf<rtl::EInvalidImage>([&] { SkipResourceHeader(stream); }), rtl::LoadStr(rtl::SInvalidImage))
            << testing::PrintToString(image);
    }
}
