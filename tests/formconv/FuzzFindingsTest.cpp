// What fuzzing the converters found, each kept as the smallest input that
// showed it.
#include "Converted.h"
#include "ErrorMessage.h"
#include "StreamBytes.h"

#include "formconv/ValueTag.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace formconv;
using namespace streambytes;
using converted::ToBinary;
using converted::ToText;
using errormessage::MessageOf;

namespace {

std::string RootStream(const std::string& properties)
{
    return Join({"TPF0", Short("TA"), Short("A"), properties, 0, 0});
}

std::string RootText(const std::string& properties)
{
    return "object A: TA\r\n" + properties + "\r\nend\r\n";
}

}  // namespace

// An exponent beyond the range of a long once overflowed the sum that tells
// a huge number from a tiny one.
TEST(FuzzFindings, ExponentsBeyondALongOverflowOrVanish)
{
    EXPECT_EQ(MessageOf<rtl::EConvertError>([] { ToBinary(RootText("V = 1E99999999999999999999")); }),
              "'1E99999999999999999999' は浮動小数点数ではありません");
    EXPECT_EQ(ToBinary(RootText("V = 5E-99999999999999999999")),
              RootStream(Join({Short("V"), tgExtended, Extended(0.0L)})));
}

// The largest values of the date and currency types are written rounded to 15
// digits, beyond the type's range, and once failed to read back; subnormal
// extended values read back as zero natively. Each stream now comes back
// from its text byte for byte; a text beyond that rounding still fails.
TEST(FuzzFindings, ExtremeValuesComeBackFromTheirText)
{
    using DoubleLimits = std::numeric_limits<double>;
    using Int64Limits = std::numeric_limits<std::int64_t>;
    const std::string streams[] = {
        RootStream(Join({Short("V"), tgDate, Double(DoubleLimits::max())})),
        RootStream(Join({Short("V"), tgDate, Double(DoubleLimits::lowest())})),
        RootStream(Join({Short("V"), tgCurrency, Int64(Int64Limits::max())})),
        RootStream(Join({Short("V"), tgCurrency, Int64(Int64Limits::min())})),
        RootStream(Join({Short("V"), tgSingle, Single(std::numeric_limits<float>::max())})),
        RootStream(Join({Short("V"), tgExtended, Extended(1, 0)})),
        RootStream(Join({Short("V"), tgExtended, Extended(0x123456789ABC, 0x8000)})),
    };
    for (const std::string& stream : streams)
        EXPECT_EQ(ToBinary(ToText(stream)), stream) << ToText(stream);

    EXPECT_THROW(ToBinary(RootText("V = 1.79769313486233E308d")), rtl::EConvertError);
    EXPECT_THROW(ToBinary(RootText("V = -9.22337203685479E18c")), rtl::EConvertError);
}
