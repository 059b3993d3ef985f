// Windows created on demand and re-created with their state, message
// dispatch, windowless controls and alignment, on real windows.
#include "TestForm.h"

#include "Application.h"
#include "Edit.h"
#include "GraphicControl.h"
#include "StatusBar.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

#include <array>
#include <commctrl.h>
#include <windowsx.h>

using namespace platform;

namespace {

// Numbers from WM_APP up to 0xBFFF are left to applications, so no system message can be taken for
// this one.
constexpr UINT probeMessage = WM_APP + 7;

// A windowed control whose handler answers one message of its own and
// records the notifications it receives.
class TProbeControl : public TWinControl {
public:
    explicit TProbeControl(TComponent* owner) : TWinControl(owner) {}
    std::vector<UINT> notifications;

protected:
    // The two cases that return keep their message from the base class. The recorded notifications
    // that break, like those not listed, still go on to TWinControl, so recording them does not
    // take away their usual effect.
    void WndProc(TMessage& message) override
    {
        switch (message.Msg) {
        case probeMessage:
            message.Result = static_cast<LRESULT>(message.WParam + message.LParam);
            return;
        case nfReflectedNotify:
            notifications.push_back(message.Msg);
            // The header's code becomes the result, so the sender of WM_NOTIFY can tell that the
            // answer came from this control. The pointer is good only while the sender waits, so
            // the header itself is not kept.
            message.Result = static_cast<LRESULT>(reinterpret_cast<NMHDR*>(message.LParam)->code);
            return;
        case nfSysColorChange:
        case nfTextChanged:
        case nfFontChanged:
        case nfEnabledChanged:
        case nfColorChanged:
            notifications.push_back(message.Msg);
            break;
        default:
            break;
        }
        TWinControl::WndProc(message);
    }
};

// A windowless control that records the mouse input its parent feeds it.
class TMouseProbe : public TGraphicControl {
public:
    explicit TMouseProbe(TComponent* owner) : TGraphicControl(owner) {}
    std::vector<std::string> events;
    int paints = 0;

protected:
    // These overrides only record and do not call the base class, so the capture and the click
    // that the test sees cannot depend on the base versions of the three mouse methods.
    void MouseDown(TMouseButton, TShiftState, int x, int y) override { Record("down", x, y); }
    void MouseMove(TShiftState, int x, int y) override { Record("move", x, y); }
    void MouseUp(TMouseButton, TShiftState, int x, int y) override { Record("up", x, y); }
    void Click() override { events.push_back("click"); }
    void Paint(TCanvas& canvas) override
    {
        ++paints;
        RECT r = ClientRect();
        canvas.Brush().SetColor(clRed);
        canvas.FillRect(r);
    }

private:
    void Record(const char* what, int x, int y)
    {
        events.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

// A windowed control that holds GDI objects while it has a window and
// counts how often it was told that its window goes.
class TResourceHolder : public TWinControl {
public:
    // The counter belongs to the caller and must outlive the control, since it is read after the
    // control has been deleted.
    TResourceHolder(TComponent* owner, int& destroyings) : TWinControl(owner), destroyings_(destroyings) {}
    HBITMAP Bitmap() const { return bitmap_.Get(); }
    HBRUSH Brush() const { return brush_.Get(); }

protected:
    void WindowCreated() override
    {
        TWinControl::WindowCreated();
        const TClientDC screen(nullptr);
        bitmap_.Reset(CreateCompatibleBitmap(screen.Get(), 16, 16));
        brush_.Reset(CreateSolidBrush(RGB(1, 2, 3)));
    }
    // Counts first, then lets the objects go before the base class has its turn. The count rises
    // on each call, so a path that announced the end of one window twice would show in the test's
    // totals.
    void WindowDestroying() override
    {
        ++destroyings_;
        // The notice has to come while the window still exists; this is checked on every path by
        // which the test ends one.
        EXPECT_TRUE(IsWindow(WindowHandle()));
        bitmap_.Reset();
        brush_.Reset();
        TWinControl::WindowDestroying();
    }

private:
    int& destroyings_;
    TGdiObject<HBITMAP> bitmap_;
    TBrushHandle brush_;
};

// Fails the creation of its window, or asks for a class that cannot be.
class TFailingWindow : public TWinControl {
public:
    // The base class name is kept as a bare pointer, so the string must outlive the control; the
    // test passes literals. The window class name is an own copy.
    TFailingWindow(TComponent* owner, const wchar_t* baseClass, std::wstring windowClass)
        : TWinControl(owner), baseClass_(baseClass), windowClass_(std::move(windowClass))
    {
    }

protected:
    // The base class fills the parameters first; the two names set afterwards replace its choice
    // and leave the rest as it was.
    void CreateParams(TCreateParams& params) override
    {
        TWinControl::CreateParams(params);
        params.baseClass = baseClass_;
        params.windowClass = windowClass_;
    }
    void WndProc(TMessage& message) override
    {
        // Reached only when the class could be registered, as WM_NCCREATE is sent from within
        // CreateWindowExW, which then returns null. Result is not written here, so this counts on
        // it being 0 on entry.
        if (message.Msg == WM_NCCREATE)
            return;  // a result of 0 refuses the window
        TWinControl::WndProc(message);
    }

private:
    const wchar_t* baseClass_;
    std::wstring windowClass_;
};

// Packs a point as mouse messages carry it, x in the low word and y in the high one: (55, 45)
// becomes 45 * 65536 + 55 = 2949175.
LPARAM Point(int x, int y) { return MAKELPARAM(x, y); }

// RECT has no comparison of its own; as an array its edges compare in one expectation, and a
// failure prints all four.
std::array<long, 4> Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Gives each test a fresh form, not yet shown and without a window. The controls made with new in
// the tests get this form as their owner and are freed with it, so the tests delete only what they
// want gone earlier.
class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application().Initialize();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 400, 300);
    }
    std::unique_ptr<TForm> form;
};

}  // namespace

