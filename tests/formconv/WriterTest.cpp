/*
 * Checks the writer of the binary form stream at two levels: the bytes each kind of value becomes,
 * and how those bytes reach the output in blocks. The first test compares what Written returns for
 * one call, or a few, with bytes put together by hand. The others mostly drive a TWriter with a
 * 16-byte block over a RecordingOutput, which logs each write and can run out of room, to show
 * when blocks are handed on and what a refused write does.
 */
#include "Converted.h"
#include "ErrorMessage.h"
#include "StreamBytes.h"

#include "formconv/Writer.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <stdexcept>
#include <vector>

using namespace formconv;
using namespace streambytes;
using namespace converted;
using errormessage::MessageOf;

namespace {

// An output that records the size of every write and takes at most `room`
// bytes in all.
class RecordingOutput : public rtl::TStream {
public:
    explicit RecordingOutput(std::size_t room = SIZE_MAX) : room_(room) {}

    std::size_t Read(void*, std::size_t) override { return 0; }
    std::size_t Write(const void* buffer, std::size_t count) override
    {
        // Logged before the cut, so a refused write shows with the size that was asked for.
        writes.push_back(count);
        // Cannot wrap below zero, since no write ever takes more than the room left. Taking fewer
        // bytes than asked is how this stream tells that it is full.
        const std::size_t taken = std::min(count, room_ - bytes.size());
        bytes.append(static_cast<const char*>(buffer), taken);
        return taken;
    }
    std::int64_t Seek(std::int64_t, rtl::SeekOrigin) override { return static_cast<std::int64_t>(bytes.size()); }

