// The tool button under real input: presses, drags and releases with the
// looks they lead to, clicks and double clicks, toggle buttons and groups
// shared with the platform's speed buttons, accelerators typed into the
// form, enter and leave from real cursor moves, the pressed look while a
// click runs, and enabling.
#include "ShineSpdBtn/ShineSpdBtn.h"

#include "../platform/Pixels.h"
#include "../platform/UserInput.h"

#include "Application.h"
#include "Form.h"
#include "SpeedButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace components;
using namespace userinput;

namespace {

// The state is used directly as an index, so the names must stand in the order of the enumerators:
// pressed, down, hot, up, disabled. A state added to the enumeration needs its name at the same
// place here.
const char* StateName(TShineState state)
{
    static const char* const names[] = {"pressed", "down", "hot", "up", "disabled"};
    return names[state];
}

// Holds a form and a journal of what a button's events reported. A test places buttons, shows the
// form, attaches the journal with Record, then sends input and compares what Since returns: the
// events in order, with the button's look as the last entry.
class ShineButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application().Initialize();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 400, 300);
    }

    // A tool button, or a platform speed button, on the form.
    template <typename Kind = TShineSpeedButton>
    Kind* Button(int left, int groupIndex = 0)
    {
        // The button is made with the form as its owner, so the tests keep plain pointers and
        // delete none. A group index of 0 gives a push button; any other makes it a toggle button
        // that shares its group with the form's buttons of the same index.
        auto* button = new Kind(form.get());
        button->SetBounds(left, 10, 40, 30);
        button->SetParent(form.get());
        button->SetGroupIndex(groupIndex);
        return button;
    }

    void ShowForm()
    {
        // The member hides the function of the same name, so the namespace has to be written out.
        // Moving the cursor away afterwards gives the tests a known start, with no button hot
        // because the cursor happened to be there.
        userinput::ShowForm(*form);
        Away();
    }

    // The mouse over the form, off every button.
    void Away() { MoveTo(form.get(), 300, 200); }

    // Writes the button's events, with its look at each, to the journal.
    void Record(TShineSpeedButton* button)
    {
        // A click entry holds the look during the click and then whether the button is down, so
        // "click down down" means the down look on a button that is down, and "click up" a raised
        // one.
        button->OnClick = [this, button](TObject*) {
            journal.push_back(std::string("click ") + StateName(button->State()) + (button->Down() ? " down" : ""));
        };
        button->OnDblClick = [this](TObject*) { journal.push_back("double click"); };
        button->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { journal.push_back("mouse down"); };
        button->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { journal.push_back("mouse up"); };
        button->OnMouseEnter = [this](TObject*, TShiftState, int, int) { journal.push_back("enter"); };
        button->OnMouseLeave = [this](TObject*, TShiftState, int, int) { journal.push_back("leave"); };
    }

    // What the journal got since the last call, and the button's look now.
    std::vector<std::string> Since(TShineSpeedButton* button)
    {
        // A moved-from vector may hold anything, so it is cleared before it takes new entries.
        // Calling this without using the result simply drops the entries collected so far.
        std::vector<std::string> got = std::move(journal);
        journal.clear();
        got.push_back(StateName(button->State()));
        return got;
    }

    using Lines = std::vector<std::string>;
    std::unique_ptr<TForm> form;
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(ShineButtons, APushButtonPressedDraggedOutAndBackClicksOnceAndStaysHot)
{
    TShineSpeedButton* button = Button(10);
    ShowForm();
    Record(button);
    MoveTo(button, 5, 5);
    EXPECT_EQ(Since(button), (Lines{"enter", "enter", "hot"}));
    Mouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(Since(button), (Lines{"mouse down", "pressed"}));
    // The button is 40 wide, so 60 is outside it. While the mouse button is still held the look
    // goes back to raised, and it turns pressed again when the cursor returns.
    MoveTo(button, 60, 5);
    EXPECT_EQ(Since(button), (Lines{"leave", "up"}));
    // Back over it, the button hears the tracking's enter, but stays held.
    MoveTo(button, 6, 6);
    EXPECT_EQ(Since(button), (Lines{"enter", "pressed"}));
    Mouse(MOUSEEVENTF_LEFTUP);
    // The click sees the raised look; then the button is hot again at once.
    EXPECT_EQ(Since(button), (Lines{"mouse up", "click up", "enter", "hot"}));
    EXPECT_FALSE(button->Down());
    Away();
    EXPECT_EQ(Since(button), (Lines{"leave", "up"}));
}

