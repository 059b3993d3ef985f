#include "WriteBehind.h"

#include "rtl/BufferedWriter.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tolvexc;

namespace {

std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

// Takes writes until its room runs out.
class LimitedStream : public rtl::TStream {
public:
    explicit LimitedStream(std::size_t room) : room_(room) {}
    std::size_t Read(void*, std::size_t) override { return 0; }
    std::size_t Write(const void* buffer, std::size_t count) override
    {
        const std::size_t n = std::min(count, room_ - bytes.size());
        bytes.append(static_cast<const char*>(buffer), n);
        return n;
    }
    std::int64_t Seek(std::int64_t, rtl::SeekOrigin) override { return static_cast<std::int64_t>(bytes.size()); }
    std::string bytes;

private:
    std::size_t room_;
};

}  // namespace

// Every block reaches the stream whole and in order, also where the writer
// seeks back to write over the start, as a binary form file's header is.
TEST(WriteBehind, WritesEveryBlockInOrderAndSeeksAfterTheLast)
{
    const std::string data = Pattern(100000);
    std::vector<char> block(1000), spare(1000);
    rtl::TMemoryStream file;
    {
        TWriteBehind behind(file, spare);
        rtl::TBufferedWriter writer(behind, block);
        for (std::size_t i = 0; i < data.size(); i += 77)
            writer.Write(data.substr(i, 77));
        writer.Overwrite(3, "head", 4);
        writer.Write("tail");
        writer.Flush();
        behind.Finish();
    }
    EXPECT_EQ(file.View(), data.substr(0, 3) + "head" + data.substr(7) + "tail");
}

// The writer's block and the spare one take turns; a block the stream does
// not take whole fails the next block, Finish, and any write after it.
TEST(WriteBehind, AlternatesTheBlocksAndReportsABlockNotTakenWhole)
{
    const std::string data = Pattern(5000);
    std::vector<char> block(1000), spare(1000);
    LimitedStream full(2500);
    TWriteBehind behind(full, spare);
    auto fill = [&](char* into, std::size_t from) { return std::copy_n(data.data() + from, 1000, into) - 1000; };
    EXPECT_EQ(behind.WriteBlock(fill(block.data(), 0), 1000), block.data());
    EXPECT_EQ(behind.WriteBlock(fill(block.data(), 1000), 1000), spare.data());
    EXPECT_EQ(behind.WriteBlock(fill(spare.data(), 2000), 1000), block.data());
    EXPECT_THROW(behind.Finish(), rtl::EWriteError);
    EXPECT_THROW(behind.WriteBlock(fill(block.data(), 3000), 1000), rtl::EWriteError);
    EXPECT_THROW(behind.Write(data.data() + 3000, 1000), rtl::EWriteError);
    EXPECT_EQ(full.bytes, data.substr(0, 2500));
}
