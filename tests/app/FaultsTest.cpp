// The main window's saves and opens when the file system fails them: a full
// or read-only folder, a target that is a folder, a folder gone since the
// dialog, a file another program holds without sharing; and the long paths
// and names beyond the code page that must not fail. A failure ends in one
// message and leaves the old file whole, nothing beside it, and the editor,
// the fields and the indicators as they were.
#include "MainWindowFixture.h"
#include "Program.h"
#include "UnixShell.h"

#include "AnsiText.h"
#include "Text.h"
#include "rtl/SystemError.h"

#include <functional>
#include <map>

using namespace mainwindow;

namespace {

const std::string formText = "object Form1: TForm1\r\n  Caption = 'OK'\r\nend\r\n";
const std::string oldBytes = "old bytes";

// A file held open with no sharing, as a program that locks it does.
class THeldFile {
public:
    explicit THeldFile(const std::wstring& path)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~THeldFile()
    {
        if (Held())
            CloseHandle(handle_);
    }
    THeldFile(const THeldFile&) = delete;
    THeldFile& operator=(const THeldFile&) = delete;
    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// The two saves, each as the user gives it.
struct TSave {
    const char* name;
    const char* button;
    // The file's bytes when it is saved from the editor holding formText.
    std::string (*bytes)();
};
const TSave saves[] = {
    {"save text", "Button3", [] { return formText; }},
    {"save text to binary", "Button2", [] { return ToResource(formText); }},
};

class Faults : public MainWindowFixture {
protected:
    // Every file and folder below the fixture's folder, relative, with the
    // bytes of each file: what a failed command must leave as it was.
    std::map<std::wstring, std::string> Contents() const
    {
        std::map<std::wstring, std::string> contents;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::wstring name = entry.path().lexically_relative(folder).wstring();
            contents[name] = entry.is_regular_file() ? Read(name) : std::string("(folder)");
        }
        return contents;
    }

    // The window after an open of formText: what a failure must keep.
    void LoadForm()
    {
        Write(L"a.dfm", formText);
        OpenText(L"a.dfm");
        ASSERT_EQ(EditorText(), Utf8ToWide(formText));
    }

    // Runs the command and checks that it ended in the one message and
    // changed nothing: no file, no folder, not the window.
    void ExpectFailure(const std::function<void()>& command, const std::wstring& message)
    {
        const TShownState before = Shown();
        const std::wstring text = EditorText();
        const auto contents = Contents();
        boxes.clear();
        command();
        EXPECT_EQ(boxes, std::vector<std::wstring>{message});
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(EditorText(), text);
        EXPECT_EQ(Contents(), contents);
    }

    void SaveAs(const TSave& save, const std::wstring& path)
    {
        answers.push_back(path);
        Click(save.button);
    }

    // As the program opens the file named on its command line.
    void OpenFromCommandLine(const std::wstring& path)
    {
        try {
            form->OpenFile(path);
        } catch (...) {
            Application().HandleException(form.get());
        }
    }

    // The opens, each given the full path.
    struct TOpen {
        const char* name;
        std::function<void(const std::wstring&)> open;
    };
    std::vector<TOpen> Opens()
    {
        return {
            {"open binary to text",
             [this](const std::wstring& path) {
                 answers.push_back(path);
                 Click("Button1");
             }},
            {"open text",
             [this](const std::wstring& path) {
                 answers.push_back(path);
                 Click("Button4");
             }},
            {"drop", [this](const std::wstring& path) { Drop({path}); }},
            {"command line", [this](const std::wstring& path) { OpenFromCommandLine(path); }},
        };
    }
};

std::wstring CreateError(const std::wstring& path) { return L"ファイル " + path + L" を作成できません"; }
std::wstring OpenError(const std::wstring& path) { return L"ファイル " + path + L" は開けません"; }

// A path of more than 260 characters: folders of 100 characters, then a name
// of 200, each within what a folder entry may hold.
std::wstring LongPath(const std::filesystem::path& folder)
{
    const std::filesystem::path folders = folder / std::wstring(100, L'f') / std::wstring(100, L'g');
    std::filesystem::create_directories(folders);
    return (folders / (std::wstring(196, L'n') + L".dfm")).wstring();
}

}  // namespace

TEST_F(Faults, ASaveOnAFullFileSystemSaysSoAndLeavesTheOldFileWhole)
{
    const unixshell::TSmallFileSystem full(folder / L"full", 64 * 1024);
    if (!full.Mounted())
        GTEST_SKIP() << "a full file system is a tmpfs mounted for the test, which takes root";
    LoadForm();
    Write(L"full\\old.dfm", oldBytes);
    full.Fill("filler");
    const std::wstring target = Path(L"full\\old.dfm");
    const std::wstring reason = Utf8ToWide(rtl::SystemErrorText(std::error_code(ERROR_DISK_FULL, std::system_category())));
    for (const TSave& save : saves) {
        SCOPED_TRACE(save.name);
        ExpectFailure([&] { SaveAs(save, target); }, L"ファイル " + target + L" を保存できません: " + reason);
    }
    EXPECT_EQ(Read(L"full\\old.dfm"), oldBytes);
}