// A press that ends outside must change nothing: the push button is raised again, the toggle
// button is still down, and neither journal holds a click.
TEST_F(ShineButtons, AReleaseOutsideNeverClicks)
{
    TShineSpeedButton* push = Button(10);
    TShineSpeedButton* toggle = Button(60, 1);
    toggle->SetDown(true);
    ShowForm();
    for (TShineSpeedButton* button : {push, toggle}) {
        SCOPED_TRACE(button == push ? "push button" : "down toggle button");
        Record(button);
        MoveTo(button, 5, 5);
        Mouse(MOUSEEVENTF_LEFTDOWN);
        // The button is 30 high, so 100 is well below it. What the press and the drag wrote is
        // dropped by the next call, leaving only the release to compare.
        MoveTo(button, 5, 100);
        Since(button);
        Mouse(MOUSEEVENTF_LEFTUP);
        EXPECT_EQ(Since(button), (Lines{"mouse up", "leave", button == push ? "up" : "down"}));
    }
    EXPECT_TRUE(toggle->Down());
}

// A move counts as inside from 1 to 39 across and 1 to 29 down on this button of 40 by 30, while a
// release also counts at 0. At 0, 5 the button therefore looks raised, yet letting go there
// clicks.
TEST_F(ShineButtons, TheEdgeIsOutsideForAMoveButInsideForARelease)
{
    TShineSpeedButton* button = Button(10);
    ShowForm();
    Record(button);
    MoveTo(button, 5, 5);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    Since(button);
    struct Case {
        int x, y;
        const char* look;
    };
    // The mouse button stays down through these moves, so they only switch the look. The pairs lie
    // on both sides of the four edges: 0 and 1, then 39 and 40 across, 29 and 30 down.
    const Case moves[] = {{0, 5, "up"}, {1, 5, "pressed"}, {5, 0, "up"}, {5, 1, "pressed"},
                          {39, 29, "pressed"}, {40, 5, "up"}, {5, 30, "up"}};
    for (const Case& move : moves) {
        SCOPED_TRACE(testing::Message() << move.x << ", " << move.y);
        MoveTo(button, move.x, move.y);
        EXPECT_EQ(button->State(), std::string(move.look) == "up" ? stUp : stPressed);
    }
    MoveTo(button, 0, 5);
    Since(button);
    Mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(Since(button), (Lines{"mouse up", "click up", "enter", "hot"}));
}

TEST_F(ShineButtons, AToggleButtonStaysDownUnlessItsGroupAllowsAllUp)
{
    TShineSpeedButton* button = Button(10, 1);
    TShineSpeedButton* push = Button(60);
    // A push button has no group and can't be held down, so the call has no effect.
    push->SetDown(true);
    EXPECT_FALSE(push->Down());
    ShowForm();
    Record(button);
    Click(button);
    // The click handler still sees the plain down look. The enter that follows makes it pressed,
    // which is how a down button looks under the mouse. In the next click the cursor is already on
    // the button, so no enter comes first and the handler sees the pressed look.
    EXPECT_EQ(Since(button), (Lines{"enter", "enter", "mouse down", "mouse up", "click down down", "enter", "pressed"}));
    Click(button, 20);
    EXPECT_EQ(Since(button), (Lines{"mouse down", "mouse up", "click pressed down", "enter", "pressed"}));
    // Code is bound by the same rule as a click: without AllowAllUp the down button of a group
    // can't be raised, so the call is ignored.
    button->SetDown(false);
    EXPECT_TRUE(button->Down());

    button->SetAllowAllUp(true);
    Click(button, 35);
    EXPECT_EQ(Since(button), (Lines{"mouse down", "mouse up", "click up", "enter", "hot"}));
    EXPECT_FALSE(button->Down());
    Away();
    EXPECT_EQ(Since(button), (Lines{"leave", "up"}));
    button->SetDown(true);
    // With the mouse away the button has the down look, not the pressed one it had under the
    // cursor.
    EXPECT_EQ(button->State(), stDown);
    button->SetDown(false);
    EXPECT_EQ(button->State(), stUp);
}

// The toggle button starts down and, without AllowAllUp, is still down after the first click, so
// its second press reports a double click. Both releases click on either button, hence two clicks
// for the push button and three entries for the other.
TEST_F(ShineButtons, ADoubleClickIsADoubleClickOnlyOnADownButton)
{
    TShineSpeedButton* push = Button(10);
    TShineSpeedButton* toggle = Button(60, 1);
    toggle->SetDown(true);
    ShowForm();
    for (TShineSpeedButton* button : {push, toggle}) {
        SCOPED_TRACE(button == push ? "push button" : "down button");
        std::vector<std::string> clicks;
        button->OnClick = [&](TObject*) { clicks.push_back("click"); };
        button->OnDblClick = [&](TObject*) { clicks.push_back("double click"); };
        MoveTo(button, 5, 5);
        DoubleClick();
        EXPECT_EQ(clicks, button == push ? (Lines{"click", "click"}) : (Lines{"click", "double click", "click"}));
    }
}

