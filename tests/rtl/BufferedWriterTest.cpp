#include "rtl/BufferedWriter.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace rtl;

namespace {

// A file of limited room that records the size of every write and the seeks
// asked of it.
class RecordingFile : public TStream {
public:
    explicit RecordingFile(std::size_t room = SIZE_MAX) : room_(room) {}

    std::size_t Read(void*, std::size_t) override { return 0; }
    std::size_t Write(const void* buffer, std::size_t count) override
    {
        writes.push_back(count);
        const std::size_t taken = std::min(count, room_ - std::min(room_, position_));
        if (bytes.size() < position_ + taken)
            bytes.resize(position_ + taken);
        std::memcpy(bytes.data() + position_, buffer, taken);
        position_ += taken;
        return taken;
    }
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override
    {
        ++seeks;
        position_ = static_cast<std::size_t>((origin == SeekOrigin::Current ? static_cast<std::int64_t>(position_) : 0) + offset);
        return static_cast<std::int64_t>(position_);
    }

    std::string bytes;
    std::vector<std::size_t> writes;
    int seeks = 0;

private:
    std::size_t room_;
    std::size_t position_ = 0;
};

std::string Letters(std::size_t count, std::size_t from = 0)
{
    std::string text(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        text[i] = static_cast<char>('a' + (from + i) % 26);
    return text;
}

}  // namespace

// Bytes, runs and room reserved in place all collect in the buffer, which
// goes to the stream whole only when more bytes follow, and on Flush; room
// the buffer does not have hands on what it holds first.
TEST(BufferedWriter, HandsTheStreamWholeBlocks)
{
    RecordingFile file;
    TBufferedWriter writer(file, 8);
    writer.Write('a');
    writer.Write(Letters(12, 1));
    char* room = writer.Reserve(3);
    std::memcpy(room, "nop", 3);
    writer.Commit(room + 3);
    EXPECT_EQ(writer.Position(), 16);
    EXPECT_EQ(file.writes, (std::vector<std::size_t>{8}));
    writer.Write("q", 1);
    room = writer.Reserve(8);
    std::memcpy(room, "rs", 2);
    writer.Commit(room + 2);
    writer.Flush();
    EXPECT_EQ(file.writes, (std::vector<std::size_t>{8, 8, 1, 2}));
    EXPECT_EQ(file.bytes, Letters(19));

    TMemoryStream source(Letters(20));
    EXPECT_EQ(writer.CopyFrom(source), 20);
    writer.Flush();
    EXPECT_EQ(file.bytes, Letters(19) + Letters(20));
    EXPECT_EQ(file.writes, (std::vector<std::size_t>{8, 8, 1, 2, 8, 8, 4}));

    // A byte with the bytes after it fills the block as the two writes would.
    const std::string prefixed = Letters(5, 2);
    writer.Write('a', "b", 1);
    writer.Write('a', prefixed.data(), prefixed.size());
    writer.Write('h', prefixed.data(), prefixed.size());
    writer.Write('z', std::string_view().data(), 0);
    writer.Flush();
    EXPECT_EQ(file.bytes.substr(39), "aba" + prefixed + "h" + prefixed + "z");
    EXPECT_EQ(file.writes, (std::vector<std::size_t>{8, 8, 1, 2, 8, 8, 4, 8, 7}));
}

// A block the stream does not take in full is the stream write error, raised
// by the write that needed the room or by Flush; its bytes are not offered
// again. Released unflushed, the writer offers what it holds and raises
// nothing, so the error that is unwinding the stack stays the one reported.
TEST(BufferedWriter, ReportsARefusedBlockOnceAndNeverThrowsWhenReleased)
{
    RecordingFile full(10);
    TBufferedWriter writer(full, 8);
    writer.Write(Letters(8));
    writer.Write(Letters(8));
    EXPECT_THROW(writer.Write('x'), EWriteError);
    EXPECT_NO_THROW(writer.Write('y'));
    EXPECT_THROW(writer.Flush(), EWriteError);
    EXPECT_NO_THROW(writer.Flush());
    EXPECT_EQ(full.writes, (std::vector<std::size_t>{8, 8, 1}));
    EXPECT_EQ(full.bytes, Letters(8) + Letters(2));

    RecordingFile none(0);
    EXPECT_THROW(
        {
            TBufferedWriter released(none, 8);
            released.Write(Letters(3));
            throw std::runtime_error("the conversion failed");
        },
        std::runtime_error);
    EXPECT_EQ(none.writes, (std::vector<std::size_t>{3}));
}

// Bytes written earlier are overwritten in the buffer while they are there,
// else in the stream, which then stands at the end again.
TEST(BufferedWriter, OverwritesInTheBufferOrInTheStream)
{
    RecordingFile file;
    {
        TBufferedWriter writer(file, 8);
        writer.Write("0123");
        writer.Overwrite(1, "ab", 2);
        writer.Write("4567");
        writer.Write("89");
        writer.Overwrite(3, "cdef", 4);
        writer.Write("!");
        writer.Flush();
    }
    EXPECT_EQ(file.bytes, "0abcdef789!");
    EXPECT_EQ(file.seeks, 2);
    EXPECT_EQ(file.writes, (std::vector<std::size_t>{8, 2, 4, 1}));
}