    std::vector<std::size_t> writes;
    std::string bytes;

private:
    // The total for the whole life of the stream, not for one write.
    std::size_t room_;
};

TEST(Writer, PutsEachValueWithItsCanonicalEncoding)
{
    struct Case {
        const char* what;
        std::function<void(TWriter&)> put;
        std::string bytes;
    };
    // The integer rows stand on both sides of each size limit. PutShortString cuts at 255 bytes
    // without an error, while PutString changes to tgLongString at 256. 1.5 is binary 1.1, so the
    // mantissa of the extended value has its top two bits set, and the exponent is the bare bias
    // 0x3FFF. An object prefix without flags puts nothing, and the position is left out unless
    // pfChildPos is set, as the 7 in two rows shows.
    const Case cases[] = {
        {"signature", [](TWriter& w) { w.PutSignature(); }, "TPF0"},
        {"int8 low", [](TWriter& w) { w.PutInteger(-128); }, Join({tgInt8, 0x80})},
        {"int8 high", [](TWriter& w) { w.PutInteger(127); }, Join({tgInt8, 0x7F})},
        {"int16 low", [](TWriter& w) { w.PutInteger(-129); }, Join({tgInt16, Int16(-129)})},
        {"int16 high", [](TWriter& w) { w.PutInteger(128); }, Join({tgInt16, Int16(128)})},
        {"int16 min", [](TWriter& w) { w.PutInteger(-32768); }, Join({tgInt16, Int16(-32768)})},
        {"int16 max", [](TWriter& w) { w.PutInteger(32767); }, Join({tgInt16, Int16(32767)})},
        {"int32 low", [](TWriter& w) { w.PutInteger(-32769); }, Join({tgInt32, Int32(-32769)})},
        {"int32 high", [](TWriter& w) { w.PutInteger(32768); }, Join({tgInt32, Int32(32768)})},
        {"int32 min", [](TWriter& w) { w.PutInteger(INT_MIN); }, Join({tgInt32, Int32(INT_MIN)})},
        {"string 255", [](TWriter& w) { w.PutString(Repeat('s', 255)); }, Join({tgString, 255, Repeat('s', 255)})},
        {"string 256", [](TWriter& w) { w.PutString(Repeat('s', 256)); },
         Join({tgLongString, Int32(256), Repeat('s', 256)})},
        {"empty string", [](TWriter& w) { w.PutString(""); }, Join({tgString, 0})},
        {"short string cut", [](TWriter& w) { w.PutShortString(Repeat('n', 300)); }, Join({255, Repeat('n', 255)})},
        {"wide string", [](TWriter& w) { w.PutWideString(u"a\u3042"); },
         Join({tgWideString, Int32(2), 'a', 0, 0x42, 0x30})},
        {"int64 within 32 bits", [](TWriter& w) { w.PutInt64(INT_MIN); }, Join({tgInt32, Int32(INT_MIN)})},
        {"int64 beyond 32 bits", [](TWriter& w) { w.PutInt64(2147483648LL); }, Join({tgInt64, Int64(2147483648LL)})},
        {"int64 min", [](TWriter& w) { w.PutInt64(INT64_MIN); }, Join({tgInt64, Int64(INT64_MIN)})},
        {"unicode empty", [](TWriter& w) { w.PutUnicodeString(u""); }, Join({tgString, 0})},
        {"unicode ASCII 256", [](TWriter& w) { w.PutUnicodeString(std::u16string(256, u'a')); },
         Join({tgLongString, Int32(256), Repeat('a', 256)})},
        {"unicode tie", [](TWriter& w) { w.PutUnicodeString(u"\u00D7"); }, Join({tgWideString, Int32(1), 0xD7, 0})},
        {"unicode shorter", [](TWriter& w) { w.PutUnicodeString(u"a\u00D7"); },
         Join({tgUtf8String, Int32(3), "a\xC3\x97"})},
        {"unicode longer", [](TWriter& w) { w.PutUnicodeString(u"\u3042"); }, Join({tgWideString, Int32(1), 0x42, 0x30})},
        {"extended", [](TWriter& w) { w.PutExtended(1.5L); },
         Join({tgExtended, Extended(0xC000000000000000, 0x3FFF)})},
        {"single", [](TWriter& w) { w.PutSingle(0.5f); }, Join({tgSingle, Single(0.5f)})},
        {"currency", [](TWriter& w) { w.PutCurrency(-12500); }, Join({tgCurrency, Int64(-12500)})},
        {"date", [](TWriter& w) { w.PutDate(36526.5); }, Join({tgDate, Double(36526.5)})},
        {"identifiers", [](TWriter& w) {
             // The four words are matched in any case but just as whole words: "nile" begins with
             // "nil" and is still an identifier.
             for (const char* id : {"false", "TRUE", "nULL", "Nil", "nile", "alClient"})
                 w.PutIdentifier(id);
         },
         Join({tgFalse, tgTrue, tgNull, tgNil, tgIdent, Short("nile"), tgIdent, Short("alClient")})},
        {"no prefix", [](TWriter& w) { w.PutObjectPrefix(0, 7); }, ""},
        {"inherited", [](TWriter& w) { w.PutObjectPrefix(pfInherited, 7); }, Join({0xF1})},
        {"inherited at 2", [](TWriter& w) { w.PutObjectPrefix(pfInherited | pfChildPos, 2); },
         Join({0xF3, tgInt8, 2})},
        {"at 1000", [](TWriter& w) { w.PutObjectPrefix(pfChildPos, 1000); }, Join({0xF2, tgInt16, Int16(1000)})},
        {"inline at 3", [](TWriter& w) { w.PutObjectPrefix(pfInline | pfChildPos, 3); }, Join({0xF6, tgInt8, 3})},
        {"list and markers", [](TWriter& w) {
             w.PutListBegin();
             w.PutEndMarker();
             w.PutTag(tgSet);
         },
         Join({tgList, tgNull, tgSet})},
        {"binary", [](TWriter& w) { w.PutBinary([](rtl::TStream& s) { s.WriteBuffer("\x0A\x0B", 2); }); },
         Join({tgBinary, Int32(2), 0x0A, 0x0B})},
        {"empty binary", [](TWriter& w) { w.PutBinary([](rtl::TStream&) {}); }, Join({tgBinary, Int32(0)})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.put), c.bytes) << c.what;
}

TEST(Writer, HandsFullBlocksToTheOutputOnlyWhenMoreBytesFollow)
{
    struct Case {
        std::vector<std::size_t> puts;
        std::vector<std::size_t> writes;
    };
    // A put may span blocks: of 10, 10 and 12 bytes, the first block takes 10 and 6, the second
    // the remaining 4 and 12. An unused writer makes no write at all, not even an empty one.
    const Case cases[] = {
        {{}, {}},
        {{16}, {16}},
        {{10, 10, 12}, {16, 16}},
        {{40}, {16, 16, 8}},
        {{16, 1}, {16, 1}},
    };
    for (const Case& c : cases) {
        RecordingOutput output;
        std::string expected;
        {
            // The scope matters: Flush is not called, so the last block is written when the writer
            // is destroyed, before the checks below.
            TWriter writer(output, 16);
            for (std::size_t n : c.puts) {
                // The letter depends on the bytes put so far, so the pieces of 10, 10 and 12 are
                // made of "a", "k" and "u", and lost or swapped bytes would show.
                const std::string bytes = Repeat(static_cast<char>('a' + expected.size() % 26), n);
                writer.PutBytes(bytes.data(), n);
                expected += bytes;
            }
        }
        EXPECT_EQ(output.writes, c.writes) << c.puts.size();
        EXPECT_EQ(output.bytes, expected);
    }
}

TEST(Writer, AShortWriteIsTheStreamWriteError)
{
    const std::string expected = "ストリームへの書き込みエラー";
    RecordingOutput full(10);
    EXPECT_EQ(MessageOf<rtl::EWriteError>([&] {
                  TWriter writer(full, 16);
                  // 20 bytes overfill the block of 16, so the write happens, and fails, inside
                  // PutBytes.
                  writer.PutBytes(Repeat('x', 20).data(), 20);
              }),
              expected);
    // Just one write: the destructor does not try again after the failure.
    EXPECT_EQ(full.writes, (std::vector<std::size_t>{16}));

    // The last block is written, and refused, when the writer is flushed.
    RecordingOutput lastBlock(10);
    EXPECT_EQ(MessageOf<rtl::EWriteError>([&] {
                  TWriter writer(lastBlock, 16);
                  // The tag, the length byte and 13 characters make 15 bytes, which stay in the
                  // block until Flush.
                  writer.PutString("0123456789abc");
                  writer.Flush();
              }),
              expected);
    EXPECT_EQ(lastBlock.writes, (std::vector<std::size_t>{15}));
}

TEST(Writer, AFailingFlushWhileUnwindingLeavesTheFirstError)
{
    RecordingOutput output(0);
    EXPECT_THROW(
        {
            TWriter writer(output, 16);
            writer.PutString("lost");
            throw std::runtime_error("first");
        },
        std::runtime_error);
    // The destructor did try to write the tag, length and 4 characters, 6 bytes in all, and was
    // refused. It must keep that error to itself, since an exception leaving a destructor during
    // unwinding ends the program.
    EXPECT_EQ(output.writes, (std::vector<std::size_t>{6}));
}

TEST(Writer, ABinaryBlockWhoseFillerFailsPutsNothing)
{
    const std::string bytes = Written([](TWriter& w) {
        w.PutTag(tgList);
        EXPECT_THROW(w.PutBinary([](rtl::TStream& s) {
            s.WriteBuffer("abc", 3);
            throw rtl::EParserError("bad digits");
        }),
                     rtl::EParserError);
        w.PutEndMarker();
    });
    // Neither the binary tag nor its size nor the three bytes already filled in are left behind,
    // and the writer goes on working after the failure.
    EXPECT_EQ(bytes, Join({tgList, tgNull}));
}

}  // namespace