TEST_F(ShineButtons, GroupsMixToolButtonsWithThePlatformsSpeedButtons)
{
    TShineSpeedButton* a = Button(10, 1);
    TShineSpeedButton* b = Button(60, 1);
    TSpeedButton* platformButton = Button<TSpeedButton>(110, 1);
    TShineSpeedButton* elsewhere = Button(160, 2);
    elsewhere->SetDown(true);
    // Counted after the four buttons are placed, so a helper control left behind on the form by a
    // change of group would show in the comparison below.
    const int controls = form->ControlCount();

    // One button of group 1 after another is set down, from both classes, and the one before it
    // must come up. The button of group 2 stays down through this, since a group only hears its
    // own index.
    a->SetDown(true);
    EXPECT_TRUE(a->Down());
    b->SetDown(true);
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(a->State(), stUp);
    EXPECT_TRUE(b->Down());
    platformButton->SetDown(true);
    EXPECT_FALSE(b->Down());
    EXPECT_TRUE(elsewhere->Down());
    a->SetDown(true);
    EXPECT_FALSE(platformButton->Down());
    // The proxy that told the group is gone.
    EXPECT_EQ(form->ControlCount(), controls);

    // AllowAllUp spreads to the whole group, both ways, and no further.
    b->SetAllowAllUp(true);
    EXPECT_TRUE(a->AllowAllUp());
    EXPECT_TRUE(platformButton->AllowAllUp());
    EXPECT_FALSE(elsewhere->AllowAllUp());
    // The permission was given to another button of the group, yet it lets this one go up and
    // leaves the group with none down.
    a->SetDown(false);
    EXPECT_FALSE(a->Down());
    platformButton->SetAllowAllUp(false);
    EXPECT_FALSE(a->AllowAllUp());
    EXPECT_FALSE(b->AllowAllUp());

    // A button that joins a group while down raises the group's down button.
    platformButton->SetDown(true);
    // This button has been down in group 2 since the start. On joining group 1 it keeps its state,
    // and the button that was down there gives way.
    elsewhere->SetGroupIndex(1);
    EXPECT_FALSE(platformButton->Down());
    EXPECT_TRUE(elsewhere->Down());
}

// The same rule under real clicks. The platform's button is clicked between the two tool buttons,
// so the message crosses from one class to the other in both directions.
TEST_F(ShineButtons, ClicksInAGroupRaiseTheOthers)
{
    TShineSpeedButton* a = Button(10, 1);
    TShineSpeedButton* b = Button(60, 1);
    TSpeedButton* platformButton = Button<TSpeedButton>(110, 1);
    ShowForm();
    Click(a);
    EXPECT_TRUE(a->Down());
    Click(platformButton);
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(platformButton->Down());
    Click(b);
    EXPECT_FALSE(platformButton->Down());
    EXPECT_TRUE(b->Down());
}

TEST_F(ShineButtons, LeavingTheGroupKeepsDownUntilTheNextReleaseOrEnabledChange)
{
    TShineSpeedButton* a = Button(10, 1);
    TShineSpeedButton* b = Button(60, 1);
    ShowForm();
    a->SetDown(true);
    // Without a group the button is a push button, but the change itself doesn't raise it. Setting
    // the other one down doesn't either, since they no longer share a group; the release of the
    // next click does.
    a->SetGroupIndex(0);
    EXPECT_TRUE(a->Down());
    b->SetDown(true);
    EXPECT_TRUE(a->Down());
    Click(a);
    EXPECT_FALSE(a->Down());

    // Disabling raises a down button without telling the group.
    b->SetEnabled(false);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(b->State(), stDisabled);
    a->SetGroupIndex(1);
    a->SetDown(true);
    b->SetEnabled(true);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(b->State(), stUp);
    EXPECT_TRUE(a->Down());
}

// Both cases of a letter must work: t and T click the push button twice, v sets the toggle button
// down and V raises it again, which AllowAllUp permits.
TEST_F(ShineButtons, TheCaptionsAcceleratorTypedIntoTheFormClicks)
{
    TShineSpeedButton* push = Button(10);
    push->SetCaption(L"&Tool");
    TShineSpeedButton* toggle = Button(60, 1);
    toggle->SetCaption(L"Sa&ve");
    toggle->SetAccelCharDown(true);
    toggle->SetAllowAllUp(true);
    // No accelerator: a last ampersand marks nothing, and "&&" shows one ampersand.
    TShineSpeedButton* trailing = Button(110);
    trailing->SetCaption(L"Back&");
    TShineSpeedButton* doubled = Button(160);
    doubled->SetCaption(L"A&&B");
    Lines clicks;
    const auto record = [&clicks](TShineSpeedButton* button, const std::string& name) {
        // The handler runs long after this helper has returned, so it keeps its own copies of the
        // button pointer and the name; only the list is held by reference.
        button->OnClick = [&clicks, button, name](TObject*) { clicks.push_back(name + (button->Down() ? " down" : "")); };
    };
    record(push, "tool");
    record(toggle, "save");
    record(trailing, "back");
    record(doubled, "ab");
    ShowForm();

    // The ampersand, k and b are there for the two captions without an accelerator, being the
    // characters next to their ampersands or the ampersand itself. The x occurs in no caption.
    for (wchar_t character : {L't', L'T', L'v', L'V', L'&', L'k', L'b', L'x'})
        Type(character);
    EXPECT_EQ(clicks, (Lines{"tool", "tool", "save down", "save"}));
    push->SetEnabled(false);
    Type(L't');
    // Enabled again before it is hidden, so that hiding alone has to keep the second t from
    // clicking. The count stays at the four clicks from before.
    push->SetEnabled(true);
    push->SetVisible(false);
    Type(L't');
    EXPECT_EQ(clicks.size(), 4u);
}

