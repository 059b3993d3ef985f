/*
 * Feeds hand-built byte strings to TReader and checks the values it takes, the messages it raises
 * and the read requests it sends to its stream. Join lays tags, lengths and payloads end to end, a
 * reader with a chosen buffer size is put over them, and the takes must follow the order of the
 * bytes. Values that follow one another in a stream also check each other, since a take of the
 * wrong length would shift the next one. RecordingStream stands in where requests or short
 * deliveries matter, and RecordingVisitor turns the callbacks of a walk into one string that can
 * be compared.
 */
#include "ErrorMessage.h"
#include "StreamBytes.h"

#include "formconv/Reader.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

using namespace formconv;
using namespace streambytes;
using errormessage::MessageOf;

namespace {

// A stream over fixed bytes that records every read request and delivers at
// most `limit` bytes per read.
class RecordingStream : public rtl::TStream {
public:
    // Without a limit a read is bounded only by the request and by the bytes left.
    explicit RecordingStream(std::string bytes, std::size_t limit = SIZE_MAX)
        : bytes_(std::move(bytes)), limit_(limit) {}

    // At the end of the bytes the minimum is 0, so a further read returns 0 and raises nothing;
    // turning that into an error is left to the reader.
    std::size_t Read(void* buffer, std::size_t count) override
    {
        // Noted before the clamping below, so the list holds what the reader asked for, not what
        // it got.
        requests.push_back(count);
        const std::size_t n = std::min({count, limit_, bytes_.size() - position_});
        bytes_.copy(static_cast<char*>(buffer), n, position_);
        position_ += n;
        return n;
    }
    std::size_t Write(const void*, std::size_t) override { return 0; }
    std::int64_t Seek(std::int64_t, rtl::SeekOrigin) override
    {
        // Marks the running test as failed but lets it go on, so the other expectations still
        // report.
        ADD_FAILURE() << "the reader never seeks";
        return 0;
    }

    std::vector<std::size_t> requests;

private:
    std::string bytes_;
    std::size_t limit_;
    // Grows only by the clamped count, so it stays at or below bytes_.size() and the unsigned
    // subtraction in Read cannot wrap.
    std::size_t position_ = 0;
};

// Both messages are caught as EReadError below, so only the text tells data that ran out from data
// that is present but not acceptable.
const std::string ReadError = rtl::LoadStr(rtl::SReadError);
const std::string InvalidValue = rtl::LoadStr(rtl::SInvalidPropertyValue);

}  // namespace

TEST(Reader, TakesIntegersOfEveryWidthSignExtended)
{
    struct Case {
        std::string bytes;
        std::int32_t value;
    };
    // The edges of each width. The byte 0x80 must come out as -128 and not 128, and -32769 is the
    // first value below the 16-bit range. The 5 in 16 bits shows that the tag decides the width,
    // even where one byte would have been enough.
    const Case cases[] = {
        {Join({tgInt8, 0x7F}), 127},
        {Join({tgInt8, 0x80}), -128},
        {Join({tgInt8, 0xFF}), -1},
        {Join({tgInt16, Int16(32767)}), 32767},
        {Join({tgInt16, Int16(-32768)}), -32768},
        {Join({tgInt16, Int16(5)}), 5},
        {Join({tgInt32, Int32(INT32_MIN)}), INT32_MIN},
        {Join({tgInt32, Int32(INT32_MAX)}), INT32_MAX},
        {Join({tgInt32, Int32(-32769)}), -32769},
    };
    for (const Case& c : cases) {
        rtl::TMemoryStream stream(c.bytes);
        TReader reader(stream, 4096);
        EXPECT_EQ(reader.TakeInteger(), c.value);
    }
}

