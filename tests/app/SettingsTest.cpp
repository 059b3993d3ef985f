// The settings surviving a restart: the view options, the recent files, the
// window's place and size and the last words searched for, written when the
// window closes and read when the next one is made, in this process and in
// two runs of the program one after the other; a damaged or missing file
// means the defaults, never a failure.
#include "MainWindowFixture.h"
#include "Program.h"

#include "Text.h"

#include <fstream>
#include <functional>
#include <iterator>

using namespace mainwindow;
using namespace program;

namespace {

class Settings : public MainWindowFixture {
protected:
    TMenuItem* Item(const char* name) const { return dynamic_cast<TMenuItem*>(form->FindComponent(name)); }

    // The window closed as the user closes it, and a new one made; between
    // them, whatever else happens to the settings file.
    void Restart(const std::function<void()>& between = [] {})
    {
        form->Close();
        form.reset();
        Application().ProcessMessages();
        between();
        form = std::make_unique<TForm1>(nullptr);
        userinput::ShowForm(*form);
    }

    std::string Ini() const { return Read(L"Tolvex.ini"); }
};

// The program's window, once shown, then closed; the program's exit code.
std::optional<DWORD> RunUntilClosed(const TProgram& tolvex, const std::function<void(HWND window)>& meanwhile)
{
    HWND window = tolvex.WaitForWindow(L"Tolvex.TForm1");
    if (window == nullptr)
        return std::nullopt;
    meanwhile(window);
    PostMessageW(window, WM_CLOSE, 0, 0);
    return tolvex.WaitForExit();
}

}  // namespace

TEST_F(Settings, ViewRecentFilesPlaceAndSearchComeBackAfterARestart)
{
    Write(L"a.dfm", "object A: TA\r\nend\r\n");
    form->OpenFile(Path(L"a.dfm"));
    for (const char* item : {"vLineEnds", "vFullSpaces", "vCaretLine", "vWordWrap", "vColumn100", "vLarger"})
        Choose(item);
    form->FindDialog1->Execute();
    SetDlgItemTextW(form->FindDialog1->Handle(), 0x480, L"End");
    SendMessageW(GetDlgItem(form->FindDialog1->Handle(), IDOK), BM_CLICK, 0, 0);
    Application().ProcessMessages();
    form->SetBounds(40, 50, 600, 400);
    Application().ProcessMessages();

    Restart();
    for (const char* item : {"vLineEnds", "vFullSpaces", "vCaretLine", "vColumn100"})
        EXPECT_TRUE(Item(item)->Checked()) << item;
    for (const char* item : {"vTabs", "vHalfSpaces", "vControls", "vEndOfText", "vWrapMarker", "vWordWrap", "vColumn80"})
        EXPECT_FALSE(Item(item)->Checked()) << item;
    EXPECT_TRUE(form->ExtMemo1->EditMarks()->CrLf()->Enabled());
    EXPECT_TRUE(form->ExtMemo1->EditMarks()->DSp()->Enabled());
    EXPECT_TRUE(form->ExtMemo1->CaretMarker()->Enabled());
    EXPECT_FALSE(form->ExtMemo1->WordWrap());
    EXPECT_EQ(form->ExtMemo1->EditArea()->LineLength(), 100);
    EXPECT_EQ(form->FontHeight(), 17);
    ASSERT_EQ(form->RecentFiles().Files().size(), 1u);
    EXPECT_EQ(form->RecentFiles().Files()[0].path, Path(L"a.dfm"));
    const RECT bounds = form->BoundsRect();
    EXPECT_EQ(bounds.left, 40);
    EXPECT_EQ(bounds.top, 50);
    EXPECT_EQ(bounds.right - bounds.left, 600);
    EXPECT_EQ(bounds.bottom - bounds.top, 400);

    // The words searched for: F3 finds them at once.
    form->ExtMemo1->SetText(L"the end\r\nEnd");
    form->ExtMemo1->SetFocus();
    userinput::Keys({VK_F3});
    EXPECT_EQ(form->ExtMemo1->SelStart(), 4);
    EXPECT_EQ(form->FindDialog1->Handle(), nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Settings, ADamagedOrMissingFileMeansTheDefaults)
{
    const std::string damaged[] = {
        std::string("\xFF\xFE\x00[View]\x80\x81\r\n\x00\x01", 12),
        "[View]\r\nLineEnds=yes\r\nWrapColumn=-5\r\nFontHeight=99999999999999\r\n[Window]\r\nLeft=-90000\r\n"
        "Top=-90000\r\nWidth=300\r\nHeight=300\r\n[Recent]\r\nKind1=binary\r\n",
        std::string(3000000, 'x'),
        "",
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes.substr(0, 20));
        Restart([&] { Write(L"Tolvex.ini", bytes); });
        for (const char* item : {"vLineEnds", "vTabs", "vCaretLine", "vWrapMarker"})
            EXPECT_FALSE(Item(item)->Checked()) << item;
        EXPECT_TRUE(Item("vWordWrap")->Checked());
        EXPECT_EQ(form->ExtMemo1->EditArea()->LineLength(), 80);
        EXPECT_EQ(form->FontHeight(), 15);
        EXPECT_TRUE(form->RecentFiles().Files().empty());
        EXPECT_EQ(form->BoundsRect().right - form->BoundsRect().left, 696);
        EXPECT_TRUE(boxes.empty());
    }
    // A folder where the file would be: the window closes all the same.
    Restart([&] {
        std::filesystem::remove(folder / L"Tolvex.ini");
        std::filesystem::create_directories(folder / L"Tolvex.ini");
    });
    Restart();
    EXPECT_TRUE(boxes.empty());
    // Closed, the window writes a good file in place of a damaged one.
    Restart([&] {
        std::filesystem::remove(folder / L"Tolvex.ini");
        Write(L"Tolvex.ini", "\x80\x81garbage");
    });
    Restart();
    EXPECT_NE(Ini().find("WrapColumn=80"), std::string::npos);
}

