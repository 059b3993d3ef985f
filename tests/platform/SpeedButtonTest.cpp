// Speed buttons: groups shared with controls of other classes through the
// group notification, toggling and AllowAllUp under real mouse input, the
// accelerator, where glyph and caption stand, what the raised, flat, down
// and disabled buttons look like on the window, and a button read from a
// description with its glyph.
#include "../graphics/BitmapFileBytes.h"
#include "Pixels.h"
#include "TestForm.h"
#include "UserInput.h"

#include "Application.h"
#include "SpeedButton.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

using namespace platform;
using namespace testing_forms;
using pixels::TSurface;
using userinput::Click;
using userinput::Mouse;
using userinput::MoveTo;

namespace {

// A control of another class in the same groups, as a tool button of the
// program's own takes part in them: it tells the group through a speed
// button that stands in for it, and hears the speed buttons' notifications.
class TGroupMember : public TGraphicControl {
public:
    // The owner frees the member, and the tests hand it the form. It joins no group until
    // groupIndex is set, since 0 is the index of a button that stands alone.
    explicit TGroupMember(TComponent* owner) : TGraphicControl(owner) {}

    int groupIndex = 0;
    bool down = false;
    bool allowAllUp = false;

    // Sets the member down and tells the group through a temporary speed button with the same
    // group and AllowAllUp. The order matters: proxy_ is set before the button gets its parent and
    // state, because its setters can notify the group by themselves, and WndProc must already know
    // that sender as the member's own.
    void GoDown()
    {
        down = true;
        auto* proxy = new TSpeedButton(this);
        proxy_ = proxy;
        proxy->SetParent(Parent());
        proxy->SetGroupIndex(groupIndex);
        proxy->SetAllowAllUp(allowAllUp);
        proxy->SetDown(true);
        // The pointer is converted to TControl* before it becomes an integer, because a pointer
        // sent through LPARAM has to be read back as the very type it was stored as.
        TMessage message{nfButtonPressed, static_cast<WPARAM>(groupIndex),
                         reinterpret_cast<LPARAM>(static_cast<TControl*>(proxy)), 0};
        Parent()->Broadcast(message);
        // The proxy lives just for the notification. proxy_ is cleared after the delete, so that a
        // later button which happens to get the same address is not taken for the member's own.
        delete proxy;
        proxy_ = nullptr;
    }

protected:
    // Takes part in the group as a listener. Notifications of other groups, like other messages,
    // go on to the base class, while those of its own group end here.
    void WndProc(TMessage& message) override
    {
        if (message.Msg == nfButtonPressed && message.WParam == static_cast<WPARAM>(groupIndex)) {
            TSpeedButton* sender = TSpeedButton::GroupSender(message);
            // Without the comparison with proxy_ the member would hear its own announcement, find
            // a down sender while it is down itself, and come up again at once.
            if (sender != nullptr && sender != proxy_) {
                if (sender->Down() && down)
                    down = false;
                // AllowAllUp is taken over whether the sender is down or up, because it is a
                // setting of the whole group and can change while no button is down.
                allowAllUp = sender->AllowAllUp();
            }
            return;
        }
        TGraphicControl::WndProc(message);
    }

private:
    // Set just while GoDown runs, null otherwise.
    TSpeedButton* proxy_ = nullptr;
};

class SpeedButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application().Initialize();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 400, 300);
    }

    // The form owns the button, so tests never delete one. Group 0 gives a plain push button, and
    // another index a button that can stay down.
    TSpeedButton* Button(int left, int groupIndex)
    {
        auto* button = new TSpeedButton(form.get());
        button->SetBounds(left, 10, 40, 30);
        button->SetParent(form.get());
        button->SetGroupIndex(groupIndex);
        return button;
    }

    // Called by the tests that need mouse input, the accelerator or pixels. The group test works
    // on a form that was never shown.
    void ShowForm() { userinput::ShowForm(*form); }

    // What the button shows on the window now.
    TSurface Shown(TControl* control)
    {
        // Repainting first puts the latest state on the window before its pixels are read. The
        // surface covers the control's bounds, so Pixel(0, 0) is the control's own top-left
        // corner.
        control->Repaint();
        return TSurface(form->WindowHandle(), control->BoundsRect());
    }

    // Made anew for each test and destroyed with the fixture, along with the controls it owns.
    std::unique_ptr<TForm> form;
};

