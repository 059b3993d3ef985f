// Binary form streams to text and back, and text to binary and back: what the
// writer puts with its canonical encodings comes back byte for byte, except
// for the few values the text form cannot tell apart.
#include "Converted.h"
#include "StreamBytes.h"
#include "StreamItems.h"

#include "formconv/FormConversion.h"
#include "formconv/Writer.h"
#include "rtl/AsciiCase.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/FloatText.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

using namespace formconv;
using namespace streambytes;
using namespace converted;

namespace {

// Where two streams part, with the bytes around it, for failure messages.
std::string FirstDifference(std::string_view a, std::string_view b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    auto around = [&](std::string_view s) {
        std::string hex;
        for (std::size_t i = at; i < s.size() && i < at + 16; ++i) {
            static const char digits[] = "0123456789ABCDEF";
            hex += {digits[static_cast<unsigned char>(s[i]) >> 4], digits[s[i] & 15], ' '};
        }
        return hex;
    };
    return "differ at byte " + std::to_string(at) + ": " + around(a) + "| " + around(b);
}

long double Decimal(const std::string& text)
{
    const rtl::DecimalSeparatorGuard dot('.');
    return *rtl::TextToFloat(text);
}

// Random canonical binary form streams of a style, the same for the same seed
// on every platform (only the engine's raw output is used). In the lossy
// mode they also hold the values whose text reads back as something else.
// In the Unicode style strings are written by its rule, integers may take 64
// bits and whole extended values are no loss.
class StreamGenerator {
public:
    StreamGenerator(std::uint32_t seed, bool lossy, TFormStyle style = TFormStyle::Classic)
        : random_(seed), lossy_(lossy), unicode_(style == TFormStyle::Unicode)
    {
    }

    std::string Generate()
    {
        return Written([&](TWriter& w) {
            w.PutSignature();
            PutObject(w, 1);
        });
    }

private:
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }
    bool Chance(std::uint32_t percent) { return Below(100) < percent; }
    char Pick(std::string_view from) { return from[Below(static_cast<std::uint32_t>(from.size()))]; }

    std::string Identifier()
    {
        static const std::string first = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
        std::string name(1, Pick(first));
        for (std::uint32_t n = Below(12); n > 0; --n)
            name += Pick(first + "0123456789");
        return name;
    }

    // Not a word that opens or closes an object in the text.
    std::string PropertyName()
    {
        std::string name = Identifier();
        while (rtl::SameTextAscii(name, "end") || rtl::SameTextAscii(name, "object") || rtl::SameTextAscii(name, "inherited"))
            name = Identifier();
        for (std::uint32_t parts = Below(3); parts > 0 && Chance(30); --parts)
            name += "." + Identifier();
        return name;
    }

    void PutObject(TWriter& w, int depth)
    {
        TPrefixFlags flags = 0;
        if (Chance(20))
            flags |= pfInherited;
        else if (Chance(10))
            flags |= pfInline;
        if (Chance(20))
            flags |= pfChildPos;
        std::int32_t position = static_cast<std::int32_t>(Chance(80) ? Below(50) : Below(0x7FFFFFFF));
        if (lossy_ && flags & pfChildPos && Chance(30))
            position = -1 - static_cast<std::int32_t>(Below(1000));
        w.PutObjectPrefix(flags, position);
        w.PutShortString(Identifier());
        w.PutShortString(Chance(15) ? "" : Identifier());
        for (std::uint32_t n = Below(8); n > 0; --n)
            PutProperty(w, depth);
        w.PutEndMarker();
        for (std::uint32_t n = depth < 4 ? Below(4) : 0; n > 0; --n)
            PutObject(w, depth + 1);
        w.PutEndMarker();
    }

    void PutProperty(TWriter& w, int depth)
    {
        w.PutShortString(PropertyName());
        PutValue(w, depth, true);
    }

