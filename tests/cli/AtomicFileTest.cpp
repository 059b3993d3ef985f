/*
 * Checks that output written through AtomicFile reaches its target only on Commit, and that
 * without a commit the folder stays as it was. Each test gets a fresh folder from the fixture,
 * writes through Writer() in an inner scope and looks at the disk once that scope has ended. The
 * fixture's buffers are lent to the AtomicFile, so they have to outlive it.
 */
#include "AtomicFile.h"
#include "TransferBuffers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

using namespace tolvexc;
namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named after the running test, so tests run side by side in separate processes do not
        // share a folder. What an aborted run left there is removed before the folder is made.
        folder_ = fs::temp_directory_path() /
                  ("tolvexc-atomic-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::size_t EntriesInFolder() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
    TransferBuffers buffers_;
};

}  // namespace

TEST_F(AtomicFileTest, LeavesNothingWhenNotCommitted)
{
    {
        // The inner scope ends before the count, so the destructor has already run without a
        // Commit.
        AtomicFile file(folder_ / "Form1.dfm", false, std::nullopt, buffers_.Output(), buffers_.Spare());
        file.Writer().Write("partial");
    }
    EXPECT_EQ(EntriesInFolder(), 0u);
}

TEST_F(AtomicFileTest, CreatesTheTargetAndItsFoldersOnCommit)
{
    const fs::path target = folder_ / "a" / "b" / "Form1.dfm";
    {
        AtomicFile file(target, false, std::nullopt, buffers_.Output(), buffers_.Spare());
        file.Writer().Write("object");
        EXPECT_FALSE(fs::exists(target));
        file.Commit();
    }
    EXPECT_EQ(Read(target), "object");
    // The iterator does not descend, so the one entry is the folder a.
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(AtomicFileTest, ReplacesAnExistingFileDurablyWithTheGivenPermissions)
{
    const fs::path target = folder_ / "Form1.dfm";
    Write(target, "old contents");
    const auto permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(target, permissions);
    {
        AtomicFile file(target, true, permissions, buffers_.Output(), buffers_.Spare());
        file.Writer().Write("new");
        EXPECT_EQ(Read(target), "old contents");
        file.Commit();
    }
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(EntriesInFolder(), 1u);
#ifndef _WIN32
    // Left out on Windows, where std::filesystem can express little more than a read-only flag.
    EXPECT_EQ(fs::status(target).permissions(), permissions);
#endif
}

TEST_F(AtomicFileTest, LeavesTheTargetUntouchedWhenWritingFails)
{
    const fs::path target = folder_ / "Form1.dfm";
    Write(target, "old contents");
    try {
        AtomicFile file(target, true, fs::status(target).permissions(), buffers_.Output(), buffers_.Spare());
        file.Writer().Write("half a conv");
        // Unwinding destroys the file uncommitted, as an error in the middle of a conversion
        // would.
        throw std::runtime_error("conversion failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Read(target), "old contents");
    EXPECT_EQ(EntriesInFolder(), 1u);
}