std::string Hex(const std::string& bytes)
{
    std::string text;
    char digits[3];
    for (char byte : bytes) {
        // The cast matters where char is signed: a byte such as 80 would be widened to a negative
        // int and printed as FFFFFF80, of which the three-character buffer keeps just "FF".
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(byte));
        text += digits;
    }
    return text;
}

// A glyph of one or two 4 x 4 pictures: an olive ground (its bottom-left
// pixel, so transparent) with a 2 x 2 square in the middle, red in the
// first picture and blue in the second.
std::string GlyphFile(int pictures)
{
    std::string rows;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4 * pictures; ++x) {
            // The remainder repeats the square in each picture: columns 1 and 2 in the first, 5
            // and 6 in the second.
            const bool square = x % 4 >= 1 && x % 4 <= 2 && y >= 1 && y <= 2;
            // Pixels of a 24-bit bitmap are stored blue, green, red, so 00 80 80 is olive, 00 00
            // FF red and FF 00 00 blue.
            const char* pixel = !square ? "\x00\x80\x80" : x < 4 ? "\x00\x00\xFF" : "\xFF\x00\x00";
            // The length is given because the pixels contain zero bytes. Read as a C string, the
            // olive pixel would be empty.
            rows.append(pixel, 3);
        }
    // The negative height means that the top row comes first, the order in which the loop made
    // them. Rows of 12 or 24 bytes are already multiples of four and need no padding.
    return bitmapfilebytes::FileBytes({.width = 4 * pictures, .height = -4, .bits = 24, .rows = rows});
}

// Reads the glyph through the bitmap file format and then states how many pictures stand side by
// side, so that an 8 x 4 bitmap counts as two 4 x 4 pictures.
void LoadGlyph(TSpeedButton* button, int pictures)
{
    TBitmap glyph;
    rtl::TMemoryStream file(GlyphFile(pictures));
    glyph.LoadFromStream(file);
    button->SetGlyph(&glyph);
    button->SetNumGlyphs(pictures);
}

// Expected colours are asked of the system when the test runs, because they depend on the user's
// settings.
COLORREF System(int index) { return GetSysColor(index); }

}  // namespace

TEST_F(SpeedButtons, AGroupHoldsOneDownButtonAcrossClassesAndSharesAllowAllUp)
{
    TSpeedButton* a = Button(10, 1);
    TSpeedButton* b = Button(60, 1);
    auto* member = new TGroupMember(form.get());
    member->SetParent(form.get());
    member->groupIndex = 1;
    // Group 2 is the control group: what happens in group 1 must not reach this button until it
    // joins that group at the end.
    TSpeedButton* other = Button(110, 2);
    TSpeedButton* push = Button(160, 0);
    other->SetDown(true);

    a->SetDown(true);
    b->SetDown(true);
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
    EXPECT_TRUE(other->Down());

    // Counted before GoDown, so that a proxy left behind in the form would show as one control too
    // many.
    const int controls = form->ControlCount();
    member->GoDown();
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(form->ControlCount(), controls);
    // The opposite direction: a speed button goes down and the member, which is no speed button,
    // comes up by the notification alone.
    a->SetDown(true);
    EXPECT_FALSE(member->down);

    // Set on one button, the value reaches the other speed button and the member, but not group 2.
    b->SetAllowAllUp(true);
    EXPECT_TRUE(a->AllowAllUp());
    EXPECT_TRUE(member->allowAllUp);
    EXPECT_FALSE(other->AllowAllUp());
    // With AllowAllUp the down button may come up, and none is down.
    a->SetDown(false);
    EXPECT_FALSE(a->Down());

    // A button in group 0 refuses to stay down.
    push->SetDown(true);
    EXPECT_FALSE(push->Down());
    // Joining a group while down raises the group's down button.
    a->SetDown(true);
    other->SetGroupIndex(1);
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(other->Down());
}