    // Null ends a list, so it stands only in a property's value position.
    void PutValue(TWriter& w, int depth, bool nullAllowed)
    {
        switch (Below(depth < 7 ? 14 : 11)) {
        case 0: PutInteger(w); break;
        case 1: PutExtended(w); break;
        case 2: w.PutString(Bytes(unicode_)); break;
        case 3: PutWide(w); break;
        case 4: PutIdentifier(w, nullAllowed); break;
        case 5: PutBinary(w); break;
        case 6: PutSet(w); break;
        case 7: w.PutSingle(Single()); break;
        case 8: PutCurrency(w); break;
        case 9: w.PutDate(static_cast<double>(DecimalValue(15))); break;
        case 10: PutInteger(w); break;
        case 11:
        case 12: PutList(w, depth); break;
        case 13: PutCollection(w, depth); break;
        }
    }

    void PutInteger(TWriter& w)
    {
        static const std::int64_t edges[] = {INT64_MIN, -2147483649LL, -2147483647 - 1, -32769, -32768, -129,
                                             -128, -1, 0, 1, 127, 128, 32767, 32768, 2147483647, 2147483648LL,
                                             INT64_MAX};
        if (!unicode_) {
            const std::int64_t edge = edges[2 + Below(std::size(edges) - 4)];
            w.PutInteger(Chance(50) ? static_cast<std::int32_t>(edge) : static_cast<std::int32_t>(random_()));
            return;
        }
        const std::int64_t any = static_cast<std::int64_t>(static_cast<std::uint64_t>(random_()) << 32 | random_());
        w.PutInt64(Chance(50) ? edges[Below(std::size(edges))] : Chance(50) ? any : static_cast<std::int32_t>(any));
    }

    // Up to `digits` significant decimal digits and an exponent: what the
    // text keeps of a value.
    long double DecimalValue(std::uint32_t digits)
    {
        std::string text = Chance(50) ? "-" : "";
        text += static_cast<char>('1' + Below(9));
        text += '.';
        for (std::uint32_t n = Below(digits); n > 0; --n)
            text += static_cast<char>('0' + Below(10));
        text += "E" + std::to_string(static_cast<int>(Below(80)) - 40);
        return Decimal(text);
    }

    void PutExtended(TWriter& w)
    {
        if (lossy_ && Chance(30)) {
            static const long double lossy[] = {INFINITY, -INFINITY, NAN, 2.0L, -100.0L, 1.0L / 3};
            w.PutExtended(lossy[Below(std::size(lossy))]);
            return;
        }
        // A value that the text shows with neither "." nor "E" reads back as
        // an integer, but for the Unicode style, which keeps a decimal point.
        long double value;
        std::string text;
        do {
            value = Chance(10) ? static_cast<long double>(static_cast<int>(Below(2000)) - 1000) : DecimalValue(15);
            const rtl::DecimalSeparatorGuard dot('.');
            text = rtl::FloatToText(value);
        } while (!unicode_ && text.find_first_of(".E") == std::string::npos);
        w.PutExtended(value);
    }

    float Single()
    {
        float value;
        do {
            const std::uint32_t bits = static_cast<std::uint32_t>(random_());
            std::memcpy(&value, &bits, sizeof value);
        } while (!std::isfinite(value));
        return value;
    }

    void PutBinary(TWriter& w)
    {
        std::string bytes;
        for (std::uint32_t count = Chance(20) ? Below(300) : Below(40); count > 0; --count)
            bytes += static_cast<char>(Below(256));
        w.PutBinary([&](rtl::TStream& s) { s.WriteBuffer(bytes.data(), bytes.size()); });
    }

    // Scaled values of up to 15 digits, which the text holds exactly.
    void PutCurrency(TWriter& w)
    {
        const std::uint64_t bits = static_cast<std::uint64_t>(random_()) << 32 | random_();
        const auto value = static_cast<std::int64_t>(bits % 1000000000000000ULL);
        w.PutCurrency(Chance(50) ? value : -value);
    }

    // Control bytes, apostrophes, ASCII, half-width katakana and Shift-JIS
    // pairs (unless ASCII only), in lengths around the line width and the
    // 255-byte limit.
    std::string Bytes(bool asciiOnly)
    {
        static const std::uint32_t lengths[] = {0, 1, 5, 20, 63, 64, 65, 66, 130, 255, 256, 300};
        const std::uint32_t length = Chance(50) ? Below(20) : lengths[Below(std::size(lengths))];
        std::string bytes;
        while (bytes.size() < length) {
            std::uint32_t kind = Below(6);
            if (asciiOnly && (kind == 2 || kind == 3))
                kind = 5;
            switch (kind) {
            case 0: bytes += static_cast<char>(Below(32)); break;
            case 1: bytes += '\''; break;
            case 2: bytes += static_cast<char>(0xA1 + Below(0x3F)); break;
            case 3:
                bytes += static_cast<char>(0x82 + Below(8));
                bytes += static_cast<char>(0x40 + Below(0xBD));
                break;
            default: bytes += static_cast<char>(32 + Below(95)); break;
            }
        }
        return bytes;
    }

