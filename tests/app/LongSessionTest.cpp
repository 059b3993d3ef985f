// One window used for a long time: rounds of the commands a user gives all
// day (open a binary form, edit it, save it as a binary form, open a text
// form, save it, find, open a recent file) leave the process holding no more
// GDI objects, USER objects, handles or private memory at the last round
// than after the first ten.
//
// The test command runs a few dozen rounds; TOLVEX_ROUNDS=1000 (what
// scripts/leak-rounds sets) runs more. The figures are printed at rounds
// 10, 100 and 1,000 and at the last round.
#include "MainWindowFixture.h"
#include "ProcessFigures.h"

#include "AnsiText.h"

#include <dlgs.h>

#include <cstdlib>
#include <functional>

using namespace mainwindow;
using processfigures::TProcessFigures;

namespace {

// What may grow after the first ten rounds without being a leak. By then
// every cache is filled (the editor's fonts and brushes, the find dialog's,
// the recent list's eight items), so the objects and handles should not
// move at all; a few are allowed for the system's own lazily made ones.
// The heap may still grow a little where freed blocks are too fragmented to
// be reused; a leak of the form's text each round (20 KB as bytes, 40 KB
// as wide characters) passes that slack within the 30 rounds after the
// tenth of the test command's run.
constexpr long objectSlack = 4;
constexpr long handleSlack = 4;
constexpr std::size_t memorySlack = 512 * 1024;

constexpr int defaultRounds = 40;

int Rounds()
{
    const char* rounds = std::getenv("TOLVEX_ROUNDS");
    return rounds != nullptr ? std::max(10, std::atoi(rounds)) : defaultRounds;
}

// A form of a hundred buttons, about 20 KB of text.
std::string FormText()
{
    std::string text = "object Form1: TForm1\r\n  Caption = 'One'\r\n";
    for (int i = 1; i <= 100; ++i) {
        const std::string n = std::to_string(i);
        text += "  object Button" + n + ": TButton\r\n    Left = " + std::to_string(8 + i % 10 * 80) +
                "\r\n    Top = " + std::to_string(8 + i / 10 * 30) + "\r\n    Caption = 'OK " + n +
                "'\r\n    TabOrder = " + n + "\r\n  end\r\n";
    }
    return text + "end\r\n";
}

class LongSession : public MainWindowFixture {
protected:
    TRichEdit* Editor() const { return form->ExtMemo1; }

    // The editor's text in its own positions (a line end counts one).
    std::wstring Shown() const { return Editor()->TextRange(0, Editor()->TextLength()); }

    void OpenBinary()
    {
        answers.push_back(Path(L"form.dfm"));
        Click("Button1");
        ASSERT_EQ(form->Caption(), Path(L"form.dfm"));
        ASSERT_EQ(Editor()->Text(), DecodeAnsiText(ToText(binary)));
    }

    // The form's caption selected and the round's number typed over it.
    void Edit(int round)
    {
        const std::wstring shown = Shown();
        const std::size_t caption = shown.find(L"'One'");
        ASSERT_NE(caption, std::wstring::npos);
        Editor()->SetFocus();
        Editor()->SetSelStart(static_cast<int>(caption) + 1);
        Editor()->SetSelLength(3);
        for (const wchar_t c : std::to_wstring(round))
            userinput::Type(c);
        ASSERT_TRUE(Editor()->Modified());
    }

    void SaveAsBinary(int round)
    {
        answers.push_back(Path(L"saved.dfm"));
        Click("Button2");
        ASSERT_NE(ToText(Read(L"saved.dfm")).find("Caption = '" + std::to_string(round) + "'"), std::string::npos);
    }

    void OpenText()
    {
        answers.push_back(Path(L"text.dfm"));
        Click("Button4");
        ASSERT_EQ(Editor()->Text(), DecodeAnsiText(text));
    }

    void SaveText()
    {
        answers.push_back(Path(L"text.dfm"));
        Click("Button3");
        ASSERT_EQ(Read(L"text.dfm"), text);
    }