TEST_F(SpeedButtons, ClicksToggleAGroupButtonThatStaysDownUnlessAllUpIsAllowed)
{
    TSpeedButton* button = Button(10, 1);
    std::vector<bool> clicks;
    // Records the state seen inside the handler, which shows that the button has already changed
    // when OnClick runs.
    button->OnClick = [&](TObject*) { clicks.push_back(button->Down()); };
    ShowForm();

    Click(button);
    Click(button);
    // The second click still calls OnClick, but the button stays down because its group does not
    // allow all buttons up.
    EXPECT_EQ(clicks, (std::vector<bool>{true, true}));
    button->SetAllowAllUp(true);
    Click(button);
    EXPECT_EQ(clicks.back(), false);
    EXPECT_FALSE(button->Down());

    // Released outside: no click. Dragged out and back in: a click.
    MoveTo(button, 5, 5);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    // The button is 40 pixels wide, so x = 60 lies outside it, and the release there must change
    // neither the state nor the number of clicks.
    MoveTo(button, 60, 5);
    Mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(clicks.size(), 3u);
    EXPECT_FALSE(button->Down());
    MoveTo(button, 5, 5);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    MoveTo(button, 60, 5);
    // Back inside before the release, the press counts again. The button was up, so this fourth
    // click puts it down.
    MoveTo(button, 6, 6);
    Mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(clicks.size(), 4u);
    EXPECT_TRUE(button->Down());
}