TEST_F(ShineButtons, EnterAndLeaveFollowTheCursorAlsoWhileDisabled)
{
    TShineSpeedButton* button = Button(10);
    ShowForm();
    Record(button);
    std::vector<POINT> points;
    // Replaces the handler Record attached, to keep the cursor's position as well. The position
    // must be the button's own, 5 and 7, and not the form's.
    button->OnMouseEnter = [&](TObject* sender, TShiftState, int x, int y) {
        EXPECT_EQ(sender, button);
        journal.push_back("enter");
        points.push_back({x, y});
    };
    MoveTo(button, 5, 7);
    // The move finds the button not entered yet and enters it; the idle
    // tracking's notification that follows is heard again.
    EXPECT_EQ(Since(button), (Lines{"enter", "enter", "hot"}));
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points[0].x, 5);
    EXPECT_EQ(points[0].y, 7);
    Away();
    EXPECT_EQ(Since(button), (Lines{"leave", "up"}));

    // The notifications alone do the same.
    button->Perform(nfMouseEnter);
    EXPECT_EQ(Since(button), (Lines{"enter", "hot"}));
    button->Perform(nfMouseEnter);
    EXPECT_EQ(Since(button), (Lines{"enter", "hot"}));
    button->Perform(nfMouseLeave);
    EXPECT_EQ(Since(button), (Lines{"leave", "up"}));

    // Disabled, it still tells of the mouse and keeps its look.
    button->SetEnabled(false);
    Since(button);
    MoveTo(button, 5, 5);
    // Only one enter is heard here, against two for an enabled button under the same move.
    EXPECT_EQ(Since(button), (Lines{"enter", "disabled"}));
    Away();
    EXPECT_EQ(Since(button), (Lines{"leave", "disabled"}));
    // Enabled again under the mouse, it is hot at once.
    MoveTo(button, 5, 5);
    Since(button);
    button->SetEnabled(true);
    EXPECT_EQ(Since(button), (Lines{"enter", "hot"}));
}

// Compares what a click handler finds on the screen with the hook set and without it, for an
// accelerator and for the mouse. The top left pixel tells the looks apart: it is the blue
// highlight when raised or hot and the red dark shadow when pressed.
TEST_F(ShineButtons, UnderClickDownHookTheClickRunsInThePressedLook)
{
    TShineSpeedButton* button = Button(10);
    button->SetCaption(L"&Go");
    button->SetClickDownHook(true);
    button->Colors()->SetHighlight(clBlue);
    button->PressedColors()->SetDarkShadow(clRed);
    std::vector<std::pair<TShineState, COLORREF>> seen;
    button->OnClick = [&](TObject*) {
        // Reads the form's window from inside the handler, so the pressed look must have been
        // painted before the click runs, not merely set in the state.
        pixels::TSurface shown(form->WindowHandle(), button->BoundsRect());
        seen.emplace_back(button->State(), shown.Pixel(0, 0));
    };
    ShowForm();
    const auto corner = [&] { return pixels::TSurface(form->WindowHandle(), button->BoundsRect()).Pixel(0, 0); };

    // Typed with the cursor away from the button, so the look returns to raised after the click.
    // After the mouse click it returns to hot, as the cursor is then over it.
    Type(L'g');
    EXPECT_EQ(button->State(), stUp);
    EXPECT_EQ(corner(), pixels::blue);
    Click(button);
    EXPECT_EQ(button->State(), stHot);
    EXPECT_EQ(corner(), pixels::blue);
    // Without the hook the accelerator no longer shows the button pressed. The cursor still rests
    // on it from the click before, so the handler finds it hot and blue.
    button->SetClickDownHook(false);
    Type(L'g');
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(stPressed, pixels::red));
    EXPECT_EQ(seen[1], std::make_pair(stPressed, pixels::red));
    EXPECT_EQ(seen[2], std::make_pair(stHot, pixels::blue));
}
