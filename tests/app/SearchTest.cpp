// Finding and replacing through the system's find and replace dialogs over
// the main window: what each choice finds (case, whole words, direction,
// round the end), Japanese and full-width text as typed, Find next and
// previous by key and by menu, Replace and Replace all with its count and
// its one undo, and "not found" in the status bar.
#include "MainWindowFixture.h"

#include <dlgs.h>
#include <commctrl.h>

using namespace mainwindow;

namespace {

// Positions: "Caption" 0, "Button1" 11, "Button10" 20, "button1" 29, the
// line end 36; "ボタン" 45, "ＢＵＴＴＯＮ１" 50, "Ｂｕｔｔｏｎ１" 58; 65 in all.
const std::wstring text = L"Caption = 'Button1' Button10 button1\r\n"
                          L"ラベル１ = 'ボタン' ＢＵＴＴＯＮ１ Ｂｕｔｔｏｎ１";

class Search : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        form->ExtMemo1->SetText(text);
        form->ExtMemo1->SetFocus();
    }

    TRichEdit* Editor() const { return form->ExtMemo1; }

    void Select(int start, int length = 0)
    {
        Editor()->SetSelStart(start);
        Editor()->SetSelLength(length);
    }

    std::wstring Status(int panel = 0) const
    {
        wchar_t shown[128] = {};
        SendMessageW(form->StatusBar1->WindowHandle(), SB_GETTEXTW, panel, reinterpret_cast<LPARAM>(shown));
        return shown;
    }

    // The dialog's fields and choices filled in, as the user would.
    static void Fill(HWND dialog, const std::wstring& what, bool matchCase, bool wholeWord)
    {
        ASSERT_NE(dialog, nullptr);
        SetDlgItemTextW(dialog, edt1, what.c_str());
        CheckDlgButton(dialog, chx2, matchCase ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, chx1, wholeWord ? BST_CHECKED : BST_UNCHECKED);
    }

    static void Press(HWND dialog, int button)
    {
        SendMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
        Application().ProcessMessages();
    }
};

}  // namespace

TEST_F(Search, TheFindDialogFindsByCaseWholeWordDirectionAndRoundTheEnd)
{
    struct Case {
        std::wstring what;
        bool matchCase, wholeWord, down;
        int from, found;
        std::wstring status;
    };
    const std::wstring endPassed = L"Passed the end of the text, found from the start";
    const std::wstring startPassed = L"Passed the start of the text, found from the end";
    const Case cases[] = {
        {L"button1", false, false, true, 0, 11, L""},
        {L"button1", false, false, true, 12, 20, L""},
        {L"button1", false, true, true, 12, 29, L""},
        {L"button1", true, false, true, 0, 29, L""},
        {L"Button1", true, true, true, 12, 11, endPassed},
        {L"button1", false, false, false, 65, 29, L""},
        {L"Button1", false, false, false, 11, 29, startPassed},
        {L"button1", false, false, true, 30, 11, endPassed},
        {L"ボタン", false, false, true, 0, 45, L""},
        {L"ｂｕｔｔｏｎ１", false, false, true, 0, 50, L""},
        {L"Ｂｕｔｔｏｎ１", true, false, true, 0, 58, L""},
        {L"タン' ＢＵ", false, false, false, 65, 46, L""},
    };
    userinput::Keys({VK_CONTROL, 'F'});
    const HWND dialog = form->FindDialog1->Handle();
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.what) + (c.matchCase ? " case" : "") + (c.wholeWord ? " word" : "") +
                     (c.down ? " down from " : " up from ") + std::to_string(c.from));
        Select(c.from);
        Fill(dialog, c.what, c.matchCase, c.wholeWord);
        CheckRadioButton(dialog, rad1, rad2, c.down ? rad2 : rad1);
        Press(dialog, IDOK);
        EXPECT_EQ(Editor()->SelStart(), c.found);
        EXPECT_EQ(Editor()->SelLength(), static_cast<int>(c.what.size()));
        EXPECT_EQ(Status(), c.status);
    }

    // Nothing found: said in the status bar, the selection stays, no box.
    Select(3, 2);
    Fill(dialog, L"Buttons", false, false);
    Press(dialog, IDOK);
    EXPECT_EQ(Status(), L"\"Buttons\" not found");
    EXPECT_EQ(Editor()->SelStart(), 3);
    EXPECT_EQ(Editor()->SelLength(), 2);
    EXPECT_TRUE(boxes.empty());
    Press(dialog, IDCANCEL);
    EXPECT_EQ(form->FindDialog1->Handle(), nullptr);
}