TEST_F(SpeedButtons, ADoubleClickIsADoubleClickOnlyOnADownButton)
{
    TSpeedButton* push = Button(10, 0);
    TSpeedButton* toggle = Button(60, 1);
    toggle->SetDown(true);
    ShowForm();
    for (TSpeedButton* button : {push, toggle}) {
        SCOPED_TRACE(button == push ? "push button" : "down button");
        std::vector<std::string> journal;
        // The handlers refer to the journal of this pass, so a button must not be clicked once its
        // pass is over.
        button->OnClick = [&](TObject*) { journal.push_back("click"); };
        button->OnDblClick = [&](TObject*) { journal.push_back("double click"); };
        MoveTo(button, 5, 5);
        // The four events follow each other without a pause or a move, so that the system joins
        // the two presses into a double click.
        for (DWORD flag : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
            Mouse(flag);
        // For the push button the second press is an ordinary one and ends in a second click. For
        // the down button it reports the double click at once, and its release adds a click.
        EXPECT_EQ(journal, button == push ? (std::vector<std::string>{"click", "click"})
                                          : (std::vector<std::string>{"click", "double click", "click"}));
    }
}

TEST_F(SpeedButtons, TheCaptionsAcceleratorClicksTheButton)
{
    TSpeedButton* button = Button(10, 0);
    button->SetCaption(L"&Tool");
    TSpeedButton* doubled = Button(60, 0);
    // A doubled ampersand stands for the character itself, so this caption has no accelerator and
    // 'b' must find no taker.
    doubled->SetCaption(L"A&&B");
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    doubled->OnClick = [&](TObject*) { ++clicks; };
    ShowForm();

    EXPECT_TRUE(form->DispatchDialogChar(L't'));
    EXPECT_TRUE(form->DispatchDialogChar(L'T'));
    EXPECT_FALSE(form->DispatchDialogChar(L'o'));
    EXPECT_FALSE(form->DispatchDialogChar(L'b'));
    // A disabled button does not take its accelerator, so the character is reported as unhandled.
    button->SetEnabled(false);
    EXPECT_FALSE(form->DispatchDialogChar(L't'));
    // Just the two accepted characters clicked, one in each case.
    EXPECT_EQ(clicks, 2);
}

TEST(SpeedButtonLayout, GlyphAndCaptionStandAsOneBlock)
{
    struct Case {
        TButtonLayout layout;
        int margin;
        SIZE glyph, caption;
        POINT glyphAt;
        std::array<long, 4> captionAt;
    };
    const SIZE glyph{8, 6}, caption{10, 4}, none{0, 0};
    // Area 30 x 20, spacing 4. Centred with the glyph at the left, the block is 8 + 4 + 10 = 22
    // wide and starts at (30 - 22) / 2 = 4, which puts the caption at 4 + 8 + 4 = 16. Across, each
    // part is centred by itself: (20 - 6) / 2 = 7 and (20 - 4) / 2 = 8. A margin of 2 is measured
    // from the glyph's edge: at the right the glyph stands at 30 - 2 - 8 = 20 and the caption ends
    // at 16.
    const Case cases[] = {
        {blGlyphLeft, -1, glyph, caption, {4, 7}, {16, 8, 26, 12}},
        {blGlyphRight, -1, glyph, caption, {18, 7}, {4, 8, 14, 12}},
        {blGlyphTop, -1, glyph, caption, {11, 3}, {10, 13, 20, 17}},
        {blGlyphBottom, -1, glyph, caption, {11, 11}, {10, 3, 20, 7}},
        {blGlyphLeft, 2, glyph, caption, {2, 7}, {14, 8, 24, 12}},
        {blGlyphRight, 2, glyph, caption, {20, 7}, {6, 8, 16, 12}},
        {blGlyphTop, 2, glyph, caption, {11, 2}, {10, 12, 20, 16}},
        {blGlyphBottom, 2, glyph, caption, {11, 12}, {10, 4, 20, 8}},
        // Without the other, no spacing.
        {blGlyphLeft, -1, glyph, none, {11, 7}, {}},
        {blGlyphTop, -1, none, caption, {}, {10, 8, 20, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " margin " << c.margin);
        const TButtonPlaces places = PlaceButtonContent({30, 20}, c.glyph, c.caption, c.layout, c.margin, 4);
        // The place of a part without a size has no meaning and is not checked.
        if (c.glyph.cx > 0) {
            EXPECT_EQ(places.glyph.x, c.glyphAt.x);
            EXPECT_EQ(places.glyph.y, c.glyphAt.y);
        }
        const RECT& r = places.caption;
        if (c.caption.cx > 0) {
            EXPECT_EQ((std::array<long, 4>{r.left, r.top, r.right, r.bottom}), c.captionAt);
        }
    }
}

TEST_F(SpeedButtons, RaisedFlatDownAndPressedButtonsShowTheirFramesAndMoveTheGlyph)
{
    TSpeedButton* button = Button(10, 1);
    button->SetBounds(10, 10, 24, 24);
    LoadGlyph(button, 1);
    ShowForm();
    const COLORREF face = System(COLOR_BTNFACE), red = RGB(255, 0, 0);

    // The 4 x 4 glyph starts at (24 - 4) / 2 = 10, so its square covers pixels 11 and 12, while 10
    // and 13 belong to the transparent ground.
    TSurface raised = Shown(button);
    EXPECT_EQ(raised.Pixel(0, 0), System(COLOR_3DLIGHT));
    EXPECT_EQ(raised.Pixel(1, 1), System(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(raised.Pixel(23, 23), System(COLOR_3DDKSHADOW));
    EXPECT_EQ(raised.Pixel(22, 22), System(COLOR_BTNSHADOW));
    // The glyph in the middle, its olive ground left out.
    EXPECT_EQ(raised.Pixel(10, 10), face);
    EXPECT_EQ(raised.Pixel(11, 11), red);
    EXPECT_EQ(raised.Pixel(12, 12), red);
    EXPECT_EQ(raised.Pixel(13, 13), face);

    button->SetDown(true);
    // Down, the glyph moves by one pixel and its square covers 12 and 13. Pixel 11 is now its
    // transparent corner and shows the highlight of the down button's ground, as pixel 5 does.
    TSurface down = Shown(button);
    EXPECT_EQ(down.Pixel(0, 0), System(COLOR_BTNSHADOW));
    EXPECT_EQ(down.Pixel(1, 1), System(COLOR_3DDKSHADOW));
    EXPECT_EQ(down.Pixel(5, 5), System(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(down.Pixel(11, 11), System(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(down.Pixel(13, 13), red);

    button->SetFlat(true);
    // AllowAllUp has to come first, or the only down button of the group could not be raised.
    // Group 0 then makes it a push button for the mouse part.
    button->SetAllowAllUp(true);
    button->SetDown(false);
    button->SetGroupIndex(0);
    // Takes the real mouse pointer off the button, since a flat button shows a frame while the
    // pointer is over it.
    MoveTo(form.get(), 300, 200);
    TSurface flat = Shown(button);
    EXPECT_EQ(flat.Pixel(0, 0), face);
    EXPECT_EQ(flat.Pixel(23, 23), face);
    MoveTo(button, 5, 5);
    TSurface hot = Shown(button);
    EXPECT_EQ(hot.Pixel(0, 0), System(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(hot.Pixel(23, 23), System(COLOR_BTNSHADOW));
    // Held down with the mouse: sunken, the glyph a pixel right and down.
    Mouse(MOUSEEVENTF_LEFTDOWN);
    TSurface pressed = Shown(button);
    EXPECT_EQ(pressed.Pixel(0, 0), System(COLOR_BTNSHADOW));
    // The glyph's transparent corner again, but a button that is merely pressed keeps the face
    // colour as its ground.
    EXPECT_EQ(pressed.Pixel(11, 11), face);
    EXPECT_EQ(pressed.Pixel(13, 13), red);
    // Releases the real mouse button, so that it is not still held when the next test runs.
    Mouse(MOUSEEVENTF_LEFTUP);
}

TEST_F(SpeedButtons, ADisabledButtonShowsItsOwnPictureOrAnEmbossedOneAndItsCaptionTwice)
{
    TSpeedButton* embossed = Button(10, 0);
    embossed->SetBounds(10, 10, 24, 24);
    LoadGlyph(embossed, 1);
    TSpeedButton* own = Button(40, 0);
    own->SetBounds(40, 10, 24, 24);
    // With two pictures the second, blue one is drawn for the disabled state, and no embossing
    // takes place.
    LoadGlyph(own, 2);
    TSpeedButton* captioned = Button(70, 0);
    captioned->SetBounds(70, 10, 80, 30);
    captioned->SetCaption(L"Save");
    // A fixed black makes the normal text colour easy to look for, whatever the system's text
    // colour is.
    captioned->Font()->SetColor(clBlack);
    ShowForm();
    for (TControl* control : std::initializer_list<TControl*>{embossed, own, captioned})
        control->SetEnabled(false);

    // The square in the shadow colour over itself in the highlight a pixel right and down.
    TSurface square = Shown(embossed);
    EXPECT_EQ(square.Pixel(11, 11), System(COLOR_BTNSHADOW));
    // Both copies of the square cover this pixel. Shadow here shows that the highlight copy, which
    // spans 12 to 13, is drawn first.
    EXPECT_EQ(square.Pixel(12, 12), System(COLOR_BTNSHADOW));
    EXPECT_EQ(square.Pixel(13, 13), System(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(square.Pixel(10, 10), System(COLOR_BTNFACE));
    EXPECT_EQ(Shown(own).Pixel(11, 11), RGB(0, 0, 255));

    // Collects the pixels of the 80 x 30 button without a border of three, because its frame
    // contains the same highlight and shadow colours that the caption is searched for.
    const auto colours = [&](TControl* control) {
        TSurface shown = Shown(control);
        std::vector<COLORREF> inside;
        for (int y = 3; y < 27; ++y)
            for (int x = 3; x < 77; ++x)
                inside.push_back(shown.Pixel(x, y));
        return inside;
    };
    const auto has = [](const std::vector<COLORREF>& colors, COLORREF color) {
        return std::find(colors.begin(), colors.end(), color) != colors.end();
    };
    const std::vector<COLORREF> disabled = colours(captioned);
    EXPECT_TRUE(has(disabled, System(COLOR_BTNHIGHLIGHT)));
    EXPECT_TRUE(has(disabled, System(COLOR_BTNSHADOW)));
    // No black may remain: the disabled caption is drawn in the two system colours instead of its
    // font colour.
    EXPECT_FALSE(has(disabled, RGB(0, 0, 0)));
    captioned->SetEnabled(true);
    const std::vector<COLORREF> enabled = colours(captioned);
    EXPECT_TRUE(has(enabled, RGB(0, 0, 0)));
    EXPECT_FALSE(has(enabled, System(COLOR_BTNHIGHLIGHT)));
}

TEST(SpeedButtonDescription, AButtonComesWithItsGlyphAndGroupFromTheDescription)
{
    const std::string file = GlyphFile(2);
    std::string data(4, '\0');
    // The glyph data starts with the file's length in four bytes, lowest first. Only the lowest is
    // filled in, so the file must stay below 256 bytes; its pixels take 8 * 4 * 3 = 96.
    data[0] = static_cast<char>(file.size());
    data += file;
    TTestForm form(nullptr);
    // GroupIndex stands before Down, as a button still in group 0 does not stay down when told to.
    LoadText(form, "object Form1: TTestForm\r\n"
                   "  object Open1: TSpeedButton\r\n"
                   "    Left = 8\r\n"
                   "    Top = 4\r\n"
                   "    Width = 60\r\n"
                   "    Height = 25\r\n"
                   "    AllowAllUp = True\r\n"
                   "    GroupIndex = 3\r\n"
                   "    Down = True\r\n"
                   "    Caption = '&Open'\r\n"
                   "    Flat = True\r\n"
                   "    Glyph.Data = {\r\n"
                   "      " + Hex(data) + "}\r\n"
                   "    Layout = blGlyphTop\r\n"
                   "    Margin = 2\r\n"
                   "    NumGlyphs = 2\r\n"
                   "    Spacing = 1\r\n"
                   "    Transparent = True\r\n"
                   "    OnClick = Open1Click\r\n"
                   "  end\r\n"
                   "end\r\n");
    auto* button = dynamic_cast<TSpeedButton*>(form.FindComponent("Open1"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->AllowAllUp());
    EXPECT_EQ(button->GroupIndex(), 3);
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(button->Caption(), L"&Open");
    EXPECT_TRUE(button->Flat());
    EXPECT_EQ(button->Glyph()->Width(), 8);
    EXPECT_EQ(button->Glyph()->Height(), 4);
    // The data comes back with its length prefix, byte for byte as the description gave it.
    EXPECT_EQ(button->Glyph()->Data(), data);
    EXPECT_EQ(button->Layout(), blGlyphTop);
    EXPECT_EQ(button->Margin(), 2);
    EXPECT_EQ(button->NumGlyphs(), 2);
    EXPECT_EQ(button->Spacing(), 1);
    EXPECT_TRUE(button->Transparent());
    // A transparent button must not claim to be opaque, since its parent's ground shows through
    // it.
    EXPECT_EQ(button->ControlStyle() & csOpaque, 0u);
    // Calling the event directly shows that the name in the description was bound to the form's
    // handler, which notes its name in calls.
    button->OnClick(button);
    EXPECT_EQ(form.calls, (std::vector<std::string>{"Open1Click"}));
}
