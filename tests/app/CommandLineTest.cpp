// A file named on the command line: opened at start as the open commands
// open it, in the window and in the program started with the file.
#include "MainWindowFixture.h"

#include "../formconv/ErrorMessage.h"

#include "AnsiText.h"
#include "Text.h"
#include "rtl/Exception.h"

#include <chrono>
#include <thread>

using namespace mainwindow;

namespace {

const std::string formText = "object Form1: TForm1\r\n  Caption = '\x83\x74\x83\x40\x83\x43\x83\x8B'\r\nend\r\n";

class CommandLine : public MainWindowFixture {};

std::filesystem::path TolvexExe()
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return (std::filesystem::path(self).parent_path() / TOLVEX_EXE_FROM_TESTS).lexically_normal();
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    return name;
}

// The program, started with the arguments, and closed with its window at the end.
class TProgram {
public:
    explicit TProgram(const std::wstring& arguments)
    {
        std::wstring commandLine = L"\"" + TolvexExe().wstring() + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process_))
            process_ = {};
    }
    ~TProgram()
    {
        if (process_.hProcess == nullptr)
            return;
        TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    bool Started() const { return process_.hProcess != nullptr; }

    // Its visible top-level window of the class, once it has one (within a minute).
    HWND WaitForWindow(const std::wstring& windowClass) const
    {
        for (int i = 0; i < 600; ++i) {
            if (HWND window = Find(windowClass); window != nullptr)
                return window;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return nullptr;
    }

    // The exit code once it has ended (within half a minute), or nothing.
    std::optional<DWORD> WaitForExit() const
    {
        DWORD code = 0;
        if (WaitForSingleObject(process_.hProcess, 30'000) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(process_.hProcess, &code))
            return std::nullopt;
        return code;
    }

private:
    struct TSearch {
        DWORD processId;
        const std::wstring& windowClass;
        HWND found = nullptr;
    };

    HWND Find(const std::wstring& windowClass) const
    {
        TSearch search{process_.dwProcessId, windowClass};
        EnumWindows(
            [](HWND window, LPARAM data) {
                auto& s = *reinterpret_cast<TSearch*>(data);
                DWORD processId = 0;
                GetWindowThreadProcessId(window, &processId);
                if (processId == s.processId && IsWindowVisible(window) && ClassOf(window) == s.windowClass) {
                    s.found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    PROCESS_INFORMATION process_{};
};

// A window's text, asked of the window itself (GetWindowText gives only the
// caption that another program's window was created with).
std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// The texts of the child windows of a class, in their order.
std::vector<std::wstring> ChildTexts(HWND parent, const std::wstring& windowClass)
{
    struct TSearch {
        const std::wstring& windowClass;
        std::vector<std::wstring> texts;
    } search{windowClass, {}};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) {
            auto& s = *reinterpret_cast<TSearch*>(data);
            if (ClassOf(window) == s.windowClass)
                s.texts.push_back(TextOf(window));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.texts;
}

}  // namespace

TEST_F(CommandLine, ABinaryFormIsConvertedAnyOtherFileLoadedAsText)
{
    const std::string binary = ToResource(formText);
    const std::string lfText = "inherited Form2: TForm2\nend\n";
    Write(L"バイナリ.dfm", binary);
    Write(L"text.dfm", lfText);
    form->OpenFile(Path(L"バイナリ.dfm"));
    EXPECT_EQ(form->ExtMemo1->Text(), DecodeAnsiText(ToText(binary)));
    EXPECT_EQ(Shown(), (TShownState{inFileLit, clBtnFace, objectColor, Path(L"バイナリ.dfm"), Path(L"バイナリ.dfm"),
                                    L"object Form1: TForm1", L"object"}));

    form->OpenFile(Path(L"text.dfm"));
    EXPECT_EQ(form->ExtMemo1->Text(), L"inherited Form2: TForm2\r\nend\r\n");
    EXPECT_EQ(Shown(), (TShownState{inFileLit, clBtnFace, clWindow, Path(L"text.dfm"), Path(L"text.dfm"),
                                    L"inherited Form2: TForm2", L"inheri"}));
    // Saved as text, it keeps its line ends.
    answers.push_back(Path(L"text.dfm"));
    Click("Button3");
    EXPECT_EQ(Read(L"text.dfm"), lfText);

    // A file that cannot be read fails as an open does, and changes nothing.
    const TShownState before = Shown();
    EXPECT_EQ(errormessage::MessageOf<rtl::EFOpenError>([&] { form->OpenFile(Path(L"無い.dfm")); }),
              WideToUtf8(L"ファイル " + Path(L"無い.dfm") + L" は開けません"));
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(form->ExtMemo1->Text(), L"inherited Form2: TForm2\r\nend\r\n");
}

TEST_F(CommandLine, TheProgramStartedWithABinaryFormShowsItsText)
{
    Write(L"フォーム 1.dfm", ToResource(formText));
    const TProgram tolvex(L"\"" + Path(L"フォーム 1.dfm") + L"\"");
    ASSERT_TRUE(tolvex.Started()) << "no " << TolvexExe().string();
    const std::wstring formClass = L"Tolvex." + Utf8ToWide(form->ClassName());
    HWND window = tolvex.WaitForWindow(formClass);
    ASSERT_NE(window, nullptr);
    // The window shows first; the file's name becomes its caption once loaded.
    for (int i = 0; i < 300 && TextOf(window) != Path(L"フォーム 1.dfm"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(TextOf(window), Path(L"フォーム 1.dfm"));
    const std::wstring editorClass = L"Tolvex." + Utf8ToWide(form->ExtMemo1->ClassName());
    EXPECT_EQ(ChildTexts(window, editorClass), std::vector<std::wstring>{DecodeAnsiText(ToText(ToResource(formText)))});
    EXPECT_EQ(ChildTexts(window, L"Tolvex.TEdit"), (std::vector<std::wstring>{L"object Form1: TForm1", L"object"}));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(tolvex.WaitForExit(), std::optional<DWORD>(0));
}

TEST_F(CommandLine, TheWindowsOfAnotherTolvexAreNoneOfOurs)
{
    const TProgram tolvex(L"");
    ASSERT_TRUE(tolvex.Started()) << "no " << TolvexExe().string();
    HWND window = tolvex.WaitForWindow(L"Tolvex." + Utf8ToWide(form->ClassName()));
    ASSERT_NE(window, nullptr);
    // Its windows carry the pointers of its own controls, which mean nothing here.
    EXPECT_EQ(TWinControl::FindControl(window), nullptr);
    // Its editor under the cursor, and no window of ours above it.
    form->Hide();
    RECT place;
    GetWindowRect(window, &place);
    const POINT centre{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    SetCursorPos(centre.x, centre.y);
    ASSERT_EQ(GetAncestor(WindowFromPoint(centre), GA_ROOT), window);
    // Our idle-time mouse tracking looks under the cursor and finds no control of ours.
    Application().ProcessMessages();
    EXPECT_EQ(Application().MouseControl(), nullptr);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(tolvex.WaitForExit(), std::optional<DWORD>(0));
}