    // At least one unit above 255, unless lossy; long ones split into line
    // pieces of both kinds. In the Unicode style at least one unit beyond
    // ASCII, surrogates paired and alone, written by the style's rule.
    void PutWide(TWriter& w)
    {
        const std::uint32_t length = Chance(40) ? 60 + Below(300) : 1 + Below(30);
        std::u16string units;
        while (units.size() < length) {
            switch (Below(unicode_ ? 9 : 7)) {
            case 7: units += {static_cast<char16_t>(0xD800 + Below(0x400)), static_cast<char16_t>(0xDC00 + Below(0x400))}; break;
            case 8: units += static_cast<char16_t>(0xD800 + Below(0x800)); break;
            case 0: units += static_cast<char16_t>(Below(32)); break;
            case 1: units += u'\''; break;
            case 2: units += static_cast<char16_t>(128 + Below(128)); break;
            case 3: units += static_cast<char16_t>(0x3041 + Below(0x5E)); break;
            case 4: units += static_cast<char16_t>(0x4E00 + Below(0x5000)); break;
            case 5: units += static_cast<char16_t>(256 + Below(0xFF00)); break;
            default: units.append(Below(80), static_cast<char16_t>('a' + Below(26))); break;
            }
        }
        if (unicode_) {
            if (std::all_of(units.begin(), units.end(), [](char16_t unit) { return unit < 128; }))
                units[Below(static_cast<std::uint32_t>(units.size()))] = Chance(50) ? u'\u00D7' : u'\u3042';
            w.PutUnicodeString(units);
            return;
        }
        bool wide = false;
        for (char16_t unit : units)
            wide = wide || unit > 255;
        if (!wide && !(lossy_ && Chance(30)))
            units[Below(static_cast<std::uint32_t>(units.size()))] = u'\u3042';
        w.PutWideString(units);
    }

    void PutIdentifier(TWriter& w, bool nullAllowed)
    {
        static const char* const words[] = {"False", "True", "nil", "Null"};
        std::string text = Chance(30) ? words[Below(nullAllowed ? 4 : 3)] : PropertyName();
        w.PutIdentifier(text);
    }

    void PutSet(TWriter& w)
    {
        w.PutTag(tgSet);
        for (std::uint32_t n = Below(5); n > 0; --n)
            w.PutShortString(Identifier());
        w.PutShortString("");
    }

    void PutList(TWriter& w, int depth)
    {
        w.PutListBegin();
        for (std::uint32_t n = Below(5); n > 0; --n)
            PutValue(w, depth + 1, false);
        w.PutEndMarker();
    }

    // Any but -1, which the text takes for none.
    std::int32_t OrderValue()
    {
        const std::int32_t value = static_cast<std::int32_t>(Below(1000)) - 500;
        return value == -1 ? 1 : value;
    }

    void PutCollection(TWriter& w, int depth)
    {
        w.PutTag(tgCollection);
        for (std::uint32_t items = Below(4); items > 0; --items) {
            if (Chance(40))
                w.PutInteger(lossy_ && Chance(30) ? -1 : OrderValue());
            w.PutListBegin();
            for (std::uint32_t n = Below(4); n > 0; --n)
                PutProperty(w, depth + 1);
            w.PutEndMarker();
        }
        w.PutEndMarker();
    }

    std::mt19937 random_;
    const bool lossy_;
    const bool unicode_;
};

constexpr std::uint32_t GeneratedCases = 400;

TEST(RoundTrip, GeneratedCanonicalStreamsComeBackByteForByte)
{
    for (const TFormStyle style : {TFormStyle::Classic, TFormStyle::Unicode}) {
        for (std::uint32_t seed = 1; seed <= GeneratedCases; ++seed) {
            const std::string binary = StreamGenerator(seed, false, style).Generate();
            const std::string text = ToText(binary, style);
            const std::string again = ToBinary(text, style);
            ASSERT_TRUE(again == binary) << "seed " << seed << ", " << FirstDifference(binary, again) << "\n" << text;
        }
    }
}

