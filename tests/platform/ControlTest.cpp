// What every control has: double clicks, the tag, the mouse cursor, whether
// it shows, and the search for the control at a point of the screen; with
// real mouse input on shown windows.
#include "TestForm.h"
#include "UserInput.h"

#include "Application.h"
#include "Edit.h"
#include "GraphicControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace testing_forms;
using userinput::DoubleClick;
using userinput::MoveTo;

namespace {

// Each test starts from a form that is built but not yet shown, with a 300 by 200 panel at (10,
// 10) in it. Tests add their controls to the panel and call ShowForm once those are in place.
class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application().Initialize();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 400, 300);
        // The constructor argument is the owner, while SetParent decides which window the control
        // appears in. Both are given here, and the raw pointer stays usable as long as the form
        // lives.
        panel = new TPanel(form.get());
        panel->SetBounds(10, 10, 300, 200);
        panel->SetParent(form.get());
    }

    // The screen point at (x, y) of control's client area.
    POINT ScreenPoint(TControl* control, int x, int y) { return control->ClientToScreen({x, y}); }

    // Records the clicks, double clicks and presses of control.
    void Record(TControl* control, std::vector<std::string>& journal)
    {
        // The handlers hold the journal by reference, so they must be taken off the control before
        // the journal goes out of scope.
        control->OnClick = [&journal](TObject*) { journal.push_back("click"); };
        control->OnDblClick = [&journal](TObject*) { journal.push_back("double click"); };
        // The shift state tells the two presses apart: the press that completes a double click
        // carries the ssDouble bit.
        control->OnMouseDown = [&journal](TObject*, TMouseButton, TShiftState shift, int, int) {
            journal.push_back((shift & ssDouble) != 0 ? "second press" : "press");
        };
    }

    void ShowForm() { userinput::ShowForm(*form); }

    std::unique_ptr<TForm> form;
    TPanel* panel = nullptr;
};

}  // namespace

// The second press of a double click brings the double click in place of a second click, and
// OnDblClick runs before OnMouseDown. Without the csDoubleClicks style the same input is two plain
// presses, each with its click.
TEST_F(Controls, ADoubleClickIsOneClickAndOneDoubleClickUnlessTheControlTakesNone)
{
    auto* windowless = new TGraphicControl(form.get());
    windowless->SetBounds(20, 20, 80, 40);
    windowless->SetParent(panel);
    auto* single = new TGraphicControl(form.get());
    // Clears this one style bit and keeps the others the constructor set.
    single->SetControlStyle(single->ControlStyle() & ~static_cast<unsigned>(csDoubleClicks));
    single->SetBounds(120, 20, 80, 40);
    single->SetParent(panel);
    ShowForm();

    struct Case {
        TControl* control;
        int x, y;
        std::vector<std::string> journal;
    };
    // The points are in the panel's coordinates for windowless controls too. (40, 30) lies in the
    // first control, which spans 20 to 100 by 20 to 60, (140, 30) in the second, which starts at x
    // = 120, and (250, 150) on bare panel.
    const Case cases[] = {
        {windowless, 40, 30, {"press", "click", "double click", "second press"}},
        {panel, 250, 150, {"press", "click", "double click", "second press"}},
        {single, 140, 30, {"press", "click", "press", "click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control == panel ? "windowed" : c.control == single ? "no double clicks" : "windowless");
        std::vector<std::string> journal;
        Record(c.control, journal);
        MoveTo(panel, c.x, c.y);
        DoubleClick();
        EXPECT_EQ(journal, c.journal);
        // The journal ends with this pass of the loop, so no handler may keep its reference to it.
        c.control->OnClick = nullptr;
        c.control->OnDblClick = nullptr;
        c.control->OnMouseDown = nullptr;
    }
}

// Handles can be compared directly because LoadCursorW returns the same shared handle for a system
// cursor each time.
TEST_F(Controls, TheCursorOverAControlIsItsOwnAndFollowsAChangeAtOnce)
{
    auto* windowless = new TGraphicControl(form.get());
    windowless->SetBounds(20, 20, 80, 40);
    windowless->SetCursor(crHandPoint);
    windowless->SetParent(panel);
    auto* edit = new TEdit(form.get());
    edit->SetBounds(120, 20, 100, 24);
    edit->SetCursor(crHourGlass);
    edit->SetParent(panel);
    ShowForm();

    MoveTo(panel, 40, 30);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    MoveTo(panel, 150, 30);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    // The panel's own: its class's arrow.
    MoveTo(panel, 250, 150);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));

    MoveTo(panel, 40, 30);
    // The mouse stays where it is between the change and the check, so the new cursor has to be
    // applied by SetCursor itself and not by the next mouse move.
    windowless->SetCursor(crCross);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_CROSS));
    // With crDefault the control has no cursor of its own, and the arrow seen over the bare panel
    // comes back.
    windowless->SetCursor(crDefault);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