// Twelve values stand in one stream and are taken in the same order. A float take accepts its own
// tag or an integer, which is why the integer tags are mixed in between.
TEST(Reader, TakesFloatsOfTheirOwnTagOrAnInteger)
{
    // 1.5 in extended precision: significand 1.1 binary, exponent 0.
    rtl::TMemoryStream stream(Join({
        tgExtended, Extended(0xC000000000000000, 0x3FFF),
        tgExtended, Extended(0xC000000000000000, 0xC000),  // -3
        tgExtended, Extended(0x8000000000000000, 0x7FFF),
        tgExtended, Extended(0xC000000000000000, 0xFFFF),
        tgExtended, Extended(1, 0),
        tgInt8, 7,
        tgSingle, Single(0.1f),
        tgInt16, Int16(-300),
        tgCurrency, Int64(-12500),
        tgInt8, 3,
        tgDate, Double(45000.25),
        tgInt32, Int32(100000),
    }));
    TReader reader(stream, 4096);
    EXPECT_EQ(reader.TakeExtended(), 1.5L);
    // 0xC000 is the sign bit plus the exponent field 0x4000. Less the bias 0x3FFF that leaves 1,
    // so the value is -(1.5 * 2).
    EXPECT_EQ(reader.TakeExtended(), -3.0L);
    // An exponent field of all ones means infinity when only the top significand bit is set. The
    // next value sets one more bit and is not a number, so it is tested with isnan, because it
    // would compare unequal even to itself.
    EXPECT_EQ(reader.TakeExtended(), HUGE_VALL);
    EXPECT_TRUE(std::isnan(reader.TakeExtended()));
    // Significand 1 with exponent field 0 is 2^-16382 * 2^-63, which gives the -16445.
    EXPECT_EQ(reader.TakeExtended(), std::ldexp(1.0L, -16445));  // the smallest denormal
    EXPECT_EQ(reader.TakeExtended(), 7.0L);
    EXPECT_EQ(reader.TakeSingle(), 0.1f);
    EXPECT_EQ(reader.TakeSingle(), -300.0f);
    // Currency is held as a whole number of ten-thousandths, so these eight bytes come back
    // unscaled as -12500, meaning -1.25.
    EXPECT_EQ(reader.TakeCurrency(), -12500);
    // An integer in place of a currency has to be scaled to match: 3 becomes 3 * 10000.
    EXPECT_EQ(reader.TakeCurrency(), 30000);
    EXPECT_EQ(reader.TakeDate(), 45000.25);
    EXPECT_EQ(reader.TakeDate(), 100000.0);
}

TEST(Reader, TakesStringsIdentifiersAndShortStrings)
{
    // Longer than the 255 bytes a one-byte length can state, so it needs the tag with a 32-bit
    // length.
    const std::string long300 = Repeat('x', 300);
    rtl::TMemoryStream stream(Join({
        tgString, Short("abc"),
        tgString, 0,
        tgLongString, Int32(300), long300,
        tgWideString, Int32(3), 'a', 0, 0x42, 0x30, 0xFF, 0xFF,
        tgNull, tgIdent, Short("alClient"), tgFalse, tgTrue, tgNil,
        Short("Font.Name"), 0,
    }));
    TReader reader(stream, 4096);
    EXPECT_EQ(reader.TakeString(), "abc");
    EXPECT_EQ(reader.TakeString(), "");
    EXPECT_EQ(reader.TakeString(), long300);
    // The length counts 16-bit units, not bytes: 3 stands before six bytes. Each unit has its low
    // byte first, so 0x42, 0x30 is U+3042.
    EXPECT_EQ(reader.TakeWideString(), u"a\u3042\uFFFF");
    // Four of these five words are a lone tag byte with no text behind it; only alClient is
    // spelled out in the stream.
    for (const char* identifier : {"Null", "alClient", "False", "True", "nil"})
        EXPECT_EQ(reader.TakeIdentifier(), identifier);
    // Short strings taken this way have no tag, just a length byte, and a length of 0 is the empty
    // string.
    EXPECT_EQ(reader.TakeShortString(), "Font.Name");
    EXPECT_EQ(reader.TakeShortString(), "");
}