// With values the text cannot tell apart, the binary changes once, and only
// in those values; from then on text and binary are fixed points.
TEST(RoundTrip, TextWrittenByTheConverterIsReadAndWrittenAgainUnchanged)
{
    for (const TFormStyle style : {TFormStyle::Classic, TFormStyle::Unicode}) {
        for (std::uint32_t seed = 1; seed <= GeneratedCases; ++seed) {
            const std::string original = StreamGenerator(seed, true, style).Generate();
            const std::string binary = ToBinary(ToText(original, style), style);
            EXPECT_EQ(streamitems::Compare(original, binary).unexplained, "") << "seed " << seed;
            const std::string text = ToText(binary, style);
            const std::string again = ToBinary(text, style);
            ASSERT_TRUE(again == binary) << "seed " << seed << ", " << FirstDifference(binary, again);
            ASSERT_EQ(ToText(again, style), text) << "seed " << seed;
        }
    }
}

// What the text form cannot say: each value comes back as the second one.
TEST(RoundTrip, ValuesTheTextCannotTellApart)
{
    struct Case {
        const char* what;
        std::function<void(TWriter&)> put;
        std::function<void(TWriter&)> back;
        TFormStyle style = TFormStyle::Classic;
    };
    auto root = [](const std::function<void(TWriter&)>& value) {
        return Written([&](TWriter& w) {
            w.PutSignature();
            w.PutShortString("TA");
            w.PutShortString("A");
            w.PutShortString("V");
            value(w);
            w.PutEndMarker();
            w.PutEndMarker();
        });
    };
    const Case cases[] = {
        {"integral extended", [](TWriter& w) { w.PutExtended(2); }, [](TWriter& w) { w.PutInteger(2); }},
        {"large integral extended", [](TWriter& w) { w.PutExtended(-100000); },
         [](TWriter& w) { w.PutInteger(-100000); }},
        {"infinity", [](TWriter& w) { w.PutExtended(-INFINITY); }, [](TWriter& w) { w.PutIdentifier("INF"); }},
        {"not a number", [](TWriter& w) { w.PutExtended(NAN); }, [](TWriter& w) { w.PutIdentifier("NAN"); }},
        {"single infinity", [](TWriter& w) { w.PutSingle(INFINITY); }, [](TWriter& w) { w.PutIdentifier("INFs"); }},
        {"date not a number", [](TWriter& w) { w.PutDate(NAN); }, [](TWriter& w) { w.PutIdentifier("NANd"); }},
        {"more than 15 digits", [](TWriter& w) { w.PutExtended(1.0L / 3); },
         [](TWriter& w) { w.PutExtended(Decimal("0.333333333333333")); }},
        {"currency of 16 digits", [](TWriter& w) { w.PutCurrency(1234567890123456); },
         [](TWriter& w) { w.PutCurrency(1234567890123460); }},
        {"narrow wide string", [](TWriter& w) { w.PutWideString(u"caf\u00E9"); },
         [](TWriter& w) { w.PutString("caf\xE9"); }},
        {"empty wide string", [](TWriter& w) { w.PutWideString(u""); }, [](TWriter& w) { w.PutString(""); }},
        // The newer designers' values in the classic style, and what even
        // their own style cannot tell apart.
        {"UTF-8 string", [](TWriter& w) { w.PutUnicodeString(u"a\u3042"); },
         [](TWriter& w) { w.PutWideString(u"a\u3042"); }},
        {"64-bit integer", [](TWriter& w) { w.PutInt64(5000000000); },
         [](TWriter& w) { w.PutExtended(5000000000); }},
        {"double", [](TWriter& w) {
             w.PutTag(tgDouble);
             w.PutBytes("\0\0\0\0\0\0\xF8\x3F", 8);
         },
         [](TWriter& w) { w.PutExtended(1.5); }, TFormStyle::Unicode},
        {"UTF-8 string of a tie", [](TWriter& w) {
             w.PutTag(tgUtf8String);
             w.PutBytes("\x02\0\0\0\xC3\x97", 6);
         },
         [](TWriter& w) { w.PutWideString(u"\u00D7"); }, TFormStyle::Unicode},
        {"order value -1", [](TWriter& w) {
             w.PutTag(tgCollection);
             w.PutInteger(-1);
             w.PutListBegin();
             w.PutEndMarker();
             w.PutEndMarker();
         },
         [](TWriter& w) {
             w.PutTag(tgCollection);
             w.PutListBegin();
             w.PutEndMarker();
             w.PutEndMarker();
         }},
    };
    for (const Case& c : cases) {
        const std::string binary = root(c.put);
        const std::string text = ToText(binary, c.style);
        EXPECT_EQ(ToBinary(text, c.style), root(c.back)) << c.what << "\n" << text;
    }

    const std::string negativePosition = Join({"TPF0", 0xF3, tgInt8, -3, Short("TA"), Short("A"), 0, 0});
    EXPECT_EQ(ToBinary(ToText(negativePosition)), Join({"TPF0", 0xF1, Short("TA"), Short("A"), 0, 0}));
    // One keyword shows an object: "inline" keeps bit 2 only.
    const std::string inheritedInline = Join({"TPF0", 0xF7, tgInt8, 2, Short("TA"), Short("A"), 0, 0});
    EXPECT_EQ(ToBinary(ToText(inheritedInline)), Join({"TPF0", 0xF6, tgInt8, 2, Short("TA"), Short("A"), 0, 0}));
}

