// tolvexc when the file system fails its writes: a full or read-only folder,
// a target that is a folder, standard output that takes nothing; and the long
// paths and names beyond UTF-8 that must not fail. A failure is one line
// naming the file and the system's reason, exit 1, the old file whole and
// nothing left beside it.
#include "SmallFileSystem.h"
#include "TolvexcFixture.h"

#include "rtl/SystemError.h"

#include <cerrno>
#include <functional>
#include <map>

namespace {

const std::string oldBytes = "old bytes";

std::string Reason(int error) { return rtl::SystemErrorText(std::error_code(error, std::generic_category())); }

class Faults : public Tolvexc {
protected:
    // Every entry below the folder with the bytes of each file.
    std::map<std::string, std::string> Contents() const
    {
        std::map<std::string, std::string> contents;
        for (const std::string& name : Listing())
            contents[name] = std::filesystem::is_regular_file(folder / name) ? Read(name) : "(folder)";
        return contents;
    }

    struct Case {
        const char* name;
        std::string command;
        std::string error;
    };
    // Each command fails with its one line and changes no file.
    void ExpectFailures(const std::vector<Case>& cases) const
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const auto before = Contents();
            const auto result = Shell(c.command);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.err, c.error);
            EXPECT_EQ(Contents(), before);
        }
    }
};

}  // namespace

TEST_F(Faults, AFullFileSystemFailsEachWayOfWritingAndKeepsTheOldFiles)
{
    if (!SmallFileSystem::Mountable())
        GTEST_SKIP() << "a full file system is a tmpfs mounted for the test, which takes root";
    Write("in.dfm", Sample("binary/MainForm.dfm"));
    const SmallFileSystem full(folder / "full", 64 * 1024);
    Write("full/old.txt", oldBytes);
    Write("full/in.dfm", Sample("binary/MainForm.dfm"));
    full.Fill("filler");
    const std::string noSpace = Reason(ENOSPC);
    ExpectFailures({
        {"-o", "$TOLVEXC to-text in.dfm -o full/old.txt", "full/old.txt: cannot write: " + noSpace + "\n"},
        {"--out-dir", "$TOLVEXC to-text in.dfm --out-dir full", "full/in.dfm: cannot write: " + noSpace + "\n"},
        {"--in-place", "$TOLVEXC to-text --in-place full/in.dfm", "full/in.dfm: cannot write: " + noSpace + "\n"},
    });
    // Standard output into a file there: the shell has made the file.
    const auto result = Shell("$TOLVEXC to-text in.dfm > full/out.txt");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "standard output: cannot write: " + noSpace + "\n");
}

TEST_F(Faults, AWriteThatTheFileSystemRefusesFailsAndKeepsTheOldFiles)
{
    Write("in.dfm", Sample("binary/MainForm.dfm"));
    const ReadOnlyFolder readOnly(folder / "ro");
    Write("ro/old.txt", oldBytes);
    Write("ro/in.dfm", Sample("binary/MainForm.dfm"));
    readOnly.Close();
    std::filesystem::create_directories(folder / "folder.txt");
    std::filesystem::create_directories(folder / "out/in.dfm");
    const std::string refused = Reason(SmallFileSystem::Mountable() ? EROFS : EACCES);
    ExpectFailures({
        {"-o into a read-only folder", "$TOLVEXC to-text in.dfm -o ro/old.txt",
         "ro/old.txt: cannot create file ro/old.txt: " + refused + "\n"},
        {"--out-dir a read-only folder", "$TOLVEXC to-text in.dfm --out-dir ro",
         "ro/in.dfm: cannot create file ro/in.dfm: " + refused + "\n"},
        {"--in-place in a read-only folder", "$TOLVEXC to-text --in-place ro/in.dfm",
         "ro/in.dfm: cannot create file ro/in.dfm: " + refused + "\n"},
        {"-o a folder", "$TOLVEXC to-text in.dfm -o folder.txt",
         "folder.txt: cannot create file folder.txt: " + Reason(EISDIR) + "\n"},
        {"--out-dir where the target is a folder", "$TOLVEXC to-text in.dfm --out-dir out",
         "out/in.dfm: cannot create file out/in.dfm: " + Reason(EISDIR) + "\n"},
        {"standard output that takes nothing", "$TOLVEXC to-text in.dfm > /dev/full",
         "standard output: cannot write: " + Reason(ENOSPC) + "\n"},
    });
}

TEST_F(Faults, LongPathsAndNamesOfAnyBytesConvert)
{
    const std::string text = Sample("text/MainForm.dfm");
    Write("in.dfm", Sample("binary/MainForm.dfm"));
    const std::string longFolder = std::string(200, 'f') + "/" + std::string(200, 'g');
    struct Case {
        const char* name;
        std::string output;
    };
    const Case cases[] = {
        {"a path longer than 260 characters", longFolder + "/" + std::string(200, 'h') + "/out.txt"},
        {"a name of 255 bytes", std::string(251, 'n') + ".txt"},
        {"a folder that does not exist yet", "new/folder/out.txt"},
        {"a name beyond every code page", "café Ελληνικά 😀.txt"},
        {"a name that is no UTF-8", "caf\xE9.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto toFile = Run("to-text in.dfm -o '" + c.output + "'");
        EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
        EXPECT_EQ(Read(c.output), text);
        Write(c.output.substr(0, c.output.size() - 4) + ".dfm", Sample("binary/MainForm.dfm"));
        const auto inPlace = Run("to-text --in-place '" + c.output.substr(0, c.output.size() - 4) + ".dfm'");
        EXPECT_EQ(inPlace.exitCode, 0) << inPlace.err;
        EXPECT_EQ(Read(c.output.substr(0, c.output.size() - 4) + ".dfm"), text);
    }
    // A name that is no UTF-8 shows in a message as its bytes.
    Write("caf\xE9.dfm", "not a form");
    EXPECT_EQ(Run("to-text 'caf\xE9.dfm'").err.substr(0, 10), "caf\xE9.dfm: ");
}