TEST(Reader, ReadsTheSameValuesWhateverTheBufferSize)
{
    // Every payload straddles a buffer boundary for one of these sizes.
    const std::string bytes = Join({
        0xF3, tgInt32, Int32(-70000), Short("TForm1"),
        tgWideString, Int32(5), 'a', 0, 0x42, 0x30, 'b', 0, 0x00, 0x4E, 'c', 0,
        tgLongString, Int32(260), Repeat('q', 260),
        tgExtended, Extended(0xC000000000000000, 0x3FFF),
        tgBinary, Int32(3), 1, 2, 3,
    });
    // Size 1 makes the reader refill for every byte, so even a 4-byte length or a 10-byte extended
    // value has to be put together from several fills.
    for (std::size_t size = 1; size <= 24; ++size) {
        // With a limit of 1 the stream hands over a single byte however much is asked for, so the
        // reader must not take a short delivery for the end of the data.
        for (std::size_t limit : {std::size_t{1}, SIZE_MAX}) {
            SCOPED_TRACE(testing::Message() << "buffer " << size << ", delivered " << limit);
            RecordingStream stream(bytes, limit);
            TReader reader(stream, size);
            std::int32_t position = 0;
            // The low bits of 0xF3 are 1 and 2, inherited and child position, so an integer
            // follows the prefix and must be consumed with it.
            EXPECT_EQ(reader.TakeObjectPrefix(position), pfInherited | pfChildPos);
            EXPECT_EQ(position, -70000);
            EXPECT_EQ(reader.TakeShortString(), "TForm1");
            EXPECT_EQ(reader.TakeWideString(), u"a\u3042b\u4E00c");
            EXPECT_EQ(reader.TakeString(), Repeat('q', 260));
            EXPECT_EQ(reader.TakeExtended(), 1.5L);
            // A binary value taken by hand, in stream order: the tag, the raw 32-bit count, then
            // the bytes. ReadInt32 and Read expect no tag of their own.
            reader.ExpectTag(tgBinary);
            EXPECT_EQ(reader.ReadInt32(), 3);
            unsigned char block[3];
            reader.Read(block, 3);
            EXPECT_EQ(block[2], 3);
            // Nothing is left after the block, so even a peek has to ask for more data and fails.
            EXPECT_EQ(MessageOf<rtl::EReadError>([&] { reader.PeekTag(); }), ReadError);
        }
    }
}

TEST(Reader, RefillsWithOneFullBufferReadOnlyWhenExhausted)
{
    // Six bytes delivered at most three at a time to a reader with a buffer of four, so the
    // requests show that it asks for the full buffer size again after a short delivery.
    RecordingStream stream(Join({tgInt8, 1, tgInt8, 2, tgInt8, 3}), 3);
    TReader reader(stream, 4);
    // Building the reader must not touch the stream.
    EXPECT_TRUE(stream.requests.empty());
    EXPECT_EQ(reader.PeekTag(), tgInt8);
    // The second peek finds the tag still buffered: it consumes nothing and causes no request.
    EXPECT_EQ(reader.PeekTag(), tgInt8);
    EXPECT_EQ(stream.requests, (std::vector<std::size_t>{4}));
    EXPECT_EQ(reader.TakeInteger(), 1);
    // The first fill held tag, 1, tag. The value 2 is therefore missing when its tag has been
    // read, and the second fill brings 2, tag, 3, enough for the next take too.
    EXPECT_EQ(reader.TakeInteger(), 2);  // needs a second fill after 3 bytes
    EXPECT_EQ(reader.TakeInteger(), 3);
    EXPECT_EQ(stream.requests, (std::vector<std::size_t>{4, 4}));
    // The buffer is empty again. The end of the data shows only when a third request delivers
    // nothing, so that request is recorded before the error.
    EXPECT_EQ(MessageOf<rtl::EReadError>([&] { reader.AtEndMarker(); }), ReadError);
    EXPECT_EQ(stream.requests, (std::vector<std::size_t>{4, 4, 4}));
}

