// The application object: enter and leave notifications from idle-time
// mouse tracking, hints, and the exception display.
#include "TestForm.h"

#include "Application.h"
#include "Edit.h"
#include "GraphicControl.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

#include <commctrl.h>

using namespace platform;

namespace {

// One list shared by all tracked controls, so the order of notifications between different
// controls can be checked. SetUp empties it for each test.
std::vector<std::string> journal;

// Writes the enter and leave notifications it receives to the journal.
template <typename Base>
class TTracked : public Base {
public:
    explicit TTracked(TComponent* owner) : Base(owner) {}

protected:
    // Records the notification first and then hands it on, so the base class still sees it. Name
    // needs this-> because the base depends on the template parameter.
    void WndProc(TMessage& message) override
    {
        if (message.Msg == nfMouseEnter)
            journal.push_back("enter " + this->Name());
        else if (message.Msg == nfMouseLeave)
            journal.push_back("leave " + this->Name());
        Base::WndProc(message);
    }
};

// Takes the dialog character 'o' as its accelerator.
class TAccelerated : public TGraphicControl {
public:
    explicit TAccelerated(TComponent* owner) : TGraphicControl(owner) {}
    // Number of characters accepted, read by the test.
    int taken = 0;

protected:
    void WndProc(TMessage& message) override
    {
        if (message.Msg == nfDialogChar && (message.WParam == 'o' || message.WParam == 'O')) {
            ++taken;
            // A result of 1 reports the character as taken, and the return keeps it from the base
            // class. Other characters go on to the base with the result untouched.
            message.Result = 1;
            return;
        }
        TGraphicControl::WndProc(message);
    }
};

// Lies in the range Windows reserves for private messages of an application, so no system message
// can set off the throw.
constexpr UINT throwMessage = WM_APP + 9;

class TThrowing : public TWinControl {
public:
    explicit TThrowing(TComponent* owner) : TWinControl(owner) {}

protected:
    void WndProc(TMessage& message) override
    {
        if (message.Msg == throwMessage) {
            // Set before the throw so that the test can see whether the result survives the
            // exception.
            message.Result = 5;
            throw rtl::EReadError("ストリームからの読み込みエラー");
        }
        TWinControl::WndProc(message);
    }
};

// What one message box would have shown, as received by the seam.
struct Box {
    std::wstring text, caption;
    UINT flags;
};

class App : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application().Initialize();
        Application().SetTitle(L"Tolvex");
        // Stands in for the real message box, which would block the test until someone closed it.
        // The answer is that of the OK button.
        Application().SetMessageBoxSeam([this](const std::wstring& text, const std::wstring& caption, UINT flags) {
            boxes.push_back({text, caption, flags});
            return IDOK;
        });
        journal.clear();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 400, 300);
    }
    void TearDown() override
    {
        form.reset();
        // The seam captures the fixture, while the application object is used by the next test as
        // well, so it must not stay installed.
        Application().SetMessageBoxSeam(nullptr);
        Application().OnHint = nullptr;
    }
    // Puts the cursor at a point of the form's client area and lets the
    // application notice it.
    void PointAt(int x, int y)
    {
        // SetCursorPos takes screen coordinates. The move by itself notifies nobody: the messages
        // must be processed before a test looks at the journal or the hints.
        POINT p{x, y};
        ClientToScreen(form->WindowHandle(), &p);
        SetCursorPos(p.x, p.y);
        Application().ProcessMessages();
    }

    std::unique_ptr<TForm> form;
    std::vector<Box> boxes;
};

}  // namespace

TEST_F(App, EnterAndLeaveFollowTheCursorBetweenControls)
{
    // The two tracked controls leave a gap between x 100 and 200, and end at y 100, so (150, 150)
    // hits the form, which keeps no journal.
    auto* left = new TTracked<TPanel>(form.get());
    left->SetName("Left");
    left->SetBounds(0, 0, 100, 100);
    left->SetParent(form.get());
    auto* right = new TTracked<TGraphicControl>(form.get());
    right->SetName("Right");
    right->SetBounds(200, 0, 100, 100);
    right->SetParent(form.get());
    form->Show();
    Application().ProcessMessages();

    PointAt(50, 50);
    PointAt(60, 60);  // same control: nothing new
    PointAt(250, 50);
    PointAt(150, 150);  // the form itself
    PointAt(50, 50);
    // The five moves add 1, 0, 2, 1 and 1 entries. Going straight from one control to the other
    // gives the leave before the enter.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Left", "leave Left", "enter Right", "leave Right",
                                                 "enter Left"}));
    EXPECT_EQ(Application().MouseControl(), left);

    // While another control holds the capture, only the holder hears of it.
    journal.clear();
    // The cursor still rests over the left panel here, so without the capture the move would also
    // log "leave Left".
    right->SetMouseCapture(true);
    PointAt(250, 50);
    right->SetMouseCapture(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Right"}));
}