TEST_F(Windows, WindowIsCreatedOnDemandWithTheParentsFirst)
{
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    auto* edit = new TEdit(form.get());
    edit->SetParent(panel);
    edit->SetBounds(5, 6, 100, 24);
    edit->SetText(L"before");
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_FALSE(edit->HandleAllocated());

    // Asking the innermost control for its handle has to make the form's window, then the panel's,
    // then its own, because a child window needs its parent's handle when it is created.
    HWND window = edit->Handle();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(form->HandleAllocated());
    EXPECT_TRUE(panel->HandleAllocated());
    EXPECT_EQ(GetParent(window), panel->WindowHandle());
    EXPECT_EQ(GetParent(panel->WindowHandle()), form->WindowHandle());
    EXPECT_EQ(TWinControl::FindControl(window), edit);
    wchar_t text[32];
    GetWindowTextW(window, text, 32);
    EXPECT_STREQ(text, L"before");
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), edit->Font()->Handle());
    // A new height needs another font object, so the window must be handed the new handle;
    // otherwise WM_GETFONT would still give the old one.
    edit->Font()->SetHeight(-25);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), edit->Font()->Handle());
    RECT r;
    GetWindowRect(window, &r);
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points turns both
    // corners into the panel's client coordinates, where the bounds 5, 6 were set.
    MapWindowPoints(HWND_DESKTOP, panel->WindowHandle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right - r.left, 100);

    // Controls added to a parent with a window get theirs at once.
    auto* late = new TEdit(form.get());
    late->SetParent(panel);
    EXPECT_TRUE(late->HandleAllocated());
}

TEST_F(Windows, RecreatedWindowKeepsTheControlsState)
{
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(10, 20, 150, 24);
    HWND first = edit->Handle();
    // Typed by the user: only the window knows it.
    SetWindowTextW(first, L"typed");
    edit->SetEnabled(false);
    edit->SetVisible(false);

    // The typed text must be read from the old window before that is destroyed, while the disabled
    // and hidden states have to be applied to the new one.
    edit->RecreateWnd();
    HWND second = edit->WindowHandle();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(TWinControl::FindControl(second), edit);
    EXPECT_EQ(edit->Text(), L"typed");
    EXPECT_FALSE(IsWindowEnabled(second));
    // Reads the window's own style bit: IsWindowVisible would be false here in any case, since the
    // form has not been shown.
    EXPECT_FALSE(GetWindowLongPtrW(second, GWL_STYLE) & WS_VISIBLE);
    RECT r;
    GetWindowRect(second, &r);
    EXPECT_EQ(r.right - r.left, 150);

    // Destroyed without re-creation, the next use makes a window again.
    edit->DestroyHandle();
    EXPECT_FALSE(edit->HandleAllocated());
    EXPECT_EQ(edit->Text(), L"typed");
    EXPECT_TRUE(IsWindow(edit->Handle()));
}

