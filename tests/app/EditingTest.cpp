// Working in the main window with the keyboard and the mouse: the Edit
// menu's commands on the editor through the real clipboard, by shortcut and
// by menu; Clear; the tab order; hints under the cursor.
#include "MainWindowFixture.h"

#include "Clipboard.h"

#include <commctrl.h>
#include <functional>

using namespace mainwindow;

namespace {

class Editing : public MainWindowFixture {
protected:
    TRichEdit* Editor() const { return form->ExtMemo1; }

    // The length counts from the start, so the start is set first. In "Hello World", Select(6, 5)
    // marks "World" and Select(0, 6) marks "Hello " with its blank.
    void Select(int start, int length)
    {
        Editor()->SetSelStart(start);
        Editor()->SetSelLength(length);
    }
};

}  // namespace

TEST_F(Editing, TheEditMenuWorksOnTheEditorThroughTheRealClipboard)
{
    Write(L"a.dfm", "Hello World\r\n");
    answers.push_back(Path(L"a.dfm"));
    Click("Button4");
    Editor()->SetFocus();

    // Copy: the clipboard takes the selection, which collapses to its start.
    Select(6, 5);
    userinput::Keys({VK_CONTROL, 'C'});
    EXPECT_EQ(ClipboardText(nullptr), L"World");
    EXPECT_EQ(Editor()->SelStart(), 6);
    EXPECT_EQ(Editor()->SelLength(), 0);
    EXPECT_FALSE(Editor()->Modified());

    Select(0, 6);
    Choose("mCut");
    EXPECT_EQ(ClipboardText(nullptr), L"Hello ");
    EXPECT_EQ(Editor()->Text(), L"World\r\n");
    EXPECT_EQ(Editor()->SelLength(), 0);
    EXPECT_TRUE(Editor()->Modified());
    userinput::Keys({VK_CONTROL, 'Z'});
    EXPECT_EQ(Editor()->Text(), L"Hello World\r\n");

    // Paste: the clipboard's plain text in place of the selection.
    userinput::SetClipboardText(form->WindowHandle(), L"日本\r\n語");
    Select(6, 5);
    Choose("mPaste");
    EXPECT_EQ(Editor()->Text(), L"Hello 日本\r\n語\r\n");
    // The caret stands behind the text just pasted, so this paste goes in between it and the line
    // end. The undo below takes back this one paste, not both.
    userinput::Keys({VK_CONTROL, 'V'});
    EXPECT_EQ(Editor()->Text(), L"Hello 日本\r\n語日本\r\n語\r\n");
    Choose("mUndo");
    EXPECT_EQ(Editor()->Text(), L"Hello 日本\r\n語\r\n");

    userinput::Keys({VK_CONTROL, 'A'});
    EXPECT_EQ(Editor()->SelStart(), 0);
    EXPECT_EQ(Editor()->SelLength(), Editor()->TextLength());
    // The selection is collapsed first, or the menu's check would pass on what the shortcut had
    // selected.
    Select(0, 0);
    Choose("mSelectAll");
    EXPECT_EQ(Editor()->SelLength(), Editor()->TextLength());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Editing, PasteWithNothingPasteableOnTheClipboardChangesNothing)
{
    Write(L"a.dfm", "Hello World\r\n");
    answers.push_back(Path(L"a.dfm"));
    Click("Button4");
    Editor()->SetFocus();
    const auto emptyClipboard = [this] {
        ASSERT_TRUE(OpenClipboard(form->WindowHandle()));
        EmptyClipboard();
        CloseClipboard();
    };
    const auto pictureOnly = [this] {
        ASSERT_TRUE(OpenClipboard(form->WindowHandle()));
        EmptyClipboard();
        HDC screen = GetDC(nullptr);
        // SetClipboardData hands the bitmap to the system, so it must not be deleted here. The
        // call also needs a clipboard owner, which EmptyClipboard made of the window given to
        // OpenClipboard; with a null window there it would fail.
        SetClipboardData(CF_BITMAP, CreateCompatibleBitmap(screen, 4, 4));
        ReleaseDC(nullptr, screen);
        CloseClipboard();
    };
    struct Way {
        const char* name;
        std::function<void()> paste;
    };
    const Way ways[] = {
        {"menu", [this] { Choose("mPaste"); }},
        {"Ctrl+V", [] { userinput::Keys({VK_CONTROL, 'V'}); }},
        {"Shift+Ins", [] { userinput::Keys({VK_SHIFT, VK_INSERT}); }},
    };
    // Two lambdas have two types, so both are wrapped in std::function to share one list.
    for (const auto& clipboard : {std::function<void()>(emptyClipboard), std::function<void()>(pictureOnly)}) {
        clipboard();
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            // Five characters are selected, so a paste that put in nothing but still deleted
            // "World" would be noticed.
            Select(6, 5);
            way.paste();
            EXPECT_EQ(Editor()->Text(), L"Hello World\r\n");
            EXPECT_EQ(Editor()->SelStart(), 6);
            EXPECT_EQ(Editor()->SelLength(), 5);
            EXPECT_FALSE(Editor()->Modified());
        }
    }
    // Text on the clipboard still goes in by each way.
    userinput::SetClipboardText(form->WindowHandle(), L"there");
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Select(6, 5);
        way.paste();
        EXPECT_EQ(Editor()->Text(), L"Hello there\r\n");
        // Without this reset, a later way that did nothing would still find the "Hello there" left
        // by the one before and pass.
        Editor()->SetText(L"Hello World\r\n");
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Editing, ClearEmptiesTheEditorFieldsAndIndicatorsAndKeepsTheFile)
{
    Write(L"a.dfm", "object A: TA\r\nend\r\n");
    // The answers are used in turn: the open takes a.dfm, the text save b.dfm. The save lights its
    // indicator, so Clear has something to switch off, and the file kept afterwards is a.dfm, the
    // one opened.
    answers = {Path(L"a.dfm"), Path(L"b.dfm")};
    Click("Button4");
    Click("Button3");
    Editor()->SetFocus();
    userinput::Keys({VK_CONTROL, 'R'});
    EXPECT_EQ(Editor()->Text(), L"");
    EXPECT_EQ(Shown(), (TShownState{clBtnFace, clBtnFace, clWindow, Path(L"a.dfm"), Path(L"a.dfm"), L"", L""}));
    Choose("Clear1");
    EXPECT_EQ(Editor()->Text(), L"");
}