TEST(Reader, TakesTheObjectPrefixOnlyWhenOneComes)
{
    struct Case {
        std::string bytes;
        TPrefixFlags flags;
        std::int32_t position;
    };
    // A first byte of 0xF0 or above is a prefix whose low four bits are the flags: 0xFD gives 13,
    // that is 8 + 4 + 1, without bit 2 and so without a position. In the last case the first byte
    // is the length 1 of the name, which is no prefix, so the flags are 0 and the byte must stay
    // in the stream.
    const Case cases[] = {
        {Join({0xF3, tgInt8, 2, Short("T")}), pfInherited | pfChildPos, 2},
        {Join({0xF2, tgInt16, Int16(-300), Short("T")}), pfChildPos, -300},
        {Join({0xF1, Short("T")}), pfInherited, 99},
        {Join({0xF4, Short("T")}), 4, 99},
        {Join({0xFD, Short("T")}), 13, 99},
        {Join({Short("T")}), 0, 99},
    };
    for (const Case& c : cases) {
        rtl::TMemoryStream stream(c.bytes);
        TReader reader(stream, 4096);
        // A value that no case stores, so a position still at 99 afterwards proves that the reader
        // left it alone when bit 2 was clear.
        std::int32_t position = 99;
        EXPECT_EQ(reader.TakeObjectPrefix(position), c.flags);
        EXPECT_EQ(position, c.position);
        // The name is read whole only if exactly the prefix and its position were consumed.
        EXPECT_EQ(reader.TakeShortString(), "T");
    }
}

TEST(Reader, ChecksTheSignature)
{
    struct Case {
        std::string bytes;
        std::string message;  // empty: accepted
    };
    // Four bytes in the right order are needed. Four others, even the same letters reversed, are
    // an invalid image, while fewer than four count as missing data.
    const Case cases[] = {
        {"TPF0", ""},
        {"TPF1", rtl::LoadStr(rtl::SInvalidImage)},
        {"0FPT", rtl::LoadStr(rtl::SInvalidImage)},
        {"TPF", ReadError},
        {"", ReadError},
    };
    for (const Case& c : cases) {
        rtl::TMemoryStream stream(c.bytes);
        TReader reader(stream, 4096);
        const std::string message = MessageOf<rtl::EReadError>([&] { reader.CheckSignature(); });
        // MessageOf returns "(no exception)" when the call comes back normally, so an accepted
        // signature has to be compared with that text.
        EXPECT_EQ(message, c.message.empty() ? "(no exception)" : c.message) << c.bytes;
    }
}

TEST(Reader, RefusesWrongTagsNegativeLengthsAndMissingBytes)
{
    const auto integer = [](TReader& r) { r.TakeInteger(); };
    const auto string = [](TReader& r) { r.TakeString(); };
    const auto wide = [](TReader& r) { r.TakeWideString(); };
    struct Case {
        std::string bytes;
        std::function<void(TReader&)> take;
        std::string message;
    };
    // The cases run from wrong tags over negative lengths to missing bytes. The narrow and wide
    // takes refuse each other's tags, even for empty strings. A length of -1 is refused for itself
    // although bytes follow it. INT32_MAX wide units would be 4294967294 bytes, more than a signed
    // 32-bit count can hold, and must still end as plain missing data.
    const Case cases[] = {
        {Join({tgString, 0}), integer, InvalidValue},
        {Join({tgExtended}), integer, InvalidValue},
        {Join({tgWideString, Int32(0)}), string, InvalidValue},
        {Join({tgIdent, 0}), string, InvalidValue},
        {Join({tgString, 0}), wide, InvalidValue},
        {Join({tgInt8, 0}), [](TReader& r) { r.TakeIdentifier(); }, InvalidValue},
        {Join({tgString, 0}), [](TReader& r) { r.TakeExtended(); }, InvalidValue},
        {Join({tgList}), [](TReader& r) { r.ExpectTag(tgCollection); }, InvalidValue},
        {Join({tgList}), [](TReader& r) { r.ExpectEndMarker(); }, InvalidValue},
        {Join({0xF2, tgString, 0}), [](TReader& r) { std::int32_t p = 0; r.TakeObjectPrefix(p); }, InvalidValue},
        {Join({tgLongString, Int32(-1), "abc"}), string, InvalidValue},
        {Join({tgWideString, Int32(INT32_MIN), "abc"}), wide, InvalidValue},
        // Lengths that claim more than the stream holds fail once the data runs out.
        {Join({tgLongString, Int32(INT32_MAX), "abc"}), string, ReadError},
        {Join({tgWideString, Int32(INT32_MAX), "abcde"}), wide, ReadError},
        {Join({tgString, 200, "abc"}), string, ReadError},
        {Join({tgInt32, 1, 2, 3}), integer, ReadError},
        {Join({tgInt8}), integer, ReadError},
    };
    for (const Case& c : cases) {
        rtl::TMemoryStream stream(c.bytes);
        TReader reader(stream, 4096);
        // A fresh reader for each case, since a failed take may leave the last one somewhere
        // inside the value.
        EXPECT_EQ(MessageOf<rtl::EReadError>([&] { c.take(reader); }), c.message)
            << testing::PrintToString(c.bytes);
    }
}