TEST_F(Windows, ARecreatedWindowKeepsItsPlaceInTheTabOrderAndTheFocus)
{
    std::vector<TEdit*> edits;
    for (int i = 0; i < 3; ++i) {
        edits.push_back(new TEdit(form.get()));
        edits.back()->SetParent(form.get());
        edits.back()->SetBounds(10, 10 + 30 * i, 150, 24);
    }
    // Only a visible window can take the focus, so the form is shown before SetFocus.
    form->Show();
    edits[1]->SetFocus();
    edits[1]->RecreateWnd();
    EXPECT_TRUE(edits[1]->Focused());
    std::vector<HWND> order;
    // Walks the children from the top of the Z order down, which is also the order the Tab key
    // follows. A re-created window left at either end would not come out between its two
    // neighbours.
    for (HWND child = GetWindow(form->Handle(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        order.push_back(child);
    EXPECT_EQ(order, (std::vector<HWND>{edits[0]->WindowHandle(), edits[1]->WindowHandle(), edits[2]->WindowHandle()}));
}

TEST_F(Windows, MessagesReachTheHandlerByNumberThroughWindowAndPerform)
{
    auto* probe = new TProbeControl(form.get());
    probe->SetParent(form.get());
    // The same handler is reached by two ways, through the window with SendMessageW and directly
    // with Perform; 40 + 2 = 42 shows that both parameters and the result pass through.
    EXPECT_EQ(SendMessageW(probe->Handle(), probeMessage, 40, 2), 42);
    EXPECT_EQ(probe->Perform(probeMessage, 1, 2), 3);

    probe->notifications.clear();  // the font taken from the parent
    probe->SetCaption(L"x");
    probe->SetEnabled(false);
    probe->Font()->SetHeight(-30);
    probe->SetColor(clRed);
    // The whole list is compared, so each setter must notify exactly once and in the order of the
    // calls.
    EXPECT_EQ(probe->notifications,
              (std::vector<UINT>{nfTextChanged, nfEnabledChanged, nfFontChanged, nfColorChanged}));
    EXPECT_FALSE(IsWindowEnabled(probe->WindowHandle()));

    // A notification to the parent is handed to the child it comes from;
    // a change of the system colours reaches every control of the form.
    probe->notifications.clear();
    // The fields are the sending window, its id and the code. The form finds the child by the
    // window, not by the id, which is 0 here.
    NMHDR header{probe->WindowHandle(), 0, 1234};
    EXPECT_EQ(SendMessageW(form->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)), 1234);
    // The system sends this message to top-level windows only, so the form has to pass it on for a
    // child to hear of it.
    SendMessageW(form->WindowHandle(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(probe->notifications, (std::vector<UINT>{nfReflectedNotify, nfSysColorChange}));
}

TEST_F(Windows, ParentFontColorAndShowHintFollowTheParentUntilSetOwnValues)
{
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    auto* child = new TProbeControl(form.get());
    child->SetParentColor(true);
    child->SetParent(panel);
    panel->Font()->SetName(L"Courier New");
    panel->SetColor(clYellow);
    EXPECT_EQ(child->Font()->Name(), L"Courier New");
    EXPECT_EQ(child->Color(), clYellow);
    // Changing one property makes the whole font the control's own: ParentFont goes off, and the
    // panel's later change to Arial does not reach the child, though only the height was set.
    child->Font()->SetHeight(-20);
    EXPECT_FALSE(child->ParentFont());
    panel->Font()->SetName(L"Arial");
    EXPECT_EQ(child->Font()->Name(), L"Courier New");

    form->SetShowHint(true);
    EXPECT_TRUE(panel->ShowHint());
    EXPECT_TRUE(child->ShowHint());
    child->SetShowHint(false);
    form->SetShowHint(true);
    EXPECT_FALSE(child->ShowHint());
}

TEST_F(Windows, WindowlessControlGetsItsParentsMouseInputWithCapture)
{
    auto* probe = new TMouseProbe(form.get());
    probe->SetParent(form.get());
    // The control covers x from 50 to 109 and y from 40 to 69 of the form. What it records is the
    // form's point less (50, 40), so the move to (55, 45) arrives as 5,5.
    probe->SetBounds(50, 40, 60, 30);
    HWND window = form->Handle();

    SendMessageW(window, WM_MOUSEMOVE, 0, Point(10, 10));  // outside: nothing
    SendMessageW(window, WM_MOUSEMOVE, 0, Point(55, 45));
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, Point(60, 50));
    EXPECT_TRUE(probe->MouseCapture());
    // A windowless control has no handle to capture with, so the system's capture is held by the
    // form's window, which passes the input on.
    EXPECT_EQ(GetCapture(), window);
    // Captured: moves outside the control still reach it, in its coordinates.
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, Point(200, 100));
    // (70, 60) is 20,20 in the control and so inside its 60 by 30: the release is followed by a
    // click. The later release at (300, 200) is 250,160 and outside, so none follows.
    SendMessageW(window, WM_LBUTTONUP, 0, Point(70, 60));
    EXPECT_FALSE(probe->MouseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    // A release outside is no click.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, Point(60, 50));
    SendMessageW(window, WM_LBUTTONUP, 0, Point(300, 200));
    EXPECT_EQ(probe->events, (std::vector<std::string>{"move 5,5", "down 10,10", "move 150,60", "up 20,20", "click",
                                                       "down 10,10", "up 250,160"}));

    // Painted by the parent, at its place.
    form->Show();
    probe->Repaint();
    EXPECT_GT(probe->paints, 0);
    HDC dc = GetDC(window);
    // The first pixel lies 5 inside the control's left edge, the second 5 outside it, so the fill
    // must be both moved to the control's place and kept within it.
    EXPECT_EQ(GetPixel(dc, 55, 45), RGB(255, 0, 0));
    EXPECT_NE(GetPixel(dc, 45, 45), RGB(255, 0, 0));
    ReleaseDC(window, dc);
}

TEST_F(Windows, AlignmentFillsTheClientAreaAndFollowsResizes)
{
    auto* top1 = new TPanel(form.get());
    top1->SetBounds(0, 0, 10, 30);
    top1->SetAlign(alTop);
    top1->SetParent(form.get());
    auto* top2 = new TPanel(form.get());
    // The top of 50 only puts this panel after top1; alignment moves it up to 30, directly below,
    // and keeps its height of 20.
    top2->SetBounds(0, 50, 10, 20);
    top2->SetAlign(alTop);
    top2->SetParent(form.get());
    auto* client = new TPanel(form.get());
    client->SetAlign(alClient);
    client->SetParent(form.get());
    auto* bottom = new TStatusBar(form.get());
    bottom->SetParent(form.get());
    form->Show();

    // Reads the client area anew on each call, so the same expectations hold for every size. With
    // a client height of 400 the status bar takes 381 to 400 and the client panel 50 to 381.
    const auto check = [&] {
        const RECT c = form->ClientRect();
        EXPECT_EQ(Edges(top1->BoundsRect()), (std::array<long, 4>{0, 0, c.right, 30}));
        EXPECT_EQ(Edges(top2->BoundsRect()), (std::array<long, 4>{0, 30, c.right, 50}));
        EXPECT_EQ(Edges(bottom->BoundsRect()), (std::array<long, 4>{0, c.bottom - 19, c.right, c.bottom}));
        EXPECT_EQ(Edges(client->BoundsRect()), (std::array<long, 4>{0, 50, c.right, c.bottom - 19}));
        RECT w;
        // The bounds kept by the library could be right while the window lags behind, so the real
        // window is measured too.
        GetWindowRect(client->WindowHandle(), &w);
        EXPECT_EQ(w.bottom - w.top, c.bottom - 19 - 50);
    };
    check();
    // Resized as the user would: through the window.
    SetWindowPos(form->WindowHandle(), nullptr, 0, 0, 600, 500, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(form->Width(), 600);
    check();
    // A hidden control gives up its space: the client panel moves up by the 20 of top2, from 50 to
    // 30.
    top2->SetVisible(false);
    EXPECT_EQ(client->Top(), 30);
}

TEST_F(Windows, AStatusBarsLastPanelsKeepTheirWidthsAtTheRightAsTheBarResizes)
{
    auto* bar = new TStatusBar(form.get());
    bar->SetParent(form.get());
    // The width of 0 marks the panel that takes what the others leave; the last two keep 100 and
    // 150.
    bar->SetPanelWidths({0, 100, 150});
    bar->SetPanelText(0, L"ヒント");
    bar->SetPanelText(2, L"Ln 1, Col 1");
    form->Show();
    const auto check = [&] {
        int edges[3] = {};
        // SB_GETPARTS returns the number of parts and fills in their right edges. With a client
        // width of 600 these are 350 and 450, and -1 stands for a last part that reaches the end
        // of the bar. A failed ASSERT leaves only this lambda, not the test.
        ASSERT_EQ(SendMessageW(bar->WindowHandle(), SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges)), 3);
        const int width = bar->ClientWidth();
        EXPECT_EQ(edges[0], width - 250);
        EXPECT_EQ(edges[1], width - 150);
        EXPECT_EQ(edges[2], -1);
        wchar_t text[32] = {};
        SendMessageW(bar->WindowHandle(), SB_GETTEXTW, 2, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, L"Ln 1, Col 1");
        SendMessageW(bar->WindowHandle(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, L"ヒント");
    };
    check();
    SetWindowPos(form->WindowHandle(), nullptr, 0, 0, 700, 300, SWP_NOMOVE | SWP_NOZORDER);
    check();
    // A new window takes the panels and their texts.
    bar->SetSizeGrip(false);
    check();
}

TEST_F(Windows, AControlHearsOnceOnEveryPathThatItsWindowGoesAndReleasesItsObjects)
{
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    int destroyings = 0;
    auto* holder = new TResourceHolder(form.get(), destroyings);
    holder->SetParent(panel);
    std::vector<HGDIOBJ> held;
    // Creates the window when there is none, and notes what it holds.
    const auto hold = [&] {
        // Handle makes a window only where there is none; after a re-creation it just lets the new
        // objects be noted. The raw handles are kept so that they can be asked about once the
        // holder has released them.
        holder->Handle();
        held = {holder->Bitmap(), holder->Brush()};
        EXPECT_EQ(GetObjectType(held[0]), static_cast<DWORD>(OBJ_BITMAP));
        EXPECT_EQ(GetObjectType(held[1]), static_cast<DWORD>(OBJ_BRUSH));
    };
    // The count is the total over all paths so far, so one notice too many or too few shows at
    // once. GetObjectType gives 0 for a handle that no longer names an object.
    const auto expectReleased = [&](int count) {
        EXPECT_EQ(destroyings, count);
        for (HGDIOBJ object : held)
            EXPECT_EQ(GetObjectType(object), 0u);
    };

    hold();
    holder->DestroyHandle();
    expectReleased(1);
    hold();
    holder->RecreateWnd();
    expectReleased(2);
    hold();
    // Here and in the next step the window goes because its parent's does; nobody asks the holder
    // itself.
    panel->RecreateWnd();
    expectReleased(3);
    hold();
    panel->DestroyHandle();
    expectReleased(4);
    // Destroyed from outside the library.
    hold();
    DestroyWindow(holder->WindowHandle());
    EXPECT_FALSE(holder->HandleAllocated());
    expectReleased(5);
    // Freed: the class's own step still runs, once.
    hold();
    // Once the TWinControl destructor runs, a virtual call no longer reaches TResourceHolder and
    // its members are gone, so the window has to be given up before that point.
    delete holder;
    expectReleased(6);
    // Freed with the form that owns it.
    holder = new TResourceHolder(form.get(), destroyings);
    holder->SetParent(form.get());
    hold();
    // The form is freed here and not left to the fixture, which outlives this function: the holder
    // would then count into a local variable that no longer exists.
    form.reset();
    expectReleased(7);
}

TEST_F(Windows, AWindowThatCannotBeMadeFailsWithTheSystemsReason)
{
    struct Case {
        const wchar_t* baseClass;
        std::wstring windowClass;
        std::string message;
    };
    // Each case gets one step further than the one before: looking up the base class, registering
    // the window class, creating the window. The message names the call that failed and the class
    // it was for.
    const Case cases[] = {
        {L"NoSuchSystemClass", L"Tolvex.Test.Unknown", "GetClassInfoExW NoSuchSystemClass: "},
        {nullptr, L"Tolvex.Test.Taken", "RegisterClassExW Tolvex.Test.Taken: "},
        {nullptr, L"Tolvex.Test.Refusing", "CreateWindowExW Tolvex.Test.Refusing: "},
    };
    // A class of that name registered outside the library.
    WNDCLASSEXW taken{};
    taken.cbSize = sizeof taken;
    taken.lpfnWndProc = DefWindowProcW;
    // Window classes are kept per module, so the name collides only if it is registered for the
    // same one.
    taken.hInstance = GetModuleHandleW(nullptr);
    taken.lpszClassName = L"Tolvex.Test.Taken";
    ASSERT_NE(RegisterClassExW(&taken), 0);
    form->Handle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto* failing = new TFailingWindow(form.get(), c.baseClass, c.windowClass);
        try {
            // The form has its window: the child's is made at once.
            failing->SetParent(form.get());
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.substr(0, c.message.size()), c.message);
            // The system's text depends on its language, so only its presence after the prefix is
            // checked.
            EXPECT_GT(text.size(), c.message.size()) << text;
        }
        // A failed creation must leave the control without a handle and still fit to be deleted,
        // and the form's window untouched for the next case.
        EXPECT_FALSE(failing->HandleAllocated());
        delete failing;
    }
    EXPECT_TRUE(IsWindow(form->WindowHandle()));
}
