// The memo's option objects: their defaults, the ranges their setters take,
// what each change makes the memo do (repaint at once, compute its
// formatting rectangle), how each is copied, and the memo in a form
// description: the main window's settings for its editor, and every option
// written and read back.
#include "FarEastRichEdit.h"

#include "../formconv/ErrorMessage.h"
#include "../platform/TestForm.h"
#include "ExtMemo/ExtMemo.h"
#include "app/ProgramClasses.h"

#include "Application.h"
#include "Form.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace components;
using Requests = std::vector<std::string>;

namespace {

// Gives a test one memo of known cell height on a form that is not shown yet. RequestsOf turns a
// change to an option into the list of messages the memo's window was sent, so a test can tell a
// refused value from an accepted one by what the control was asked to do.
class MemoOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters. The recorder behind fareast::State() is shared by the tests, so it is
        // cleared before the memo exists, and the font is set before the window is made so that
        // the cell is measured with it.
        Application().Initialize();
        fareast::State() = {};
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 500, 300);
        // The memo is made with the form as its owner and kept here as a plain pointer, which this
        // fixture never deletes. The TFarEast wrapper is what lets the tests read back the memo's
        // requests.
        memo = new fareast::TFarEast<TExtMemo>(form.get());
        memo->SetParent(form.get());
        memo->SetBounds(10, 10, 400, 200);
        // A full-width box measures 15 pixels: the cell is 16.
        memo->Font()->SetName(L"IPAGothic");
        memo->Font()->SetHeight(-15);
        // Asking for the handle makes the window now. Until then the area has the cell height 0
        // and margins of 0 that the defaults test checks; afterwards it has a cell of 16 and the
        // margins the window reports.
        memo->Handle();
    }

    // The requests of the names that run makes, after the queue is empty.
    static Requests RequestsOf(std::initializer_list<const char*> names, const std::function<void()>& run)
    {
        // Messages still waiting from earlier steps are handled before the record is cleared, so
        // they aren't counted as the doing of run. The queue is not emptied again after run, so
        // only what is sent while run executes is returned. That is what makes a WM_PAINT in the
        // result mean an immediate repaint.
        Application().ProcessMessages();
        fareast::State().requests.clear();
        run();
        return fareast::Requests(names);
    }

    std::unique_ptr<TForm> form;
    TExtMemo* memo = nullptr;
};

}  // namespace

// Checks the option objects made alone first, then the same options inside a memo without a parent
// or a window. The two could differ, because the memo makes its own marks and markers.
TEST(MemoOptionDefaults, MarksAndMarkersAreOffInSilverAndTheLineIs80Columns)
{
    TEditMark mark;
    TMarker marker;
    TEditArea area;
    EXPECT_FALSE(mark.Enabled());
    EXPECT_EQ(mark.Color(), 0xC0C0C0u);
    EXPECT_FALSE(mark.Reversed());
    EXPECT_FALSE(marker.Enabled());
    EXPECT_EQ(marker.Color(), 0xC0C0C0u);
    EXPECT_EQ(area.LineLength(), 80);
    EXPECT_EQ(area.CellHeight(), 0);
    EXPECT_EQ(area.Margin()->Left(), 0);
    EXPECT_EQ(area.Margin()->Top(), 0);
    EXPECT_EQ(area.Margin()->Bottom(), 0);

    TExtMemo memo(nullptr);
    TEditMarks& marks = *memo.EditMarks();
    for (TEditMark* each : {marks.CrLf(), marks.Ctrl(), marks.DSp(), marks.SSp(), marks.Tab(), marks.Eot()}) {
        EXPECT_FALSE(each->Enabled());
        EXPECT_EQ(each->Color(), clSilver);
    }
    EXPECT_FALSE(memo.CaretMarker()->Enabled());
    EXPECT_FALSE(memo.WordWrapMarker()->Enabled());
}