namespace {

// Writes down every callback of the walk, one word each.
class RecordingVisitor : public TObjectVisitor {
public:
    std::string log;

private:
    // The overrides are private because only the reader calls them, through TObjectVisitor. The
    // name is logged before the class, and an empty name leaves two colons side by side.
    void ObjectBegin(TPrefixFlags flags, std::int32_t childPosition, std::string_view className,
                     std::string_view objectName) override
    {
        Add("object" + std::to_string(flags) + ":" + std::to_string(childPosition) + ":" + std::string(objectName)
            + ":" + std::string(className));
    }
    void ObjectEnd() override { Add("endobject"); }
    // The separator goes before each word but the first, so a log never starts or ends with a
    // space.
    void Add(const std::string& word) { log += (log.empty() ? "" : " ") + word; }
    void Integer(std::int64_t value, TValueTag tag) override
    {
        Add("int" + std::to_string(tag) + ":" + std::to_string(value));
    }
    void Float(long double value, TValueTag tag) override
    {
        // std::to_string prints six decimals, so the values in the cases are chosen to be exact in
        // that form; a smaller difference would not show in the log.
        Add("float" + std::to_string(tag) + ":" + std::to_string(static_cast<double>(value)));
    }
    // The tag is dropped here, so short and long strings log alike, unlike wide and UTF-8 strings,
    // which keep theirs.
    void String(std::string_view bytes, TValueTag) override { Add("'" + std::string(bytes) + "'"); }
    void WideString(std::u16string_view units, TValueTag tag) override
    {
        // Units are written as decimal codes, which keeps the log plain ASCII and lets a surrogate
        // pair be seen as two units.
        std::string codes;
        for (char16_t unit : units)
            codes += "#" + std::to_string(unit);
        Add("wide" + std::to_string(tag) + ":" + codes);
    }
    void Identifier(std::string_view text) override { Add(std::string(text)); }
    void ListBegin() override { Add("("); }
    void ListElement() override { Add(","); }
    void ListEnd() override { Add(")"); }
    void SetBegin() override { Add("["); }
    void SetMember(std::string_view member) override { Add(std::string(member)); }
    void SetEnd() override { Add("]"); }
    void CollectionBegin() override { Add("<"); }
    void ItemBegin(std::optional<std::int32_t> order) override
    {
        // An item without an order value logs the bare word, which sets it apart from an order
        // value of 0.
        Add("item" + (order ? std::to_string(*order) : std::string()));
    }
    void PropertyBegin(std::string_view name) override { Add(std::string(name) + "="); }
    void PropertyEnd() override { Add(";"); }
    void ItemEnd() override { Add("end"); }
    void CollectionEnd() override { Add(">"); }
    void BinaryBegin(std::size_t count) override { Add("{" + std::to_string(count)); }
    void BinaryBytes(const unsigned char* bytes, std::size_t count) override
    {
        // Appended straight to the log without regard to calls, so the result is the same whether
        // the bytes arrive in one piece or in several.
        for (std::size_t i = 0; i < count; ++i)
            log += " " + std::to_string(bytes[i]);
    }
    void BinaryEnd() override { Add("}"); }
};

}  // namespace