TEST_F(Settings, TwoRunsOfTheProgramOneAfterTheOther)
{
    const TUsersSettings settings;
    Write(L"フォーム.dfm", ToResource("object Form1: TForm1\r\nend\r\n"));
    {
        const TProgram tolvex(L"\"" + Path(L"フォーム.dfm") + L"\"");
        ASSERT_TRUE(tolvex.Started());
        EXPECT_EQ(RunUntilClosed(tolvex,
                                 [&](HWND window) {
                                     for (int i = 0; i < 300 && TextOf(window) != Path(L"フォーム.dfm"); ++i)
                                         std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                     SetWindowPos(window, nullptr, 30, 40, 640, 420, SWP_NOZORDER);
                                 }),
                  std::optional<DWORD>(0));
    }
    std::ifstream in(settings.File(), std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(written.find(WideToUtf8(L"File1=" + Path(L"フォーム.dfm"))), std::string::npos) << written;
    EXPECT_NE(written.find("Kind1=binary"), std::string::npos) << written;

    {
        const TProgram tolvex(L"");
        ASSERT_TRUE(tolvex.Started());
        RECT place{};
        EXPECT_EQ(RunUntilClosed(tolvex, [&](HWND window) { GetWindowRect(window, &place); }),
                  std::optional<DWORD>(0));
        EXPECT_EQ(place.left, 30);
        EXPECT_EQ(place.top, 40);
        EXPECT_EQ(place.right - place.left, 640);
        EXPECT_EQ(place.bottom - place.top, 420);
    }

    // A damaged file: the program starts as new, with no message, and ends well.
    std::ofstream(settings.File(), std::ios::binary) << std::string("\x00\xFF[Window]\r\nWidth=", 18);
    {
        const TProgram tolvex(L"");
        ASSERT_TRUE(tolvex.Started());
        bool onlyTheWindow = false;
        EXPECT_EQ(RunUntilClosed(tolvex, [&](HWND) { onlyTheWindow = tolvex.Find(L"#32770") == nullptr; }),
                  std::optional<DWORD>(0));
        EXPECT_TRUE(onlyTheWindow);
    }
}