// A long wide string is written in line pieces; a piece may hold only codes
// up to 255 and so read as a narrow literal beside wide ones.
TEST(RoundTrip, LongWideStringsOfMixedPiecesComeBack)
{
    std::u16string caption;
    for (int i = 0; i < 300; ++i)
        caption += i % 100 < 70 ? static_cast<char16_t>('a' + i % 26) : static_cast<char16_t>(0x3042 + i % 80);
    const std::string binary = Join({"TPF0", Short("TForm1"), Short("Form1"), Short("Caption"), tgWideString,
                                     Int32(static_cast<std::int32_t>(caption.size()))})
                               + std::string(reinterpret_cast<const char*>(caption.data()), caption.size() * 2)
                               + Join({0, 0});
    const std::string text = ToText(binary);
    EXPECT_NE(text.find("    '" + std::string("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijkl")
                        + "' +\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("#12354"), std::string::npos);
    EXPECT_EQ(ToBinary(text), binary);
}

TEST(RoundTrip, NestingUpToTheLimitComesBack)
{
    const std::string binary = Written([](TWriter& w) {
        w.PutSignature();
        // Objects down to the level above the limit, and a collection in
        // the deepest one.
        const int panels = MaxNestingDepth - 2;
        for (int i = 0; i < panels; ++i) {
            w.PutShortString("TPanel");
            w.PutShortString("");
            w.PutEndMarker();
        }
        w.PutShortString("TList");
        w.PutShortString("Deepest");
        w.PutShortString("Items");
        w.PutTag(tgCollection);
        w.PutEndMarker();
        w.PutEndMarker();
        w.PutEndMarker();
        for (int i = 0; i < panels; ++i)
            w.PutEndMarker();
    });
    EXPECT_EQ(ToBinary(ToText(binary)), binary);
}

// The forms checked in as samples: each text is what its binary converts
// to, and converts to that binary.
TEST(RoundTrip, SampleFormsMatchTheirBinaryFiles)
{
    const char* source = std::getenv("TOLVEX_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "TOLVEX_SOURCE_DIR names the source tree";
    const std::filesystem::path samples = std::filesystem::path(source) / "samples";
    for (const char* name : {"AboutBox.dfm", "MainForm.dfm", "OptionsDialog.dfm"}) {
        const std::string text = ReadFile(samples / "text" / name);
        const std::string binary = ReadFile(samples / "binary" / name);
        const std::string resource = ToResource(text);
        EXPECT_TRUE(resource == binary) << name << ": " << FirstDifference(resource, binary);
        rtl::TMemoryStream binaryInput(binary);
        rtl::TMemoryStream textOutput;
        ResourceFormToText(binaryInput, textOutput);
        EXPECT_EQ(textOutput.View(), text) << name;
    }
}

}  // namespace