// One walk tells every kind of value, the newer designers' tags included,
// whatever the buffer size; each value is taken whole, so what follows it
// is read next.
TEST(Reader, VisitsEveryKindOfValue)
{
    struct Case {
        std::string value;
        std::string log;
    };
    // The number after int, float or wide is the tag. In the list a comma comes before each
    // element, and the two zeros close the inner and then the outer list. In the collection, 3 is
    // the order value of the first item, the first zero closes its properties, and the last two
    // close the second item and the collection. U+1F600 less 0x10000 is 0xF600, which splits into
    // 0xD83D and 0xDE00, or 55357 and 56832. A negative binary count is visited as an empty block.
    const Case cases[] = {
        {Join({tgInt8, 0xFF}), "int2:-1"},
        {Join({tgInt32, Int32(-70000)}), "int4:-70000"},
        {Join({tgInt64, Int64(-5000000000)}), "int19:-5000000000"},
        {Join({tgInt64, Int64(INT64_MIN)}), "int19:-9223372036854775808"},
        {Join({tgExtended, Extended(1.5L)}), "float5:1.500000"},
        {Join({tgSingle, Single(0.5f)}), "float15:0.500000"},
        {Join({tgCurrency, Int64(-12500)}), "float16:-12500.000000"},
        {Join({tgDate, Double(2.25)}), "float17:2.250000"},
        {Join({tgDouble, Double(-0.125)}), "float21:-0.125000"},
        {Join({tgString, Short("abc")}), "'abc'"},
        {Join({tgLongString, Int32(2), "xy"}), "'xy'"},
        {Join({tgWideString, Int32(2), 0x42, 0x30, 'a', 0}), "wide18:#12354#97"},
        // 印刷 and "x", then U+1F600 as a surrogate pair.
        {Join({tgUtf8String, Int32(7), "\xE5\x8D\xB0\xE5\x88\xB7x"}), "wide20:#21360#21047#120"},
        {Join({tgUtf8String, Int32(4), "\xF0\x9F\x98\x80"}), "wide20:#55357#56832"},
        {Join({tgUtf8String, Int32(0)}), "wide20:"},
        {Join({tgNull}), "Null"},
        {Join({tgIdent, Short("alClient")}), "alClient"},
        {Join({tgTrue}), "True"},
        {Join({tgNil}), "nil"},
        {Join({tgList, tgInt8, 1, tgUtf8String, Int32(1), "z", tgList, 0, 0}), "( , int2:1 , wide20:#122 , ( ) )"},
        {Join({tgSet, Short("a"), Short("b"), 0}), "[ a b ]"},
        {Join({tgCollection, tgInt8, 3, tgList, Short("P"), tgInt64, Int64(1LL << 40), 0, tgList, 0, 0}),
         "< item3 P= int19:1099511627776 ; end item end >"},
        {Join({tgBinary, Int32(3), 1, 2, 255}), "{3 1 2 255 }"},
        {Join({tgBinary, Int32(-5)}), "{0 }"},
    };
    for (const Case& c : cases) {
        for (std::size_t size : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
            // The integer behind the value is a marker: it reads as 42 only if the walk stopped
            // exactly at the end of the value.
            rtl::TMemoryStream stream(c.value + Join({tgInt8, 42}));
            TReader reader(stream, size);
            RecordingVisitor visitor;
            reader.VisitValue(visitor);
            EXPECT_EQ(visitor.log, c.log) << testing::PrintToString(c.value) << " buffer " << size;
            EXPECT_EQ(reader.TakeInteger(), 42) << testing::PrintToString(c.value);
        }
    }
}

