// The main window as its description builds it: controls at their places,
// with their captions, hints, fonts and colours, the editor and its drop
// target, the layout after alignment and after a resize, and the menu tree
// with its shortcuts.
#include "app/ProgramClasses.h"
#include "app/Unit1.h"

#include "TolvexVersion.h"

#include "Application.h"
#include "GdiObject.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <richedit.h>

using namespace platform;

namespace {

// RECT has no equality operator of its own; as arrays, two rectangles compare in one check and a
// failure prints all four numbers.
std::array<long, 4> Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

class MainWindow : public ::testing::Test {
protected:
    // The program's classes are registered and the application initialised before the form is
    // built, the same order that the Start test keeps before its CreateForm.
    void SetUp() override
    {
        RegisterProgramClasses();
        Application().Initialize();
        Application().SetTitle(L"Tolvex");
        // No owner is passed, so this pointer alone keeps the form and must delete it.
        form = std::make_unique<TForm1>(nullptr);
    }
    void TearDown() override
    {
        form.reset();
        // The application object outlives each test's form, so a hint handler left in it could
        // reach into the deleted form at the next hint.
        Application().OnHint = nullptr;
    }
    std::unique_ptr<TForm1> form;
};

}  // namespace

TEST_F(MainWindow, FormSettingsAtStart)
{
    EXPECT_EQ(form->Caption(), L"Tolvex");
    EXPECT_EQ(form->Width(), 696);
    EXPECT_EQ(form->Height(), 480);
    EXPECT_EQ(form->Color(), clBtnFace);
    // The letters in the name are full-width; the same name in ASCII letters would not compare
    // equal.
    EXPECT_EQ(form->Font()->Name(), L"ＭＳ Ｐゴシック");
    // A negative height asks GDI for characters 15 pixels high, not for a line cell of that
    // height.
    EXPECT_EQ(form->Font()->Height(), -15);
    EXPECT_EQ(form->Font()->Charset(), SHIFTJIS_CHARSET);
    EXPECT_EQ(form->Font()->Color(), clWindowText);
    EXPECT_TRUE(form->ShowHint());
    EXPECT_FALSE(form->Scaled());
    EXPECT_EQ(form->Menu(), form->MainMenu1);
    EXPECT_TRUE(form->CurrentFileName.empty());
    EXPECT_EQ(form->StatusBar1->PanelText(0), L"");
    EXPECT_EQ(form->StatusBar1->PanelText(1), L"Ln 1, Col 1");
    // The text the description gives the editor is gone; the indicators are off.
    EXPECT_EQ(form->ExtMemo1->Text(), L"");
    // An indicator that is off has the form's own colour, so its background does not stand out.
    EXPECT_EQ(form->Label1->Color(), clBtnFace);
    EXPECT_EQ(form->Label2->Color(), clBtnFace);

    // Centred on the screen's work area, not at the designed place.
    form->Show();
    RECT window, work;
    GetWindowRect(form->WindowHandle(), &window);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(window.right - window.left, 696);
    EXPECT_EQ(window.bottom - window.top, 480);
    // Halving whole pixels can lose one. In a work area 1365 wide the middle is 682; a window at
    // 334 has its middle at 682 and one at 335 at 683, and both pass.
    EXPECT_NEAR((window.left + window.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((window.top + window.bottom) / 2, (work.top + work.bottom) / 2, 1);
}

TEST_F(MainWindow, ControlsMatchTheLayoutTables)
{
    // Bounds are left, top, right and bottom, written as place plus size. For the labels the last
    // two are 0 and are not compared.
    struct Case {
        TControl* control;
        RECT bounds;
        std::wstring caption, hint;
        TColor color, fontColor;
    };
    const Case cases[] = {
        {form->Edit2, {16, 8, 16 + 369, 8 + 23}, L"", L"", clWindow, clWindowText},
        {form->Edit3, {416, 9, 416 + 145, 9 + 23}, L"", L"object で着色", clWindow, clWindowText},
        // Labels: the designed place; their size follows the caption.
        {form->Label1, {568, 16, 0, 0}, L"InFile", L"ファイルが入っています", clBtnFace, clNavy},
        {form->Label2, {616, 17, 0, 0}, L"SaveFile", L"保存済み", clBtnFace, clMaroon},
    };
    for (const Case& c : cases) {
        // A missing control ends the test here, before its name is read through the null pointer.
        ASSERT_NE(c.control, nullptr);
        SCOPED_TRACE(c.control->Name());
        EXPECT_EQ(c.control->Parent(), form->Panel2);
        // A label's size depends on the fonts installed, so only its left and top are held to the
        // table; its size is measured further down.
        if (dynamic_cast<TLabel*>(c.control) != nullptr) {
            EXPECT_EQ(c.control->Left(), c.bounds.left);
            EXPECT_EQ(c.control->Top(), c.bounds.top);
        } else {
            EXPECT_EQ(Edges(c.control->BoundsRect()), Edges(c.bounds));
        }
        EXPECT_EQ(c.control->Caption(), c.caption);
        EXPECT_EQ(c.control->Hint(), c.hint);
        EXPECT_EQ(c.control->Color(), c.color);
        EXPECT_EQ(c.control->Font()->Color(), c.fontColor);
        EXPECT_EQ(c.control->Font()->Name(), L"ＭＳ Ｐゴシック");
        EXPECT_TRUE(c.control->ShowHint());
    }
    // The colour alone cannot show this: an unlit label has the same clBtnFace as the form,
    // whether it is the label's own or taken from its parent.
    EXPECT_FALSE(form->Label1->ParentColor());
    EXPECT_FALSE(form->Label2->ParentColor());
    // Each label shows its whole caption in the font at hand, beside the
    // other and inside the panel.
    const TClientDC screen(nullptr);
    for (TLabel* label : {form->Label1, form->Label2}) {
        SCOPED_TRACE(label->Name());
        TCanvas canvas(screen.Get());
        // The text must be measured in the label's font; the canvas's own font would give other
        // widths.
        canvas.Font().CopyFrom(label->Font());
        const SIZE caption = canvas.TextExtent(label->Caption());
        EXPECT_GE(label->Width(), caption.cx);
        EXPECT_GE(label->Height(), caption.cy);
    }
    // The right edge lies one past the last pixel, so equal numbers mean that the labels touch
    // without overlapping.
    EXPECT_LE(form->Label1->BoundsRect().right, form->Label2->Left());
    // A label's place is counted from Panel2, its parent, so the panel's width is the limit and
    // not its right edge.
    EXPECT_LE(form->Label2->BoundsRect().right, form->Panel2->Width());
    EXPECT_EQ(form->Panel1->BevelOuter(), bvNone);
    EXPECT_EQ(form->Panel2->BevelOuter(), bvNone);
    // Tab order is counted within each parent: the panels have 0 and 2 on the form, with the
    // editor at 1 between them, and the two edits start again from 0 inside Panel2.
    EXPECT_EQ(form->Panel1->TabOrder(), 0);
    EXPECT_EQ(form->Panel2->TabOrder(), 2);
    EXPECT_EQ(form->Edit2->TabOrder(), 0);
    EXPECT_EQ(form->Edit3->TabOrder(), 1);
    // The hints on the left, the caret's place on the right.
    EXPECT_FALSE(form->StatusBar1->SimplePanel());
    EXPECT_EQ(form->StatusBar1->PanelCount(), 2);
    EXPECT_TRUE(form->StatusBar1->SizeGrip());
    EXPECT_FALSE(form->StatusBar1->ParentFont());
    // The casts give both entries of the braced list one type, which the loop needs to deduce it.
    for (TFileDialog* dialog : {static_cast<TFileDialog*>(form->OpenDialog1), static_cast<TFileDialog*>(form->SaveDialog1)}) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->DefaultExt(), L"dfm");
        EXPECT_EQ(dialog->Filter(), L"dfm|*.dfm|All files (*.*)|*.*");
    }
}