TEST_F(Editing, TabWalksTheFieldsAndTheEditorWhichKeepsItsTabs)
{
    form->Edit2->SetFocus();
    userinput::Keys({VK_TAB});
    EXPECT_TRUE(form->Edit3->Focused());
    // The tool buttons take no focus: from the last field to the editor.
    userinput::Keys({VK_TAB});
    EXPECT_TRUE(Editor()->Focused());
    // The editor takes the key as a character: the focus stays, and as no file was opened, its
    // whole text is the one tab.
    userinput::Keys({VK_TAB});
    EXPECT_TRUE(Editor()->Focused());
    EXPECT_EQ(Editor()->Text(), L"\t");
}

TEST_F(Editing, PointingAtAControlShowsItsHintAsATooltipAndInTheStatusBar)
{
    struct Case {
        TControl* control;
        std::wstring hint;
    };
    // The cast yields null for a missing component or for one that is no control; the ASSERT in
    // the loop stops on that before the name is read.
    const auto control = [this](const char* name) { return dynamic_cast<TControl*>(form->FindComponent(name)); };
    // The controls without a hint come after those with one, so they also show that the previous
    // hint is cleared from both places.
    const Case cases[] = {
        {control("Button1"), L"binary(dfm) を Text で開く"},
        {control("Button3"), L"Text(dfm) で保存"},
        {control("Button5"), L"編集中の binary\u3000を text に変換"},
        {control("Button4"), L"Text で開く"},
        {control("Button2"), L"Text を binary(dfm) で保存"},
        {form->Edit3, L"object で着色"},
        {form->Label1, L"ファイルが入っています"},
        {form->Label2, L"保存済み"},
        {form->Edit2, L""},
        {form->ExtMemo1, L""},
        {form->Panel1, L""},
    };
    HWND bar = form->StatusBar1->WindowHandle();
    for (const Case& c : cases) {
        ASSERT_NE(c.control, nullptr);
        SCOPED_TRACE(c.control->Name());
        userinput::MoveTo(c.control, 3, 3);
        // SB_GETTEXTW is given no buffer size, so the array must be longer than the longest hint
        // above.
        wchar_t shown[80] = {};
        // A simple status bar reads its one text as part 0.
        SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(shown));
        EXPECT_EQ(shown, c.hint);
        HWND tooltip = Application().HintWindow();
        ASSERT_NE(tooltip, nullptr);
        wchar_t tip[80] = {};
        TTTOOLINFOW tool{};
        // The V2 size leaves out the last field, lpReserved, which comctl32 before version 6 does
        // not know.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.lpszText = tip;
        SendMessageW(tooltip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool));
        EXPECT_EQ(tip, c.hint);
    }
}
