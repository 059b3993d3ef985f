// The recent files at the end of the File menu: numbered, the latest first,
// at most eight; each opened again the way it was first opened; a file that
// is gone said and taken off the list. The dialogs offer all files too.
#include "MainWindowFixture.h"

#include "../components/ShellDrop.h"

#include "AnsiText.h"

using namespace mainwindow;

namespace {

const std::string formText = "object Form1: TForm1\r\n  Caption = 'One'\r\nend\r\n";

class RecentFiles : public MainWindowFixture {
protected:
    TMenuItem* FileMenu() const { return dynamic_cast<TMenuItem*>(form->FindComponent("File1")); }

    // The captions of the File menu's items after "Exit(&X)".
    std::vector<std::wstring> Recent() const
    {
        std::vector<std::wstring> captions;
        bool past = false;
        for (int i = 0; i < FileMenu()->Count(); ++i) {
            if (past)
                captions.push_back(FileMenu()->Items(i)->Caption());
            past = past || FileMenu()->Items(i)->Name() == "Exit1";
        }
        return captions;
    }

    // The recent file of that number chosen in the menu bar.
    void ChooseRecent(int number)
    {
        TMenuItem* item = FileMenu()->Items(FileMenu()->Count() - static_cast<int>(Recent().size()) + number);
        SendMessageW(form->WindowHandle(), WM_COMMAND, MAKEWPARAM(item->Command(), 0), 0);
        Application().ProcessMessages();
    }
};

}  // namespace

TEST_F(RecentFiles, TheLatestComeFirstAndEachOpensAgainAsItWasOpened)
{
    EXPECT_TRUE(Recent().empty());
    Write(L"a.dfm", ToResource(formText));
    Write(L"b & c.txt", "plain text\r\n");
    Write(L"d.dfm", "inherited D: TD\r\nend\r\n");
    answers = {Path(L"a.dfm"), Path(L"b & c.txt")};
    Click("Button1");
    Click("Button4");
    SendMessageW(form->ExtMemo1->WindowHandle(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(shelldrop::MakeDrop({Path(L"d.dfm")}, {5, 5})), 0);
    Application().ProcessMessages();
    EXPECT_EQ(Recent(), (std::vector<std::wstring>{L"-", L"&1 " + Path(L"d.dfm"), L"&2 " + Path(L"b && c.txt"),
                                                   L"&3 " + Path(L"a.dfm")}));

    // The binary form is converted again, the text read as text.
    ChooseRecent(3);
    EXPECT_EQ(form->ExtMemo1->Text(), DecodeAnsiText(formText));
    EXPECT_EQ(form->Caption(), Path(L"a.dfm"));
    ChooseRecent(3);
    EXPECT_EQ(form->ExtMemo1->Text(), L"plain text\r\n");
    EXPECT_EQ(Recent(), (std::vector<std::wstring>{L"-", L"&1 " + Path(L"b && c.txt"), L"&2 " + Path(L"a.dfm"),
                                                   L"&3 " + Path(L"d.dfm")}));
    EXPECT_TRUE(boxes.empty());

    // "All files" is offered beside the form files.
    EXPECT_EQ(form->OpenDialog1->Filter(), L"dfm|*.dfm|All files (*.*)|*.*");
    EXPECT_EQ(form->SaveDialog1->Filter(), L"dfm|*.dfm|All files (*.*)|*.*");
}

TEST_F(RecentFiles, EightAreKeptAndAFileThatIsGoneIsSaidAndTakenOff)
{
    for (int n = 1; n <= 10; ++n) {
        const std::wstring name = std::to_wstring(n) + L".dfm";
        Write(name, "text " + std::to_string(n) + "\r\n");
        form->OpenFile(Path(name));
    }
    std::vector<std::wstring> expected{L"-"};
    for (int n = 10; n >= 3; --n)
        expected.push_back(L"&" + std::to_wstring(11 - n) + L" " + Path(std::to_wstring(n) + L".dfm"));
    EXPECT_EQ(Recent(), expected);

    // The same file again moves up, and is not listed twice.
    form->OpenFile(Path(L"5.DFM"));
    EXPECT_EQ(Recent()[1], L"&1 " + Path(L"5.DFM"));
    EXPECT_EQ(Recent().size(), 9u);

    std::filesystem::remove(folder / L"7.dfm");
    const std::wstring before = form->ExtMemo1->Text();
    ChooseRecent(5);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"ファイル " + Path(L"7.dfm") + L" は開けません"});
    EXPECT_EQ(form->ExtMemo1->Text(), before);
    EXPECT_EQ(Recent().size(), 8u);
    for (const std::wstring& caption : Recent())
        EXPECT_EQ(caption.find(L"7.dfm"), std::wstring::npos) << testing::PrintToString(caption);
}