TEST_F(MainWindow, TheEditorTakesDroppedFilesAndKeepsTabsAndPlainText)
{
    components::TExtMemo* editor = form->ExtMemo1;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EditArea()->Margin()->Left(), 1);
    EXPECT_EQ(editor->EditArea()->Margin()->Top(), 1);
    EXPECT_EQ(editor->Parent(), form.get());
    EXPECT_EQ(editor->Align(), alClient);
    EXPECT_EQ(editor->TabOrder(), 1);
    EXPECT_TRUE(editor->PlainText());
    EXPECT_TRUE(editor->WantTabs());
    EXPECT_EQ(editor->ScrollBars(), ssBoth);
    EXPECT_FALSE(editor->HideScrollBars());
    EXPECT_EQ(editor->Font()->Name(), L"ＭＳ Ｐゴシック");
    // Both scroll bars are there, disabled while there is nothing to scroll.
    const LONG_PTR style = GetWindowLongPtrW(editor->Handle(), GWL_STYLE);
    // All three bits are compared, since a test for non-zero would pass with only one scroll bar
    // present.
    EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL | ES_DISABLENOSCROLL), WS_HSCROLL | WS_VSCROLL | ES_DISABLENOSCROLL);

    // The drop target hooks the editor's window once the window exists.
    Application().ProcessMessages();
    ASSERT_NE(form->DropDst1, nullptr);
    EXPECT_EQ(form->DropDst1->Control(), editor);
    EXPECT_EQ(form->DropDst1->Target(), components::htControl);
    EXPECT_EQ(form->DropDst1->HookedWindow(), editor->WindowHandle());
    // Windows sends dropped files only to a window with this style, so the hook alone would not be
    // enough.
    EXPECT_NE(GetWindowLongPtrW(editor->WindowHandle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}

TEST_F(MainWindow, PanelsStayAtTheTopStatusBarAtTheBottomBeforeAndAfterAResize)
{
    form->Show();
    // The client area is read anew at each call, so one set of rules serves every size. With a
    // client height of 400 the status bar takes 381 to 400 and the editor 68 to 381, whatever the
    // panels and the bar leave.
    const auto check = [&] {
        const RECT c = form->ClientRect();
        EXPECT_EQ(Edges(form->Panel1->BoundsRect()), (std::array<long, 4>{0, 0, c.right, 33}));
        EXPECT_EQ(Edges(form->Panel2->BoundsRect()), (std::array<long, 4>{0, 33, c.right, 68}));
        EXPECT_EQ(Edges(form->StatusBar1->BoundsRect()), (std::array<long, 4>{0, c.bottom - 19, c.right, c.bottom}));
        EXPECT_EQ(Edges(form->ExtMemo1->BoundsRect()), (std::array<long, 4>{0, 68, c.right, c.bottom - 19}));
        // The windows are where the controls say.
        RECT bar;
        GetWindowRect(form->StatusBar1->WindowHandle(), &bar);
        // GetWindowRect answers in screen coordinates; the two corners are mapped to the form's
        // client area, where BoundsRect counts.
        MapWindowPoints(HWND_DESKTOP, form->WindowHandle(), reinterpret_cast<POINT*>(&bar), 2);
        EXPECT_EQ(Edges(bar), Edges(form->StatusBar1->BoundsRect()));
    };
    check();
    // The window is resized through the system and not through the form, so the form has to learn
    // its new size from the window's messages. The flags make the 0, 0 place and the null window
    // ignored.
    SetWindowPos(form->WindowHandle(), nullptr, 0, 0, 900, 640, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(form->Width(), 900);
    check();
    // Now smaller than at the start, so the editor has to give up room as well as gain it.
    SetWindowPos(form->WindowHandle(), nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    check();
}

TEST_F(MainWindow, MenuTreeWithCaptionsAndShortcuts)
{
    // Depth 0 is a title on the menu bar, a caption of "-" is a separator, and a shortcut of 0
    // means none.
    struct Row {
        int depth;
        const wchar_t* caption;
        TShortCut shortCut;
    };
    // Each item stands before its children, the order in which the walk below meets them: "Wrap
    // column" at depth 1, then its widths at depth 2.
    const Row rows[] = {
        {0, L"FIle(&F)", 0},        {1, L"Open_Text_dfm(&O)", 0}, {1, L"-", 0},
        {1, L"Save_Text_dfm(&S)", 0}, {1, L"-", 0},               {1, L"Exit(&X)", 0},
        {0, L"Edit(&E)", 0},        {1, L"Undo(&U)", scCtrl | 'Z'}, {1, L"-", 0},
        {1, L"Save to text(&E)", 0}, {1, L"Save to binary(&B)", 0}, {1, L"-", 0},
        {1, L"Cut(&T)", scCtrl | 'X'}, {1, L"Copy(&C)", scCtrl | 'C'}, {1, L"Paste(&P)", scCtrl | 'V'},
        {1, L"-", 0},               {1, L"SelectAll(&A)", scCtrl | 'A'}, {1, L"Clear(&R)", scCtrl | 'R'},
        {1, L"-", 0},               {1, L"Find(&F)...", scCtrl | 'F'}, {1, L"Find next(&N)", VK_F3},
        {1, L"Find previous(&V)", scShift | VK_F3}, {1, L"Replace(&H)...", scCtrl | 'H'},
        {1, L"Go to line(&G)...", scCtrl | 'G'},
        {0, L"View(&V)", 0},        {1, L"Line ends(&L)", 0},   {1, L"Tabs(&T)", 0},
        {1, L"Half-width spaces(&S)", 0}, {1, L"Full-width spaces(&W)", 0}, {1, L"Control characters(&C)", 0},
        {1, L"End of text(&E)", 0}, {1, L"-", 0},               {1, L"Caret line(&I)", 0},
        {1, L"Wrap marker(&M)", 0}, {1, L"Wrap column(&N)", 0}, {2, L"60", 0},
        {2, L"72", 0},              {2, L"80", 0},              {2, L"100", 0},
        {2, L"120", 0},             {1, L"Word wrap(&R)", 0},   {1, L"-", 0},
        {1, L"Larger font(&G)", scCtrl | VK_OEM_PLUS}, {1, L"Smaller font(&H)", scCtrl | VK_OEM_MINUS},
        {1, L"Normal font size(&0)", scCtrl | '0'}, {1, L"-", 0}, {1, L"Form preview(&P)", VK_F12},
        {0, L"Help(&H)", 0},        {1, L"Version(&A)", 0},
    };
    std::vector<Row> tree;
    // A lambda cannot name itself through auto, so it is held in a std::function that it captures
    // by reference to call itself for the children.
    const std::function<void(TMenuItem*, int)> walk = [&](TMenuItem* item, int depth) {
        for (int i = 0; i < item->Count(); ++i) {
            TMenuItem* child = item->Items(i);
            tree.push_back({depth, child->Caption().c_str(), child->ShortCut()});
            walk(child, depth + 1);
        }
    };
    walk(form->MainMenu1->Items(), 0);
    // The sizes must agree before the loop, which uses one index for both lists and would
    // otherwise run past the end of the table.
    ASSERT_EQ(tree.size(), std::size(rows));
    for (std::size_t i = 0; i < tree.size(); ++i) {
        EXPECT_EQ(tree[i].depth, rows[i].depth) << i;
        EXPECT_STREQ(tree[i].caption, rows[i].caption) << i;
        EXPECT_EQ(tree[i].shortCut, rows[i].shortCut) << i;
    }

    // The window's menu bar shows the shortcuts beside the captions.
    HMENU edit = GetSubMenu(GetMenu(form->Handle()), 1);
    wchar_t text[64];
    GetMenuStringW(edit, 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Undo(&U)\tCtrl+Z");
    EXPECT_EQ(GetMenuState(edit, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    // Positions count from 0 and include separators: Undo is 0, the separator after it 1, and Find
    // previous 14.
    GetMenuStringW(edit, 14, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Find previous(&V)\tShift+F3");
    HMENU view = GetSubMenu(GetMenu(form->Handle()), 2);
    // The five widths belong to the submenu of Wrap column and take no positions here, so Larger
    // font is at 12 and Word wrap, ticked from the start, at 10.
    GetMenuStringW(view, 12, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Larger font(&G)\tCtrl++");
    EXPECT_EQ(GetMenuState(view, 10, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
}

TEST_F(MainWindow, FileDialogsAreAnsweredThroughTheSeam)
{
    std::vector<std::wstring> seen;
    // The seam captures this by reference, so changing it changes what the next dialog answers; an
    // empty value stands for a cancelled dialog.
    std::optional<std::wstring> answer = L"C:\\forms\\Unit2";
    TFileDialog::SetSeam([&](TFileDialog& dialog) {
        seen.push_back(dialog.Filter() + L" " + dialog.FileName());
        return answer;
    });
    form->SaveDialog1->SetFileName(L"old.dfm");
    EXPECT_TRUE(form->SaveDialog1->Execute());
    // A name typed without an extension gets the default one.
    EXPECT_EQ(form->SaveDialog1->FileName(), L"C:\\forms\\Unit2.dfm");
    // After a cancel the dialog keeps the name from the run before.
    answer.reset();
    EXPECT_FALSE(form->SaveDialog1->Execute());
    EXPECT_EQ(form->SaveDialog1->FileName(), L"C:\\forms\\Unit2.dfm");
    // A name that has an extension keeps it; "dfm" is not added to "a.txt".
    answer = L"C:\\forms.old\\a.txt";
    EXPECT_TRUE(form->OpenDialog1->Execute());
    EXPECT_EQ(form->OpenDialog1->FileName(), L"C:\\forms.old\\a.txt");
    // The seam is static and refers to this test's locals, so it must be gone before they are.
    TFileDialog::SetSeam(nullptr);
    const std::wstring filter = L"dfm|*.dfm|All files (*.*)|*.*";
    // The names are those each dialog held when it opened: the one set, the completed one from the
    // first run, and none for the open dialog.
    EXPECT_EQ(seen, (std::vector<std::wstring>{filter + L" old.dfm", filter + L" C:\\forms\\Unit2.dfm", filter + L" "}));
}

TEST_F(MainWindow, HintsReachTheStatusBarAndVersionBoxAndExit)
{
    // The application is shared between tests; the empty hint clears what an earlier one may have
    // left, so the next hint is a change.
    Application().SetHint(L"");
    Application().SetHint(L"保存済み");
    EXPECT_EQ(form->StatusBar1->PanelText(0), L"保存済み");

    std::vector<std::wstring> boxes;
    Application().SetMessageBoxSeam([&](const std::wstring& text, const std::wstring& caption, UINT flags) {
        // Only the first line of the text is kept. Without a line break, find gives npos and
        // substr keeps the whole text.
        boxes.push_back(caption + L"|" + text.substr(0, text.find(L"\r\n")) + L"|" + std::to_wstring(flags));
        return IDOK;
    });
    // Help is the fourth title and Version its first item.
    form->MainMenu1->Items()->Items(3)->Items(0)->Click();
    Application().SetMessageBoxSeam(nullptr);
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"バージョン情報|Tolvex ver " TOLVEX_VERSION_SHORT "|0"}));

    // A name and a text are put in first, so that the checks after Exit can see them cleared.
    form->CurrentFileName = L"x.dfm";
    form->ExtMemo1->SetText(L"unsaved text");
    form->Show();
    form->MainMenu1->Items()->Items(0)->Items(4)->Click();
    // Closed without a question, the editor emptied.
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(form->CurrentFileName.empty());
    EXPECT_EQ(form->ExtMemo1->Text(), L"");
}

// The fixture is not used, because here the application itself creates the form and holds it as
// its main form.
TEST(Start, RunShowsTheMainFormAndEndsWhenItCloses)
{
    TApplication& application = Application();
    RegisterProgramClasses();
    application.Initialize();
    auto* form = application.CreateForm<TForm1>();
    ASSERT_EQ(application.MainForm(), form);
    // The message waits in the queue until Run starts its loop; posted later it would never be
    // reached, as Run returns only when the form has closed.
    PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
    application.Run();
    EXPECT_TRUE(application.Terminated());
    // The application has let go of the form by now, so the local pointer must not be used any
    // more.
    EXPECT_EQ(application.MainForm(), nullptr);
    EXPECT_EQ(application.ComponentCount(), 0);
    application.OnHint = nullptr;
}