TEST_F(App, HintOfTheControlUnderTheCursorReachesTheHintEvent)
{
    // The edit gets no setting of its own, so its hint depends on taking this one over from the
    // form.
    form->SetShowHint(true);
    auto* edit = new TEdit(form.get());
    edit->SetBounds(0, 0, 100, 30);
    // The part before the bar goes to the tooltip, the part after it to the hint event.
    edit->SetHint(L"short|ヒント");
    edit->SetParent(form.get());
    auto* plain = new TPanel(form.get());
    plain->SetBounds(200, 0, 100, 30);
    plain->SetParent(form.get());
    std::vector<std::wstring> hints;
    Application().OnHint = [&](TObject*) { hints.push_back(Application().Hint()); };
    form->Show();

    PointAt(10, 10);
    // The tooltip holds the short part of the hint, over the control.
    HWND tooltip = Application().HintWindow();
    ASSERT_NE(tooltip, nullptr);
    ASSERT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    // The size without the last, reserved member, which older versions of the common controls do
    // not accept. The tooltip copies the text into the buffer set next.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.lpszText = text;
    SendMessageW(tooltip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"short");
    EXPECT_EQ(tool.hwnd, edit->WindowHandle());

    PointAt(210, 10);
    // Moving on to a control without a hint raises the event once more with an empty text, so that
    // a displayed hint can be cleared.
    EXPECT_EQ(hints, (std::vector<std::wstring>{L"ヒント", L""}));
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 0);
    EXPECT_TRUE(edit->ShowHint());  // taken from the form
}

TEST_F(App, ExceptionInAHandlerReachesTheApplicationsHandler)
{
    auto* throwing = new TThrowing(form.get());
    throwing->SetParent(form.get());
    // SendMessageW returns after the window procedure has run, so the box is already recorded when
    // the checks start.
    const LRESULT result = SendMessageW(throwing->Handle(), throwMessage, 0, 0);
    // The window procedure returned; the process goes on.
    EXPECT_EQ(result, 5);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"ストリームからの読み込みエラー");
    EXPECT_EQ(boxes[0].caption, L"Tolvex");
    EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_TRUE(IsWindow(throwing->WindowHandle()));

    // A posted message fails the same way inside the message loop.
    PostMessageW(throwing->WindowHandle(), throwMessage, 0, 0);
    // The posted message is dispatched here, and the exception must not escape from this call.
    Application().ProcessMessages();
    EXPECT_EQ(boxes.size(), 2u);

    // An installed exception event replaces the box.
    std::string seen;
    // The error arrives as an exception_ptr, so it is thrown again to get at its type and text.
    Application().OnException = [&](TObject* sender, const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const rtl::EReadError& e) {
            seen = std::string(e.what()) + (sender == throwing ? " from the control" : "");
        }
    };
    SendMessageW(throwing->Handle(), throwMessage, 0, 0);
    // The handler refers to locals of this test and TearDown does not remove it, so it has to go
    // here.
    Application().OnException = nullptr;
    EXPECT_EQ(seen, "ストリームからの読み込みエラー from the control");
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(App, MenuShortcutsAndCommandsClickTheirItems)
{
    testing_forms::TTestForm testForm(nullptr);
    // The shortcut 16463 is 16384 for Ctrl plus 79, the code of 'O'. The menu text below shows it
    // after a tab as Ctrl+O.
    testing_forms::LoadText(testForm,
                            "object Form1: TTestForm\r\n"
                            "  Menu = MainMenu1\r\n"
                            "  object MainMenu1: TMainMenu\r\n"
                            "    object File1: TMenuItem\r\n"
                            "      Caption = 'File(&F)'\r\n"
                            "      object Open1: TMenuItem\r\n"
                            "        Caption = 'Open(&O)'\r\n"
                            "        ShortCut = 16463\r\n"
                            "        OnClick = Open1Click\r\n"
                            "      end\r\n"
                            "    end\r\n"
                            "  end\r\n"
                            "end\r\n");
    HWND window = testForm.Handle();
    HMENU bar = GetMenu(window);
    ASSERT_NE(bar, nullptr);
    wchar_t text[64];
    GetMenuStringW(bar, 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"File(&F)");
    HMENU file = GetSubMenu(bar, 0);
    GetMenuStringW(file, 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Open(&O)\tCtrl+O");

    // The menu command of the item, as the system sends it.
    SendMessageW(window, WM_COMMAND, GetMenuItemID(file, 0), 0);
    // Ctrl+O typed into the form.
    testForm.Show();
    SetForegroundWindow(window);
    // A posted key message does not change the key state, so Ctrl is marked as held by hand: 0x80
    // is the bit for a pressed key. The present state is read first to leave the other keys as
    // they are.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    PostMessageW(window, WM_KEYDOWN, 'O', 0);
    Application().ProcessMessages();
    // Ctrl is released again, or later tests on this thread would still find it held.
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    // One click from the menu command and one from the shortcut.
    EXPECT_EQ(testForm.calls, (std::vector<std::string>{"Open1Click", "Open1Click"}));
}

TEST_F(App, AltCharactersAreOfferedToTheControlsAsDialogCharacters)
{
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    auto* accelerated = new TAccelerated(form.get());
    accelerated->SetParent(panel);
    form->Show();
    // Bit 29 of the last parameter says that Alt is held. The accelerated control sits inside the
    // panel, so the character has to travel down two levels from the form.
    PostMessageW(form->WindowHandle(), WM_SYSCHAR, 'o', 1 << 29);
    PostMessageW(form->WindowHandle(), WM_SYSCHAR, 'x', 1 << 29);
    Application().ProcessMessages();
    // The 'x' is offered too, but not taken.
    EXPECT_EQ(accelerated->taken, 1);
}
