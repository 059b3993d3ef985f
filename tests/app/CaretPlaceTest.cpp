// The caret's line and column in the status bar after keys, clicks, loads
// and drops, beside the hints; and Go to line through its real dialog, by
// key and by menu, at the first, a middle and past the last line.
#include "MainWindowFixture.h"

#include "../components/ShellDrop.h"

#include "app/GoToLineDialog.h"

#include <commctrl.h>
#include <functional>

using namespace mainwindow;

namespace {

// Steps done on the modal dialog that is up, one at each tick of a timer of
// the thread (which the dialog's own message loop serves), and what it showed.
struct TDialogSteps {
    std::vector<std::function<void(HWND dialog)>> steps;
    std::size_t next = 0;
    std::wstring label, field;
};

TDialogSteps& Steps()
{
    static TDialogSteps steps;
    return steps;
}

VOID CALLBACK StepDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    TDialogSteps& s = Steps();
    const HWND dialog = GetActiveWindow();
    if (dialog == nullptr || GetDlgItem(dialog, TGoToLineDialog::lineField) == nullptr)
        return;
    if (s.next == 0) {
        wchar_t text[64] = {};
        GetDlgItemTextW(dialog, TGoToLineDialog::rangeLabel, text, 64);
        s.label = text;
        GetDlgItemTextW(dialog, TGoToLineDialog::lineField, text, 64);
        s.field = text;
    }
    if (s.next < s.steps.size())
        s.steps[s.next++](dialog);
    if (s.next == s.steps.size())
        KillTimer(nullptr, timer);
}

// The line number typed into the field over what it offered, then a key.
std::function<void(HWND)> TypeLine(const wchar_t* line, WORD key)
{
    return [line, key](HWND dialog) {
        SetFocus(GetDlgItem(dialog, TGoToLineDialog::lineField));
        SendDlgItemMessageW(dialog, TGoToLineDialog::lineField, EM_SETSEL, 0, -1);
        for (const wchar_t* c = line; *c != L'\0'; ++c)
            SendMessageW(GetFocus(), WM_CHAR, *c, 0);
        userinput::SendKeys({key});
    };
}

class CaretPlace : public MainWindowFixture {
protected:
    TRichEdit* Editor() const { return form->ExtMemo1; }

    std::wstring Panel(int panel) const
    {
        wchar_t shown[128] = {};
        SendMessageW(form->StatusBar1->WindowHandle(), SB_GETTEXTW, panel, reinterpret_cast<LPARAM>(shown));
        return shown;
    }

    // Go to line given by run, answered by the steps.
    void GoToLine(const std::function<void()>& run, std::vector<std::function<void(HWND)>> steps)
    {
        Steps() = TDialogSteps{};
        Steps().steps = std::move(steps);
        SetTimer(nullptr, 0, 200, &StepDialog);
        run();
        Application().ProcessMessages();
        EXPECT_EQ(Steps().next, Steps().steps.size()) << "steps left undone";
    }
};

}  // namespace

TEST_F(CaretPlace, TheStatusBarShowsTheCaretsLineAndColumnAfterKeysClicksLoadsAndDrops)
{
    EXPECT_EQ(Panel(1), L"Ln 1, Col 1");
    Write(L"a.dfm", "object A: TA\r\n  Caption = '\x83\x7B\x83\x5E\x83\x93'\r\nend\r\n");
    answers.push_back(Path(L"a.dfm"));
    Click("Button4");
    EXPECT_EQ(Panel(1), L"Ln 1, Col 1");

    Editor()->SetFocus();
    userinput::Keys({VK_DOWN});
    EXPECT_EQ(Panel(1), L"Ln 2, Col 1");
    userinput::Keys({VK_END});
    EXPECT_EQ(Panel(1), L"Ln 2, Col 18");  // after "  Caption = 'ボタン'"
    userinput::Type(L'x');
    EXPECT_EQ(Panel(1), L"Ln 2, Col 19");
    userinput::Keys({VK_CONTROL, VK_HOME});
    EXPECT_EQ(Panel(1), L"Ln 1, Col 1");

    // A click on the "C" of "Caption".
    const POINT cell = form->ExtMemo1->PosFromChar(15);
    userinput::Click(Editor(), cell.x + 2, cell.y + 4);
    EXPECT_EQ(Panel(1), L"Ln 2, Col 3");

    // The hints still show in the first panel, the place stays in the second.
    userinput::MoveTo(form->Label1, 3, 3);
    EXPECT_EQ(Panel(0), L"ファイルが入っています");
    EXPECT_EQ(Panel(1), L"Ln 2, Col 3");

    // A drop loads at the start.
    Write(L"b.dfm", "one\r\ntwo\r\n");
    SendMessageW(Editor()->WindowHandle(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(shelldrop::MakeDrop({Path(L"b.dfm")}, {5, 5})), 0);
    Application().ProcessMessages();
    EXPECT_EQ(Editor()->Text(), L"one\r\ntwo\r\n");
    EXPECT_EQ(Panel(1), L"Ln 1, Col 1");
    userinput::Keys({VK_CONTROL, VK_END});
    EXPECT_EQ(Panel(1), L"Ln 3, Col 1");
    Choose("Clear1");
    EXPECT_EQ(Panel(1), L"Ln 1, Col 1");
}

TEST_F(CaretPlace, GoToLineTakesTheCaretToTheLineAskedForAndPastTheLastToTheLast)
{
    Editor()->SetText(L"one\r\ntwo\r\nthree\r\nfour");
    Editor()->SetFocus();
    Editor()->SetSelStart(6);

    GoToLine([] { userinput::Keys({VK_CONTROL, 'G'}); }, {TypeLine(L"3", VK_RETURN)});
    EXPECT_EQ(Steps().label, L"Line number (1 - 4):");
    EXPECT_EQ(Steps().field, L"2");
    EXPECT_EQ(Editor()->SelStart(), 8);
    EXPECT_EQ(Panel(1), L"Ln 3, Col 1");

    GoToLine([this] { Choose("mGoToLine"); }, {TypeLine(L"1", VK_RETURN)});
    EXPECT_EQ(Steps().field, L"3");
    EXPECT_EQ(Editor()->SelStart(), 0);

    GoToLine([] { userinput::Keys({VK_CONTROL, 'G'}); }, {TypeLine(L"99", VK_RETURN)});
    EXPECT_EQ(Editor()->SelStart(), 14);
    EXPECT_EQ(Panel(1), L"Ln 4, Col 1");

    // 0 is refused and the dialog stays; Esc leaves the caret where it was.
    GoToLine([] { userinput::Keys({VK_CONTROL, 'G'}); },
             {TypeLine(L"0", VK_RETURN), [](HWND) { userinput::SendKeys({VK_ESCAPE}); }});
    EXPECT_EQ(Editor()->SelStart(), 14);
    EXPECT_TRUE(boxes.empty());
}