// Showing depends on the whole chain up to the window, so each step hides one link and restores it
// before the next is tried.
TEST_F(Controls, ShowingNeedsTheControlEveryParentAndTheWindowVisible)
{
    auto* label = new TLabel(form.get());
    label->SetParent(panel);
    // Nothing has been hidden here, but the form has not been shown, which is enough to make
    // everything inside it not showing.
    EXPECT_FALSE(label->Showing());
    EXPECT_FALSE(panel->Showing());

    ShowForm();
    EXPECT_TRUE(form->Showing());
    EXPECT_TRUE(panel->Showing());
    EXPECT_TRUE(label->Showing());
    label->Hide();
    EXPECT_FALSE(label->Showing());
    label->Show();
    panel->Hide();
    // Visible is the label's own setting and is untouched by hiding its parent; Showing is what
    // changes.
    EXPECT_TRUE(label->Visible());
    EXPECT_FALSE(label->Showing());
    panel->Show();
    form->Hide();
    EXPECT_FALSE(label->Showing());
}

TEST_F(Controls, TheControlAtAPointIsTheInnermostDisabledOrWindowlessIncluded)
{
    auto* label = new TLabel(form.get());
    // Keeps the label at the 80 by 40 set next, whatever its caption would need.
    label->SetAutoSize(false);
    label->SetBounds(20, 20, 80, 40);
    label->SetParent(panel);
    auto* edit = new TEdit(form.get());
    edit->SetBounds(120, 20, 100, 24);
    edit->SetEnabled(false);
    edit->SetParent(panel);
    // A windowless control beneath the edit field's window.
    auto* beneath = new TGraphicControl(form.get());
    beneath->SetBounds(110, 10, 120, 44);
    beneath->SetParent(panel);
    ShowForm();

    // The edit field spans 120 to 220 by 20 to 44 and lies wholly inside the windowless control,
    // so (130, 30) is in both and the field's window wins, though disabled. (115, 15) is in the
    // windowless control alone. (350, 250) is past the panel's far corner at (310, 210), and (-50,
    // -50) is outside the form.
    EXPECT_EQ(TWinControl::FindControlAt(ScreenPoint(panel, 30, 30)), label);
    EXPECT_EQ(TWinControl::FindControlAt(ScreenPoint(panel, 130, 30)), edit);
    EXPECT_EQ(TWinControl::FindControlAt(ScreenPoint(panel, 115, 15)), beneath);
    EXPECT_EQ(TWinControl::FindControlAt(ScreenPoint(panel, 250, 150)), panel);
    EXPECT_EQ(TWinControl::FindControlAt(ScreenPoint(form.get(), 350, 250)), form.get());
    EXPECT_EQ(TWinControl::FindControlAt(ScreenPoint(form.get(), -50, -50)), nullptr);
}

// The tags cover a negative number and the largest signed 32-bit one. The double click handler
// reuses a method named for clicks, so the binding goes by the method name in the description and
// not by the event's name.
TEST(ControlDescription, TagCursorAndDoubleClickHandlerComeFromTheDescription)
{
    TTestForm form(nullptr);
    LoadText(form,
             "object Form1: TTestForm\r\n"
             "  Tag = -3\r\n"
             "  object Panel1: TPanel\r\n"
             "    Cursor = crHandPoint\r\n"
             "    Tag = 2147483647\r\n"
             "    OnDblClick = Panel1Click\r\n"
             "  end\r\n"
             "end\r\n");
    EXPECT_EQ(form.Tag(), -3);
    ASSERT_NE(form.Panel1, nullptr);
    EXPECT_EQ(form.Panel1->Tag(), 2147483647);
    EXPECT_EQ(form.Panel1->Cursor(), crHandPoint);
    ASSERT_TRUE(form.Panel1->OnDblClick);
    // Calls the handler directly, without mouse input; the sender passed here is what puts
    // "Panel1" in the recorded call.
    form.Panel1->OnDblClick(form.Panel1);
    EXPECT_EQ(form.calls, (std::vector<std::string>{"Panel1Click Panel1"}));
}
