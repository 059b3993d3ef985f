// The View menu: the memo's marks and markers turned on and off with their
// check marks, seen on the screen; the wrap column and word wrap seen in how
// the lines break; the font made larger and smaller by key, by menu and by
// Ctrl with the mouse wheel.
#include "MainWindowFixture.h"

#include "../components/MemoOnScreen.h"

#include <functional>

using namespace mainwindow;

namespace {

class ViewMenu : public MainWindowFixture {
protected:
    components::TExtMemo* Memo() const { return form->ExtMemo1; }
    TMenuItem* Item(const char* name) const { return dynamic_cast<TMenuItem*>(form->FindComponent(name)); }
    int LineCount() const { return static_cast<int>(SendMessageW(Memo()->WindowHandle(), EM_GETLINECOUNT, 0, 0)); }

    // Ctrl held while the wheel turns over the editor, notches up (or down).
    void CtrlWheel(int notches)
    {
        userinput::MoveTo(Memo(), 40, 40);
        INPUT inputs[3] = {};
        inputs[0].type = INPUT_KEYBOARD;
        inputs[0].ki.wVk = VK_CONTROL;
        inputs[1].type = INPUT_MOUSE;
        inputs[1].mi.dwFlags = MOUSEEVENTF_WHEEL;
        inputs[1].mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
        inputs[2] = inputs[0];
        inputs[2].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(3, inputs, sizeof(INPUT));
        Application().ProcessMessages();
    }
};

}  // namespace

TEST_F(ViewMenu, EachItemTurnsItsOptionOnAndOffWithItsCheck)
{
    struct Case {
        const char* item;
        std::function<bool()> option;
    };
    components::TEditMarks& marks = *Memo()->EditMarks();
    const Case cases[] = {
        {"vLineEnds", [&] { return marks.CrLf()->Enabled(); }},
        {"vTabs", [&] { return marks.Tab()->Enabled(); }},
        {"vHalfSpaces", [&] { return marks.SSp()->Enabled(); }},
        {"vFullSpaces", [&] { return marks.DSp()->Enabled(); }},
        {"vControls", [&] { return marks.Ctrl()->Enabled(); }},
        {"vEndOfText", [&] { return marks.Eot()->Enabled(); }},
        {"vCaretLine", [&] { return Memo()->CaretMarker()->Enabled(); }},
        {"vWrapMarker", [&] { return Memo()->WordWrapMarker()->Enabled(); }},
        {"vWordWrap", [&] { return Memo()->WordWrap(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(Item(c.item), nullptr);
        const bool initially = std::string(c.item) == "vWordWrap";
        EXPECT_EQ(Item(c.item)->Checked(), initially);
        EXPECT_EQ(c.option(), initially);
        Choose(c.item);
        EXPECT_EQ(Item(c.item)->Checked(), !initially);
        EXPECT_EQ(c.option(), !initially);
        Choose(c.item);
        EXPECT_EQ(c.option(), initially);
    }
    // The menu bar shows the check marks.
    Choose("vTabs");
    HMENU bar = GetMenu(form->WindowHandle());
    HMENU view = GetSubMenu(bar, 2);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GetMenuState(view, 1, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(view, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
}

TEST_F(ViewMenu, TheMarksAndTheCaretLineShowOnTheScreen)
{
    Memo()->SetText(L"a b\tc\u3000d\r\nend");
    Memo()->SetFocus();
    Application().ProcessMessages();
    EXPECT_EQ(memoscreen::TShot(*Memo()).Count(clSilver), 0);
    for (const char* item : {"vLineEnds", "vTabs", "vHalfSpaces", "vFullSpaces", "vEndOfText"}) {
        SCOPED_TRACE(item);
        Choose(item);
        Application().ProcessMessages();
        EXPECT_GT(memoscreen::TShot(*Memo()).Count(clSilver), 0);
        Choose(item);
        Application().ProcessMessages();
        EXPECT_EQ(memoscreen::TShot(*Memo()).Count(clSilver), 0);
    }
    // The caret line: a row of silver the width of the text area.
    Choose("vCaretLine");
    Application().ProcessMessages();
    const memoscreen::TShot shot(*Memo());
    const RECT format = Memo()->GetFormatRect();
    int widest = 0;
    for (int y = 0; y < Memo()->ClientHeight(); ++y)
        widest = std::max(widest, shot.Count(clSilver, {0, y, Memo()->ClientWidth(), y + 1}));
    // (The text area may reach past the client area, which cuts it.)
    EXPECT_EQ(widest, std::min<int>(format.right, Memo()->ClientWidth()) - format.left);
}

TEST_F(ViewMenu, TheWrapColumnAndWordWrapDecideWhereLinesBreak)
{
    // At 80 columns the text area is about as wide as the window; 60 is narrower.
    Memo()->SetText(std::wstring(400, L'x'));
    Application().ProcessMessages();
    EXPECT_EQ(Memo()->EditArea()->LineLength(), 80);
    const int at80 = LineCount();
    EXPECT_GT(at80, 1);
    Choose("vColumn60");
    EXPECT_EQ(Memo()->EditArea()->LineLength(), 60);
    const int at60 = LineCount();
    EXPECT_GT(at60, at80);
    EXPECT_TRUE(Item("vColumn60")->Checked());
    EXPECT_FALSE(Item("vColumn80")->Checked());
    Choose("vWordWrap");
    EXPECT_EQ(LineCount(), 1);
    // The whole window's width is the text's once more.
    EXPECT_GT(Memo()->GetFormatRect().right, Memo()->ClientWidth() - 10);
    Choose("vWordWrap");
    EXPECT_EQ(LineCount(), at60);
    Choose("vColumn80");
    EXPECT_EQ(LineCount(), at80);
}

TEST_F(ViewMenu, TheFontGrowsAndShrinksByKeyByMenuAndByCtrlWithTheWheel)
{
    Memo()->SetText(L"abc");
    Memo()->SetFocus();
    const int cell = Memo()->EditArea()->CellHeight();
    EXPECT_EQ(form->FontHeight(), 15);
    userinput::Keys({VK_CONTROL, VK_OEM_PLUS});
    EXPECT_EQ(form->FontHeight(), 17);
    EXPECT_EQ(Memo()->Font()->Height(), -17);
    EXPECT_GT(Memo()->EditArea()->CellHeight(), cell);
    Choose("vLarger");
    EXPECT_EQ(form->FontHeight(), 19);
    userinput::Keys({VK_CONTROL, VK_OEM_MINUS});
    Choose("vSmaller");
    EXPECT_EQ(form->FontHeight(), 15);
    EXPECT_EQ(Memo()->EditArea()->CellHeight(), cell);

    CtrlWheel(1);
    EXPECT_EQ(form->FontHeight(), 17);
    CtrlWheel(-3);
    EXPECT_EQ(form->FontHeight(), 12);
    EXPECT_EQ(Memo()->Text(), L"abc");
    userinput::Keys({VK_CONTROL, '0'});
    EXPECT_EQ(form->FontHeight(), 15);
    for (int i = 0; i < 20; ++i)
        Choose("vSmaller");
    EXPECT_EQ(form->FontHeight(), 9);
    Choose("vNormalSize");
    EXPECT_EQ(form->FontHeight(), 15);
    EXPECT_TRUE(boxes.empty());
}
