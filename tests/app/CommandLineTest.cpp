// A file named on the command line: opened at start as the open commands
// open it, in the window and in the program started with the file.
#include "MainWindowFixture.h"
#include "Program.h"

#include "../formconv/ErrorMessage.h"

#include "AnsiText.h"
#include "Text.h"
#include "rtl/Exception.h"

#include <chrono>
#include <thread>

using namespace mainwindow;
using namespace program;

namespace {

const std::string formText = "object Form1: TForm1\r\n  Caption = '\x83\x74\x83\x40\x83\x43\x83\x8B'\r\nend\r\n";

class CommandLine : public MainWindowFixture {};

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
    const TUsersSettings settings;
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
    const TUsersSettings settings;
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