// An object record: its header, its properties, its children in turn.
TEST(Reader, VisitsObjectsWithTheirPropertiesAndChildren)
{
    // 0xF6 sets bits 2 and 4, so a position follows; 0xF1 does not, and its object is logged with
    // position 0. The five zeros at the end are the empty name of TB, the end of its properties,
    // the end of its children, then the end of the children of F and of A.
    rtl::TMemoryStream stream(Join({Short("TA"), Short("A"), Short("P"), tgInt8, 1, 0,
                                    0xF6, tgInt8, 2, Short("TF"), Short("F"), 0, 0xF1, Short("TB"), 0, 0, 0, 0, 0}));
    TReader reader(stream, 4096);
    RecordingVisitor visitor;
    reader.VisitObject(visitor);
    EXPECT_EQ(visitor.log, "object0:0:A:TA P= int2:1 ; object6:2:F:TF object1:0::TB endobject endobject endobject");
}

// Skipping takes a value whole, just like visiting it.
TEST(Reader, SkipsAValueWhole)
{
    rtl::TMemoryStream stream(Join({tgCollection, tgList, Short("P"), tgUtf8String, Int32(1), "z", 0, 0,
                                    tgDouble, Double(1), tgInt8, 42}));
    TReader reader(stream, 4096);
    // The first call takes the whole collection with the item and string nested in it, the second
    // the double.
    reader.SkipValue();
    reader.SkipValue();
    EXPECT_EQ(reader.TakeInteger(), 42);
}

// A UTF-8 string must be well-formed, its length must not be negative, and
// tags beyond 21 start no value.
TEST(Reader, RefusesTagsBeyondTheFormatAndUtf8ThatIsNotWellFormed)
{
    struct Case {
        const char* what;
        std::string value;
        std::string message;
    };
    // A sequence that stops at the stated length is an invalid value, because all the bytes
    // promised are there; only a length beyond the data is a read error. C0 AF and E0 80 AF both
    // spell 0x2F in more bytes than it needs, ED A0 80 would be the surrogate U+D800, and F4 90 80
    // 80 would be U+110000, one past the last code point.
    const Case cases[] = {
        {"tag 22", Join({22}), InvalidValue},
        {"tag 239", Join({239}), InvalidValue},
        {"a prefix byte", Join({0xF0}), InvalidValue},
        {"a stray continuation byte", Join({tgUtf8String, Int32(2), "a\x80"}), InvalidValue},
        {"a sequence cut short", Join({tgUtf8String, Int32(2), "\xE5\x8D"}), InvalidValue},
        {"a sequence broken off", Join({tgUtf8String, Int32(3), "\xE5\x8Dx"}), InvalidValue},
        {"an overlong form", Join({tgUtf8String, Int32(2), "\xC0\xAF"}), InvalidValue},
        {"an overlong three-byte form", Join({tgUtf8String, Int32(3), "\xE0\x80\xAF"}), InvalidValue},
        {"an encoded surrogate", Join({tgUtf8String, Int32(3), "\xED\xA0\x80"}), InvalidValue},
        {"beyond U+10FFFF", Join({tgUtf8String, Int32(4), "\xF4\x90\x80\x80"}), InvalidValue},
        {"a five-byte lead", Join({tgUtf8String, Int32(5), "\xF8\x88\x80\x80\x80"}), InvalidValue},
        {"a negative length", Join({tgUtf8String, Int32(-1), "abc"}), InvalidValue},
        {"a length beyond the bytes", Join({tgUtf8String, Int32(INT32_MAX), "abc"}), ReadError},
        {"a cut 64-bit integer", Join({tgInt64, 1, 2, 3, 4, 5, 6, 7}), ReadError},
        {"a cut double", Join({tgDouble, 1, 2, 3}), ReadError},
    };
    for (const Case& c : cases) {
        rtl::TMemoryStream stream(c.value);
        TReader reader(stream, 4096);
        // SkipValue drops the value but still has to check it, so malformed text is refused even
        // when nobody wants to see it.
        EXPECT_EQ(MessageOf<rtl::EReadError>([&] { reader.SkipValue(); }), c.message) << c.what;
    }
}