TEST_F(Search, EnterInTheDialogFindsAndF3AndShiftF3GoOnByKeyAndByMenu)
{
    // Before any search, F3 opens the dialog, with the selection to look for.
    Select(11, 6);
    userinput::Keys({VK_F3});
    const HWND dialog = form->FindDialog1->Handle();
    ASSERT_NE(dialog, nullptr);
    wchar_t offered[64] = {};
    GetDlgItemTextW(dialog, edt1, offered, 64);
    EXPECT_STREQ(offered, L"Button");

    // Enter in the dialog's field is its Find Next.
    SetFocus(GetDlgItem(dialog, edt1));
    userinput::Keys({VK_RETURN});
    EXPECT_EQ(Editor()->SelStart(), 20);
    Press(dialog, IDCANCEL);

    Editor()->SetFocus();
    userinput::Keys({VK_F3});
    EXPECT_EQ(Editor()->SelStart(), 29);
    Choose("mFindNext");
    EXPECT_EQ(Editor()->SelStart(), 11);
    userinput::Keys({VK_SHIFT, VK_F3});
    EXPECT_EQ(Editor()->SelStart(), 29);
    Choose("mFindPrevious");
    EXPECT_EQ(Editor()->SelStart(), 20);
    EXPECT_EQ(Editor()->SelLength(), 6);
    EXPECT_EQ(form->FindDialog1->Handle(), nullptr);
}

TEST_F(Search, ReplaceTakesTheSelectedMatchAndReplaceAllIsOneUndoWithItsCount)
{
    Choose("mReplace");
    const HWND dialog = form->ReplaceDialog1->Handle();
    ASSERT_NE(dialog, nullptr);

    // Replace: the first press finds, the next replaces and finds again.
    Select(0);
    Fill(dialog, L"button1", false, true);
    SetDlgItemTextW(dialog, edt2, L"OK");
    Press(dialog, psh1);
    EXPECT_EQ(Editor()->SelStart(), 11);
    EXPECT_EQ(Editor()->Text().substr(0, 36), L"Caption = 'Button1' Button10 button1");
    Press(dialog, psh1);
    EXPECT_EQ(Editor()->Text().substr(0, 31), L"Caption = 'OK' Button10 button1");
    EXPECT_EQ(Editor()->SelStart(), 24);
    Press(dialog, psh1);
    EXPECT_EQ(Editor()->Text().substr(0, 26), L"Caption = 'OK' Button10 OK");

    // Replace all: Japanese and full-width as typed, counted, one undo.
    Editor()->SetText(text);
    Fill(dialog, L"Ｂｕｔｔｏｎ１", false, false);
    SetDlgItemTextW(dialog, edt2, L"釦");
    Press(dialog, psh2);
    EXPECT_EQ(Status(), L"Replaced 2 times");
    EXPECT_EQ(Editor()->Text(), L"Caption = 'Button1' Button10 button1\r\nラベル１ = 'ボタン' 釦 釦");
    Fill(dialog, L"button1", false, false);
    SetDlgItemTextW(dialog, edt2, L"ボタン");
    Press(dialog, psh2);
    EXPECT_EQ(Status(), L"Replaced 3 times");
    EXPECT_EQ(Editor()->Text(), L"Caption = 'ボタン' ボタン0 ボタン\r\nラベル１ = 'ボタン' 釦 釦");
    Press(dialog, IDCANCEL);
    Editor()->SetFocus();
    userinput::Keys({VK_CONTROL, 'Z'});
    EXPECT_EQ(Editor()->Text(), L"Caption = 'Button1' Button10 button1\r\nラベル１ = 'ボタン' 釦 釦");
    Choose("mUndo");
    EXPECT_EQ(Editor()->Text(), text);

    Choose("mReplace");
    Fill(form->ReplaceDialog1->Handle(), L"nowhere", false, false);
    Press(form->ReplaceDialog1->Handle(), psh2);
    EXPECT_EQ(Status(), L"\"nowhere\" not found");
    EXPECT_EQ(Editor()->Text(), text);
    EXPECT_TRUE(boxes.empty());
}