    // A word looked for: in the first round of every ten through the find
    // dialog, opened by its key and closed again, in the others by F3 (find
    // next). Closing a window under Wine without a window manager waits two
    // seconds for one, too long for every round.
    void Find(int round)
    {
        Editor()->SetFocus();
        Editor()->SetSelStart(0);
        if (round % 10 != 1) {
            userinput::Keys({VK_F3});
        } else {
            userinput::Keys({VK_CONTROL, 'F'});
            const HWND dialog = form->FindDialog1->Handle();
            ASSERT_NE(dialog, nullptr);
            SetDlgItemTextW(dialog, edt1, L"Button42");
            SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
            Application().ProcessMessages();
            SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
            Application().ProcessMessages();
            ASSERT_EQ(form->FindDialog1->Handle(), nullptr);
        }
        ASSERT_EQ(Editor()->SelStart(), static_cast<int>(Shown().find(L"Button42")));
        ASSERT_EQ(Editor()->SelLength(), 8);
    }

    // The form preview shown by its key over the editor and drawn from the
    // round's text; it stays open from round to round.
    void Preview()
    {
        Editor()->SetFocus();
        userinput::Keys({VK_F12});
        form->FormPreview().RefreshPicture();
        ASSERT_TRUE(IsWindowVisible(form->FormPreview().WindowHandle()));
        ASSERT_NE(form->FormPreview().Layout(), nullptr);
    }

    // The binary form chosen again from the recent files of the File menu.
    void OpenRecent()
    {
        auto* fileMenu = dynamic_cast<TMenuItem*>(form->FindComponent("File1"));
        ASSERT_NE(fileMenu, nullptr);
        const std::wstring name = Path(L"form.dfm");
        TMenuItem* recent = nullptr;
        for (int i = 0; i < fileMenu->Count(); ++i) {
            const std::wstring& caption = fileMenu->Items(i)->Caption();
            if (caption.size() > name.size() && caption.ends_with(L" " + name))
                recent = fileMenu->Items(i);
        }
        ASSERT_NE(recent, nullptr);
        SendMessageW(form->WindowHandle(), WM_COMMAND, MAKEWPARAM(recent->Command(), 0), 0);
        Application().ProcessMessages();
        ASSERT_EQ(form->Caption(), name);
        ASSERT_EQ(Editor()->Text(), DecodeAnsiText(ToText(binary)));
    }

    const std::string text = FormText();
    const std::string binary = ToResource(text);
};

}  // namespace

TEST_F(LongSession, RoundsOfTheCommandsLeaveTheProcessFiguresFlat)
{
    Write(L"form.dfm", binary);
    Write(L"text.dfm", text);
    // One round, step by step; a new command is one more line.
    int round = 0;
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"open binary", [&] { OpenBinary(); }},
        {"edit", [&] { Edit(round); }},
        {"save as binary", [&] { SaveAsBinary(round); }},
        {"open text", [&] { OpenText(); }},
        {"save text", [&] { SaveText(); }},
        {"find", [&] { Find(round); }},
        {"preview", [&] { Preview(); }},
        {"recent file", [&] { OpenRecent(); }},
    };

    const int rounds = Rounds();
    std::optional<TProcessFigures> warm;
    for (round = 1; round <= rounds; ++round) {
        for (const auto& [name, step] : steps) {
            step();
            ASSERT_FALSE(HasFatalFailure()) << name << " in round " << round;
        }
        // The fixture keeps every file name the dialogs offered, four a
        // round, which this test never reads: 400 bytes a round that are
        // the test's own, not the window's.
        offered.clear();
        if (round != 10 && round != 100 && round != 1000 && round != rounds)
            continue;
        const TProcessFigures figures = processfigures::ReadProcessFigures();
        processfigures::PrintFigures(round, figures);
        if (!warm) {
            warm = figures;
            continue;
        }
        EXPECT_LE(figures.gdiObjects, warm->gdiObjects + objectSlack) << "GDI objects at round " << round;
        EXPECT_LE(figures.userObjects, warm->userObjects + objectSlack) << "USER objects at round " << round;
        EXPECT_LE(figures.handles, warm->handles + handleSlack) << "handles at round " << round;
        EXPECT_LE(figures.privateBytes, warm->privateBytes + memorySlack) << "private memory at round " << round;
    }
    EXPECT_TRUE(boxes.empty());
}