TEST_F(Faults, ASaveThatTheFileSystemRefusesSaysSoAndLeavesEverythingAsItWas)
{
    LoadForm();
    const unixshell::TReadOnlyFolder readOnly(folder / L"read-only");
    Write(L"read-only\\old.dfm", oldBytes);
    ASSERT_TRUE(readOnly.Close());
    std::filesystem::create_directories(folder / L"folder.dfm");
    Write(L"held.dfm", oldBytes);
    const THeldFile held(Path(L"held.dfm"));
    ASSERT_TRUE(held.Held());
    struct Case {
        const char* name;
        std::wstring target;
    };
    const Case cases[] = {
        {"a read-only folder", Path(L"read-only\\old.dfm")},
        {"a target that is a folder", Path(L"folder.dfm")},
        {"a file held open without sharing", Path(L"held.dfm")},
        {"a folder that is gone", Path(L"gone\\old.dfm")},
    };
    for (const Case& c : cases)
        for (const TSave& save : saves) {
            SCOPED_TRACE(std::string(c.name) + ", " + save.name);
            ExpectFailure([&] { SaveAs(save, c.target); }, CreateError(c.target));
        }
}

TEST_F(Faults, ASaveIntoAFolderRemovedWhileTheDialogWasOpenSaysSo)
{
    LoadForm();
    const std::wstring target = Path(L"gone\\new.dfm");
    TFileDialog::SetSeam([&](TFileDialog&) {
        std::filesystem::remove_all(folder / L"gone");
        return std::optional<std::wstring>(target);
    });
    for (const TSave& save : saves) {
        SCOPED_TRACE(save.name);
        const TShownState before = Shown();
        const auto contents = Contents();
        std::filesystem::create_directories(folder / L"gone");
        boxes.clear();
        Click(save.button);
        EXPECT_EQ(boxes, std::vector<std::wstring>{CreateError(target)});
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(EditorText(), Utf8ToWide(formText));
        EXPECT_EQ(Contents(), contents);
    }
}

TEST_F(Faults, LongPathsAndNamesBeyondTheCodePageSaveAndOpen)
{
    const unixshell::TReadOnlyFolder readOnly(folder / L"read-only");
    Write(L"read-only\\form.dfm", ToResource(formText));
    ASSERT_TRUE(readOnly.Close());
    struct Case {
        const char* name;
        std::wstring path;
    };
    const Case cases[] = {
        {"a path longer than 260 characters", LongPath(folder)},
        {"a name of 250 characters", Path(std::wstring(246, L'x') + L".dfm")},
        {"a name beyond the code page", Path(L"café Ελληνικά 😀.dfm")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.path.size(), 0u);
        LoadForm();
        for (const TSave& save : saves) {
            SCOPED_TRACE(save.name);
            SaveAs(save, c.path);
            EXPECT_EQ(Read(c.path), save.bytes());
            EXPECT_EQ(form->Label2->Color(), saveFileLit);
        }
        // Left as the binary form file that the last save wrote.
        for (const TOpen& open : Opens()) {
            SCOPED_TRACE(open.name);
            Choose("Clear1");
            open.open(c.path);
            EXPECT_EQ(form->Caption(), c.path);
            EXPECT_EQ(form->Label1->Color(), inFileLit);
            EXPECT_FALSE(EditorText().empty());
        }
        std::filesystem::remove(c.path);
    }
    // A file in a read-only folder opens as any other.
    for (const TOpen& open : Opens()) {
        SCOPED_TRACE(open.name);
        LoadForm();
        open.open(Path(L"read-only\\form.dfm"));
        EXPECT_EQ(form->Caption(), Path(L"read-only\\form.dfm"));
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Faults, AnOpenThatTheFileSystemRefusesSaysSoAndChangesNothing)
{
    Write(L"held.dfm", ToResource(formText));
    const THeldFile held(Path(L"held.dfm"));
    ASSERT_TRUE(held.Held());
    std::filesystem::create_directories(folder / L"folder.dfm");
    const std::wstring cases[] = {Path(L"held.dfm"), Path(L"folder.dfm"), Path(L"gone\\a.dfm")};
    for (const std::wstring& path : cases)
        for (const TOpen& open : Opens()) {
            SCOPED_TRACE(WideToUtf8(path) + ", " + open.name);
            LoadForm();
            ExpectFailure([&] { open.open(path); }, OpenError(path));
        }
}

TEST_F(Faults, TheProgramStartedWithAFileItCannotOpenSaysSoAndGoesOn)
{
    const program::TUsersSettings settings;
    std::filesystem::create_directories(folder / L"folder.dfm");
    const program::TProgram tolvex(L"\"" + Path(L"folder.dfm") + L"\"");
    ASSERT_TRUE(tolvex.Started());
    HWND window = tolvex.WaitForWindow(L"Tolvex." + Utf8ToWide(form->ClassName()));
    ASSERT_NE(window, nullptr);
    HWND box = tolvex.WaitForWindow(L"#32770");
    ASSERT_NE(box, nullptr);
    const std::vector<std::wstring> texts = program::ChildTexts(box, L"Static");
    EXPECT_NE(std::find(texts.begin(), texts.end(), OpenError(Path(L"folder.dfm"))), texts.end())
        << testing::PrintToString(texts);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    // The window stays, empty, with its own caption, and closes as ever.
    EXPECT_EQ(program::TextOf(window), L"Tolvex");
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(tolvex.WaitForExit(), std::optional<DWORD>(0));
}
