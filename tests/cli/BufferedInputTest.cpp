/*
 * Drives TBufferedInput over a source that cannot seek and over one that can, comparing what it
 * delivers with known bytes. PipeStream refuses to move and counts its reads, so the tests can
 * tell bytes served from the buffer from bytes fetched anew. ReadSome is the common way in: it
 * returns what a read delivered, and an empty string at the end. Data sizes are built from
 * MaxBlock, LookBack and Capacity, so refills fall where a test needs them.
 */
#include "BufferedInput.h"
#include "TransferBuffers.h"

#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

using namespace tolvexc;

namespace {

// The i / 251 term keeps the bytes from repeating every 256, so a block delivered twice or at a
// wrong offset shows up. Byte 0 is 0, while byte 256 is 1792 + 1 = 1793, which is 1 after the
// mask.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// A pipe: delivers its bytes front to back, counts the reads asked of it,
// and can tell its position but not move it.
class PipeStream : public rtl::TStream {
public:
    explicit PipeStream(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t Read(void* buffer, std::size_t count) override
    {
        // Counts the reads that find the end as well, so the limits in the tests leave room for
        // them.
        ++reads;
        // Comes back short only when fewer bytes are left than asked for, and gives 0 at the end.
        const std::size_t n = std::min(count, bytes_.size() - position_);
        std::memcpy(buffer, bytes_.data() + position_, n);
        position_ += n;
        return n;
    }
    std::size_t Write(const void*, std::size_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, rtl::SeekOrigin origin) override
    {
        // A seek by 0 from the current position is the usual way to ask where a stream stands, so
        // it alone is answered.
        if (offset != 0 || origin != rtl::SeekOrigin::Current)
            throw rtl::EReadError("pipe");
        return static_cast<std::int64_t>(position_);
    }
    int reads = 0;

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

std::string ReadSome(rtl::TStream& stream, std::size_t count)
{
    std::string bytes(count, '\0');
    bytes.resize(stream.Read(bytes.data(), count));
    return bytes;
}

}  // namespace

TEST(BufferedInput, AnswersSmallReadsFromLargeBlocks)
{
    TransferBuffers buffers;
    const std::string data = Pattern(3 * TBufferedInput::MaxBlock + 123);
    PipeStream pipe(data);
    TBufferedInput input(pipe, buffers.Input());
    std::string read;
    while (true) {
        const std::string block = ReadSome(input, 4096);
        if (block.empty())
            break;
        read += block;
    }
    EXPECT_EQ(read, data);
    // Three blocks, the tail of 123 bytes and the reads that meet the end fit in six, however many
    // 4096-byte reads the loop makes.
    EXPECT_LE(pipe.reads, 6);
}

// A read of a block or more, once the held bytes are taken, goes straight to
// the source into the caller's buffer; the stream's position counts it, and
// its last bytes can be read again.
TEST(BufferedInput, ReadsLargeCountsPastItsBuffer)
{
    TransferBuffers buffers;
    const std::string data = Pattern(5 * TBufferedInput::MaxBlock + 77);
    PipeStream pipe(data);
    TBufferedInput input(pipe, buffers.Input());
    std::string read = ReadSome(input, 10);
    const int readsBefore = pipe.reads;
    // Asks for 10 bytes more than are left, since 10 were already taken, so the read has to come
    // back short at the end of the source.
    read += ReadSome(input, data.size());
    EXPECT_EQ(read, data);
    EXPECT_LE(pipe.reads - readsBefore, 2) << "one read for the rest, one to find the end";
    EXPECT_EQ(input.Position(), static_cast<std::int64_t>(data.size()));
    EXPECT_TRUE(ReadSome(input, 4096).empty());
    // The pipe would throw if asked to go back, so these 1000 bytes can only come from what the
    // input itself kept, even though the large read went past its buffer.
    EXPECT_EQ(input.Seek(-1000, rtl::SeekOrigin::Current), static_cast<std::int64_t>(data.size() - 1000));
    EXPECT_EQ(ReadSome(input, 4096), data.substr(data.size() - 1000)) << "the look-back bytes are kept";
}

// Views into its own buffer, consumed as reads are, up to the buffer's end,
// and none at the end of the input.
TEST(BufferedInput, HandsOutViewsOfItsOwnBuffer)
{
    TransferBuffers buffers;
    const std::string data = Pattern(TBufferedInput::Capacity + 5000);
    PipeStream pipe(data);
    TBufferedInput input(pipe, buffers.Input());
    char unused[4096];
    std::string read;
    for (std::string_view piece; !(piece = input.ReadView(unused, sizeof unused)).empty();) {
        // Both bounds together show that the piece lies in the lent buffer and not in the caller's
        // array.
        EXPECT_GE(piece.data(), buffers.Input().data());
        EXPECT_LE(piece.data() + piece.size(), buffers.Input().data() + buffers.Input().size());
        // Copied before the next ReadView: the data is longer than the buffer, so the buffer is
        // used again and earlier views lose their bytes.
        read += piece;
    }
    EXPECT_EQ(read, data);
    EXPECT_EQ(input.Position(), static_cast<std::int64_t>(data.size()));
}

TEST(BufferedInput, PeeksWithoutConsuming)
{
    TransferBuffers buffers;
    PipeStream pipe("TPF0\x06TForm1");
    TBufferedInput input(pipe, buffers.Input());
    EXPECT_EQ(input.Peek(4), "TPF0");
    // Starts with the same four bytes as the peek before it, and gives the 11 bytes there are
    // instead of failing on the 100 asked for.
    EXPECT_EQ(input.Peek(100), "TPF0\x06TForm1");
    EXPECT_EQ(ReadSome(input, 5), "TPF0\x06");
}

TEST(BufferedInput, SeeksBackOnAPipeWithinTheLookBackAcrossARefill)
{
    TransferBuffers buffers;
    const std::string data = Pattern(2 * TBufferedInput::MaxBlock + TBufferedInput::LookBack);
    PipeStream pipe(data);
    TBufferedInput input(pipe, buffers.Input());
    // The first block fills the whole buffer; 100 bytes into the second one
    // the text lexer hands back the rest of its 4096-byte buffer.
    const std::size_t past = TBufferedInput::LookBack + TBufferedInput::MaxBlock + 100;
    // The last step is cut so that the reads stop exactly at past.
    for (std::size_t read = 0; read < past; read += 4096)
        ReadSome(input, std::min<std::size_t>(4096, past - read));
    // An assertion, because the rest means something only if the second block has just been
    // fetched.
    ASSERT_EQ(pipe.reads, 2);
    // Only 100 of these 4096 bytes belong to the second block; the other 3996 must have survived
    // the refill.
    EXPECT_EQ(input.Seek(-4096, rtl::SeekOrigin::Current), static_cast<std::int64_t>(past - 4096));
    // Runs 904 bytes beyond the old position, so kept bytes and unread ones have to join without a
    // gap.
    EXPECT_EQ(ReadSome(input, 5000), data.substr(past - 4096, 5000));
    // The start lies further back than the look-back reaches, and the pipe cannot go there either.
    EXPECT_THROW(input.Seek(0, rtl::SeekOrigin::Begin), rtl::EReadError);
}

TEST(BufferedInput, SeeksForwardOnAPipeByReadingOn)
{
    TransferBuffers buffers;
    const std::string data = Pattern(3 * TBufferedInput::MaxBlock);
    PipeStream pipe(data);
    TBufferedInput input(pipe, buffers.Input());
    ReadSome(input, 79);
    input.Seek(2 * TBufferedInput::MaxBlock, rtl::SeekOrigin::Current);
    EXPECT_EQ(ReadSome(input, 10), data.substr(2 * TBufferedInput::MaxBlock + 79, 10));
    // The position is now 2 * MaxBlock + 89, so another block would end 89 bytes past the data.
    EXPECT_THROW(input.Seek(TBufferedInput::MaxBlock, rtl::SeekOrigin::Current), rtl::EReadError);
}

TEST(BufferedInput, SeeksAnywhereOnASourceThatSeeksFromWhereItStarted)
{
    TransferBuffers buffers;
    const std::string data = Pattern(2 * TBufferedInput::MaxBlock);
    rtl::TMemoryStream source(data);
    // Offset 0 of the input is byte 100 of the source. Seeking to 5 therefore reads from byte 105,
    // and the end is reported 100 lower than the size of the data.
    source.SetPosition(100);
    TBufferedInput input(source, buffers.Input());
    ReadSome(input, TBufferedInput::MaxBlock + 5000);
    EXPECT_EQ(input.Seek(5, rtl::SeekOrigin::Begin), 5);
    EXPECT_EQ(ReadSome(input, 10), data.substr(105, 10));
    EXPECT_EQ(input.Seek(0, rtl::SeekOrigin::End), static_cast<std::int64_t>(data.size() - 100));
    EXPECT_EQ(input.Seek(-3, rtl::SeekOrigin::End), static_cast<std::int64_t>(data.size() - 103));
    // Three bytes are left, so the read of 10 returns just those.
    EXPECT_EQ(ReadSome(input, 10), data.substr(data.size() - 3));
}