// The steps build on each other: each starts from the margins and line length the one before it
// left, so moving or removing a step changes the rectangles expected after it. An empty list means
// the value was refused, was already set, or needs no rectangle.
TEST_F(MemoOptions, MarginsAndTheLineLengthOutsideTheirRangesChangeNothing)
{
    TEditArea& area = *memo->EditArea();
    TEditMargin& margin = *area.Margin();
    // The rectangles below are worked out from these starting values, so the test stops here if
    // they differ. The right edge is the left margin plus half a cell for each column plus two
    // more cells: with left 10 that is 10 + 80 * 16 / 2 + 32 = 682. The bottom edge is the client
    // height of 196 less the bottom margin, so the window's own -4 gives 200 and a margin of 0
    // gives 196.
    ASSERT_EQ(area.CellHeight(), 16);
    // Wine's control reports the rectangle it starts with one pixel in, and
    // four pixels below the client area.
    ASSERT_EQ(margin.Left(), 1);
    ASSERT_EQ(margin.Top(), 1);
    ASSERT_EQ(margin.Bottom(), -4);
    const struct {
        const char* name;
        std::function<void()> act;
        Requests requests;
    } steps[] = {
        {"left 9", [&] { margin.SetLeft(9); }, {}},
        {"left 10", [&] { margin.SetLeft(10); }, {"EM_SETRECT 10 1 682 200"}},
        {"left 10 again", [&] { margin.SetLeft(10); }, {}},
        {"top -1", [&] { margin.SetTop(-1); }, {}},
        {"top 3", [&] { margin.SetTop(3); }, {"EM_SETRECT 10 3 682 200"}},
        {"bottom 0", [&] { margin.SetBottom(0); }, {"EM_SETRECT 10 3 682 196"}},
        {"bottom -1", [&] { margin.SetBottom(-1); }, {}},
        {"line length -5", [&] { area.SetLineLength(-5); }, {}},
        {"line length 0", [&] { area.SetLineLength(0); }, {"EM_SETRECT 10 3 42 196"}},
        {"overflow allowed, then 20 columns",
         [&] {
             // Changing the mode asks for no rectangle by itself; the one request comes from the
             // new line length. With overflow allowed only one extra cell is added instead of two:
             // 10 + 20 * 16 / 2 + 16 = 186.
             memo->WordWrapOption()->SetWordWrapMode(1u << wbfOverflow);
             area.SetLineLength(20);
         },
         {"EM_SETRECT 10 3 186 196"}},
        {"a margin copied as it is", [&] {
             // The left margin 3 is below the 10 that SetLeft needs, so the source gets it through
             // TakeFromWindow, which has no such limit. Copying doesn't check the range either:
             // the request starts at 3, and its right edge is 3 + 160 + 16 = 179.
             TEditMargin source;
             source.TakeFromWindow(3, 0, 0);
             area.SetMargin(&source);
         },
         {"EM_SETRECT 3 0 179 196"}},
        {"lines that do not wrap", [&] {
             // Without word wrap the new values send no request, yet they are kept, which the two
             // checks after the loop show. An empty list here therefore does not mean a refusal,
             // as it does for a left margin of 9.
             memo->SetWordWrap(false);
             margin.SetLeft(20);
             area.SetLineLength(30);
         },
         {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(RequestsOf({"EM_SETRECT"}, step.act), step.requests);
    }
    EXPECT_EQ(margin.Left(), 20);
    EXPECT_EQ(area.LineLength(), 30);
}

// Counts the paints made while a change runs. As in the margin test the steps share one memo, so
// the second enabling of the Tab mark finds nothing to change and paints nothing.
TEST_F(MemoOptions, MarksAndMarkersRepaintAtOnceAndACopiedMarkerDoesNot)
{
    // The fixture leaves the form hidden, and a hidden window gets no WM_PAINT, so without this
    // the counts would be 0.
    form->Show();
    TEditMarks& marks = *memo->EditMarks();
    TEditMark mark;
    mark.SetEnabled(true);
    TEditMarks otherMarks;
    TMarker marker;
    marker.SetEnabled(true);
    const struct {
        const char* name;
        std::function<void()> act;
        std::size_t paints;
    } steps[] = {
        {"enabled", [&] { marks.Tab()->SetEnabled(true); }, 1},
        {"enabled again", [&] { marks.Tab()->SetEnabled(true); }, 0},
        {"colour", [&] { marks.Eot()->SetColor(clRed); }, 1},
        {"reversed", [&] { marks.SSp()->SetReversed(true); }, 1},
        {"a mark copied", [&] { marks.SetCrLf(&mark); }, 1},
        {"all marks copied", [&] { memo->SetEditMarks(&otherMarks); }, 7},
        {"marker enabled", [&] { memo->CaretMarker()->SetEnabled(true); }, 1},
        {"marker colour", [&] { memo->WordWrapMarker()->SetColor(clBlue); }, 1},
        {"a marker copied", [&] { memo->SetWordWrapMarker(&marker); }, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(RequestsOf({"WM_PAINT"}, step.act).size(), step.paints);
    }
    // The copies must have arrived whether or not they painted. The Tab mark is off again from the
    // default set, and the wrap marker went from blue to the source's silver and became enabled,
    // although that step made no paint.
    EXPECT_FALSE(marks.Tab()->Enabled());
    EXPECT_TRUE(memo->WordWrapMarker()->Enabled());
    EXPECT_EQ(memo->WordWrapMarker()->Color(), clSilver);
}

// Copying carries the measured cell height along with the settings, so the copy holds 18 without a
// window to measure one. A source of another class is refused with an EConvertError whose text
// names the source class first and the target second.
TEST(MemoOptionCopies, EachTakesItsClassOnlyAndAnAreaCarriesItsCell)
{
    TEditArea area;
    area.SetCellHeight(18);
    area.SetLineLength(72);
    area.Margin()->SetLeft(12);
    TEditArea copy;
    copy.CopyFrom(area);
    EXPECT_EQ(copy.CellHeight(), 18);
    EXPECT_EQ(copy.LineLength(), 72);
    EXPECT_EQ(copy.Margin()->Left(), 12);

    TEditMark mark;
    TMarker marker;
    TEditMargin margin;
    const struct {
        const char* name;
        std::function<void()> act;
        const char* message;
    } cases[] = {
        {"marker into mark", [&] { mark.CopyFrom(marker); }, "TMarker を TEditMark に代入することはできません"},
        {"mark into marker", [&] { marker.CopyFrom(mark); }, "TEditMark を TMarker に代入することはできません"},
        {"area into margin", [&] { margin.CopyFrom(area); }, "TEditArea を TEditMargin に代入することはできません"},
        {"margin into area", [&] { area.CopyFrom(margin); }, "TEditMargin を TEditArea に代入することはできません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errormessage::MessageOf<rtl::EConvertError>(c.act), c.message);
    }
    // The refused copy from a margin must leave the area as it was, with the 72 columns set above.
    EXPECT_EQ(area.LineLength(), 72);
}

// Reads a form description as text and checks the memo twice: before it has a window, when the
// options hold what was read, and after the form is shown, when the window has put its own values
// in.
TEST(MemoDescription, TheMainWindowsEditorSettingsLoad)
{
    Application().Initialize();
    // The classes must be registered before loading, since the description names them only as
    // text, such as TExtMemo.
    RegisterProgramClasses();
    TForm form(nullptr);
    testing_forms::LoadText(form, "object Form1: TForm\r\n"
                                  "  Width = 696\r\n"
                                  "  Height = 480\r\n"
                                  "  object ExtMemo1: TExtMemo\r\n"
                                  "    Left = 0\r\n"
                                  "    Top = 68\r\n"
                                  "    Width = 688\r\n"
                                  "    Height = 328\r\n"
                                  "    Align = alClient\r\n"
                                  "    HideScrollBars = False\r\n"
                                  "    Lines.Strings = (\r\n"
                                  "      'ExtMemo1')\r\n"
                                  "    PlainText = True\r\n"
                                  "    ScrollBars = ssBoth\r\n"
                                  "    TabOrder = 1\r\n"
                                  "    WantTabs = True\r\n"
                                  "    WordWrapOption.PunctuationMode = wbfLevel2\r\n"
                                  "    EditArea.Margin.Left = 1\r\n"
                                  "    EditArea.Margin.Top = 1\r\n"
                                  "  end\r\n"
                                  "end\r\n");
    auto* memo = dynamic_cast<TExtMemo*>(form.FindComponent("ExtMemo1"));
    ASSERT_NE(memo, nullptr);
    // Loading must not create the window. If it did, the margins checked below would already be
    // the window's and not those from the description.
    EXPECT_FALSE(memo->HandleAllocated());
    EXPECT_TRUE(memo->PlainText());
    EXPECT_EQ(memo->ScrollBars(), ssBoth);
    EXPECT_TRUE(memo->WantTabs());
    EXPECT_FALSE(memo->HideScrollBars());
    EXPECT_TRUE(memo->WordWrap());
    // The description gives one string without a line end, and the text comes back with one added.
    EXPECT_EQ(memo->Text(), L"ExtMemo1\r\n");
    // The wrap mode is empty, so the whole value comes from the punctuation level that was read.
    EXPECT_EQ(memo->WordWrapOption()->WrapFlags(), 0x100u);
    EXPECT_EQ(memo->WordWrapOption()->PunctuationMode(), wbfLevel2);
    EXPECT_EQ(memo->WordWrapOption()->WordWrapMode(), 0u);
    EXPECT_EQ(memo->EditArea()->Margin()->Left(), 0);  // 1 is below the setter's range
    EXPECT_EQ(memo->EditArea()->Margin()->Top(), 1);
    EXPECT_EQ(memo->EditArea()->LineLength(), 80);
    EXPECT_FALSE(memo->EditMarks()->CrLf()->Enabled());
    EXPECT_FALSE(memo->CaretMarker()->Enabled());
    EXPECT_FALSE(memo->WordWrapMarker()->Enabled());

    // The window replaces the margins with its own and measures the cell.
    form.Show();
    Application().ProcessMessages();
    EXPECT_EQ(memo->EditArea()->Margin()->Left(), 1);
    // The default font is used here, so no exact height can be expected; only that one was
    // measured and, being rounded up, is even.
    EXPECT_GT(memo->EditArea()->CellHeight(), 0);
    EXPECT_EQ(memo->EditArea()->CellHeight() % 2, 0);
}

// Writes a form to text, loads that text into a second form and writes it again. Comparing the two
// texts covers the published values without listing them, while the separate lines checked first
// catch a value that both texts would lack.
TEST(MemoDescription, EveryOptionIsWrittenAndReadBackAlsoWhileTheWindowRefusesTheFlags)
{
    Application().Initialize();
    RegisterProgramClasses();
    TForm form(nullptr);
    form.SetName("Form1");
    auto* memo = new TExtMemo(&form);
    memo->SetName("ExtMemo1");
    memo->SetParent(&form);
    // The window is made before the options are set. It replaces the margins with its own, so a
    // left margin of 12 set earlier would be lost, and the bottom margin of -4 that the comparison
    // below relies on would not be there.
    memo->Handle();
    TWordWrapOption& option = *memo->WordWrapOption();
    // The mode is a set of bits, one at the position of each enumerator, and is written as a list
    // of names in brackets.
    option.SetWordWrapMode(1u << wbfWordWrap | 1u << wbfOverflow);
    option.SetPunctuationMode(wbfCustom);
    memo->ImeColors()->Transfered()->SeticText(clRed);
    memo->ImeColors()->Transfered()->SetStyle(fsBold);
    memo->EditMarks()->Tab()->SetEnabled(true);
    memo->EditMarks()->Eot()->SetColor(clBlue);
    memo->EditMarks()->DSp()->SetReversed(true);
    memo->CaretMarker()->SetEnabled(true);
    memo->WordWrapMarker()->SetColor(clGreen);
    memo->EditArea()->SetLineLength(72);
    memo->EditArea()->Margin()->SetLeft(12);

    const std::string written = testing_forms::WrittenText(form);
    for (const char* line : {"    WordWrapOption.PunctuationMode = wbfCustom\r\n",
                             "    WordWrapOption.WordWrapMode = [wbfWordWrap, wbfOverflow]\r\n",
                             "    ImeColors.Transfered.icText = clRed\r\n",
                             "    ImeColors.Transfered.Style = [fsBold]\r\n",
                             "    EditMarks.Tab.Enabled = True\r\n", "    EditMarks.Eot.Color = clBlue\r\n",
                             "    EditMarks.DSp.Reversed = True\r\n", "    CaretMarker.Enabled = True\r\n",
                             "    WordWrapMarker.Color = clGreen\r\n", "    EditArea.Margin.Left = 12\r\n",
                             "    EditArea.LineLength = 72\r\n"}) {
        EXPECT_NE(written.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(written.find("pcFollowing"), std::string::npos);

    // The margin below the client area that Wine's window reports is below
    // the setter's range: it is the one value not read back.
    const std::string bottom = "    EditArea.Margin.Bottom = -4\r\n";
    std::string expected = written;
    ASSERT_NE(expected.find(bottom), std::string::npos);
    expected.erase(expected.find(bottom), bottom.size());
    // The second form is given no window. Its bottom margin stays at the default 0 after -4 is
    // refused, and a default isn't written, so the line is missing from the second text and does
    // not read as 0.
    TForm again(nullptr);
    testing_forms::LoadText(again, written);
    EXPECT_EQ(testing_forms::WrittenText(again), expected);
}

// CanPaste must be listed among the published properties and still stay out of the written text,
// whatever the clipboard holds. Loading a description that sets it fails with an EReadError.
TEST(MemoDescription, CanPasteIsPublishedReadOnlyNeverWrittenAndRefusedWhenDescribed)
{
    Application().Initialize();
    RegisterProgramClasses();
    TForm form(nullptr);
    form.SetName("Form1");
    auto* memo = new TExtMemo(&form);
    memo->SetName("ExtMemo1");
    memo->SetParent(&form);
    memo->Handle();
    const TPropInfo* canPaste = TExtMemo::StaticClass().FindProperty("CanPaste");
    ASSERT_NE(canPaste, nullptr);
    EXPECT_EQ(canPaste->kind, TPropKind::Boolean);
    const auto published = TExtMemo::StaticClass().PublishedProperties();
    EXPECT_NE(std::find(published.begin(), published.end(), canPaste), published.end());

    // The clipboard is emptied first and then filled with text, so the property is read with both
    // answers. True differs from an ordinary Boolean default, which makes that pass the stronger
    // check that the value isn't written.
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(OpenClipboard(form.WindowHandle()));
        EmptyClipboard();
        if (text) {
            // Four bytes hold the letter and its closing zero, at two bytes for each wchar_t. Once
            // SetClipboardData succeeds the system owns the memory, so it is not freed here.
            HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 4);
            std::memcpy(GlobalLock(memory), L"a", 4);
            GlobalUnlock(memory);
            SetClipboardData(CF_UNICODETEXT, memory);
        }
        CloseClipboard();
        EXPECT_EQ(std::get<bool>(canPaste->get(*memo)), text);
        EXPECT_EQ(testing_forms::WrittenText(form).find("CanPaste"), std::string::npos);
    }

    TForm again(nullptr);
    try {
        testing_forms::LoadText(again, "object Form1: TForm\r\n"
                                       "  object ExtMemo1: TExtMemo\r\n"
                                       "    CanPaste = True\r\n"
                                       "  end\r\n"
                                       "end\r\n");
        // Reached only if loading raised nothing. An exception of another type isn't caught here
        // and fails the test by itself.
        ADD_FAILURE() << "a read-only property was set";
    } catch (const rtl::EReadError& e) {
        EXPECT_STREQ(e.what(), "プロパティ ExtMemo1.CanPaste は読み取り専用です");
    }
}
