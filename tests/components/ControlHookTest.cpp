// The control hook on real windows: messages pass through unchanged, the
// hook follows its window through re-creation and lets go cleanly.
#include "CTLHOOK/ControlHook.h"

#include "Application.h"
#include "Edit.h"
#include "Form.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
using components::TControlHook;

namespace {

// Lies in the range Windows leaves to applications, so it does not clash with a system message.
constexpr UINT sumMessage = WM_APP + 1;

// Answers sumMessage with the sum of its parameters.
class TAdder : public TWinControl {
public:
    explicit TAdder(TComponent* owner) : TWinControl(owner) {}

protected:
    void WndProc(TMessage& message) override
    {
        if (message.Msg == sumMessage) {
            // The sum shows that both parameters arrived intact and that the result travelled back
            // to the sender.
            message.Result = static_cast<LRESULT>(message.WParam + message.LParam);
            return;
        }
        TWinControl::WndProc(message);
    }
};

// Records the messages it sees, then passes them on.
class TRecordingHook : public TControlHook {
public:
    TRecordingHook(TComponent* owner, std::vector<std::string>& journal, std::string name)
        : TControlHook(owner), journal_(journal), name_(std::move(name))
    {
    }
    // Kept per hook and for all messages, whereas the journal is shared between hooks and notes
    // just sumMessage, which gives the order in which they were called.
    std::vector<UINT> seen;

protected:
    void HookMessage(TMessage& message) override
    {
        seen.push_back(message.Msg);
        // Noted before passing on, so with several hooks the outermost comes first in the journal.
        if (message.Msg == sumMessage)
            journal_.push_back(name_);
        // Passes the message to the procedure that was there before the hook. Without this call
        // the control would not get it, and the sums expected below would not come back.
        TControlHook::HookMessage(message);
    }

private:
    // Refers to the fixture's journal, which must outlive the hook.
    std::vector<std::string>& journal_;
    std::string name_;
};

bool Saw(const std::vector<UINT>& seen, UINT msg) { return std::find(seen.begin(), seen.end(), msg) != seen.end(); }

// The value serves for comparison alone: equal before and after means the hook has put back what
// it found.
WNDPROC ProcOf(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)); }

// Gives each test a form that owns an edit and an adder, and collects the hooks' journal and the
// texts of message boxes. The controls and hooks are raw pointers because their owners free them;
// a test may delete one earlier, but must not use it afterwards.
class ControlHook : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application().Initialize();
        Application().SetTitle(L"Tolvex");
        // Stands in for the real message box, which would wait for a user, and keeps the text for
        // the tests to compare.
        Application().SetMessageBoxSeam([this](const std::wstring& text, const std::wstring&, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(50, 50, 300, 200);
        edit = new TEdit(form.get());
        edit->SetParent(form.get());
        adder = new TAdder(form.get());
        adder->SetParent(form.get());
        adder->SetBounds(0, 40, 50, 20);
    }
    void TearDown() override
    {
        // Destroying the form may leave requests posted by hooks, so the queue is emptied while
        // the seam is still set. The seam goes last, and it must go, since it captures this
        // fixture.
        form.reset();
        Application().ProcessMessages();
        Application().SetMessageBoxSeam(nullptr);
    }
    TRecordingHook* NewHook(TComponent* owner, const std::string& name = "hook")
    {
        return new TRecordingHook(owner, journal, name);
    }

    std::unique_ptr<TForm> form;
    TEdit* edit = nullptr;
    TAdder* adder = nullptr;
    std::vector<std::string> journal;
    std::vector<std::wstring> boxes;
};

}  // namespace

TEST_F(ControlHook, MessagesReachThePreviousProcedureUnchangedWithTheirResults)
{
    HWND window = edit->Handle();
    const WNDPROC original = ProcOf(window);
    auto* hook = NewHook(form.get());
    hook->SetControl(edit);
    EXPECT_EQ(hook->HookedWindow(), window);
    EXPECT_NE(ProcOf(window), original);

    // A text outside the ANSI code page survives the trip through the hook.
    const std::wstring text = L"naïve ☃ 日本語 \U0001F600";
    EXPECT_TRUE(SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())));
    EXPECT_EQ(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0), static_cast<LRESULT>(text.size()));
    wchar_t buffer[64] = {};
    EXPECT_EQ(SendMessageW(window, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buffer)), static_cast<LRESULT>(text.size()));
    EXPECT_EQ(std::wstring(buffer), text);
    EXPECT_TRUE(Saw(hook->seen, WM_SETTEXT));
    EXPECT_TRUE(Saw(hook->seen, WM_GETTEXT));

    // Moving to another control first releases the old window, whose procedure is the original
    // again.
    hook->SetControl(adder);
    EXPECT_EQ(ProcOf(window), original);
    EXPECT_EQ(SendMessageW(adder->Handle(), sumMessage, 40, 2), 42);
    EXPECT_EQ(journal, (std::vector<std::string>{"hook"}));
}

TEST_F(ControlHook, FormTargetHooksTheFormOfTheOwnerChain)
{
    auto* hook = NewHook(form.get());
    hook->SetControl(edit);
    // Changing the target moves an active hook at once, from the edit's window to the form's.
    hook->SetTarget(components::htForm);
    EXPECT_EQ(hook->HookedWindow(), form->WindowHandle());
    // The adder was not hooked, so its procedure serves as the reference for an unhooked control.
    EXPECT_EQ(ProcOf(edit->WindowHandle()), ProcOf(adder->Handle()));  // the edit is left alone
    SendMessageW(form->WindowHandle(), sumMessage, 0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"hook"}));

    // Without a control the hook's own owner chain is followed.
    hook->SetControl(nullptr);
    EXPECT_EQ(hook->HookedWindow(), form->WindowHandle());

    // No form anywhere on the chain.
    TComponent container(nullptr);
    auto* lonely = NewHook(&container);
    // Caught by hand rather than with EXPECT_THROW, so that the message text can be compared too.
    try {
        lonely->SetTarget(components::htForm);
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "フック先を特定できません。");
    }
    EXPECT_EQ(lonely->HookedWindow(), nullptr);
    // With htControl and no control there is nothing to hook and no error.
    lonely->SetTarget(components::htControl);
    lonely->SetControl(nullptr);
    EXPECT_EQ(lonely->HookedWindow(), nullptr);
}

TEST_F(ControlHook, RecreatedWindowIsHookedAgainOnceThePostedRequestIsHandled)
{
    auto* hook = NewHook(form.get());
    hook->SetControl(adder);
    const HWND first = adder->Handle();
    adder->RecreateWnd();
    const HWND second = adder->WindowHandle();
    ASSERT_NE(second, first);
    // The hook lets go when the old window is destroyed. Hooking the new one waits for a posted
    // message, so until the queue runs the hook has no window.
    EXPECT_EQ(hook->HookedWindow(), nullptr);
    // Before the request is handled the new window's messages bypass the hook.
    EXPECT_EQ(SendMessageW(second, sumMessage, 1, 1), 2);
    EXPECT_TRUE(journal.empty());

    Application().ProcessMessages();
    EXPECT_EQ(hook->HookedWindow(), second);
    EXPECT_EQ(SendMessageW(second, sumMessage, 2, 2), 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"hook"}));
}

TEST_F(ControlHook, DestroyingTheHookOrTheControlRestoresAndForgets)
{
    HWND window = adder->Handle();
    const WNDPROC original = ProcOf(window);
    auto* hook = NewHook(form.get());
    hook->SetControl(adder);
    delete hook;
    EXPECT_EQ(ProcOf(window), original);
    EXPECT_EQ(SendMessageW(window, sumMessage, 3, 4), 7);

    auto* survivor = NewHook(form.get());
    survivor->SetControl(adder);
    // Deletes the control while it is hooked. The hook must drop its pointer, or the request
    // handled below would reach a destroyed object.
    delete adder;
    EXPECT_EQ(survivor->Control(), nullptr);
    EXPECT_EQ(survivor->HookedWindow(), nullptr);
    Application().ProcessMessages();  // the posted request finds no target
    EXPECT_EQ(survivor->HookedWindow(), nullptr);
    // A missing control is no error with the control as target, so nothing is reported.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ControlHook, TwoHooksOnOneWindowChain)
{
    HWND window = adder->Handle();
    const WNDPROC original = ProcOf(window);
    auto* first = NewHook(form.get(), "first");
    auto* second = NewHook(form.get(), "second");
    first->SetControl(adder);
    const WNDPROC firstProc = ProcOf(window);
    second->SetControl(adder);
    // The second hook sits on top of the first and passes messages down to it, hence the order
    // second, first in the journal.
    EXPECT_NE(ProcOf(window), firstProc);
    EXPECT_EQ(SendMessageW(window, sumMessage, 5, 5), 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "first"}));

    journal.clear();
    // The hooks are taken off in reverse order, each putting back the procedure it found: first
    // the other hook's, then the original.
    second->SetControl(nullptr);
    EXPECT_EQ(ProcOf(window), firstProc);
    EXPECT_EQ(SendMessageW(window, sumMessage, 5, 6), 11);
    first->SetControl(nullptr);
    EXPECT_EQ(ProcOf(window), original);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
}

TEST_F(ControlHook, DesignModeNeverHooks)
{
    HWND window = adder->Handle();
    const WNDPROC original = ProcOf(window);
    // Set before the hook is created, which then reports the design state of its owner.
    form->SetDesigning(true);
    auto* hook = NewHook(form.get());
    EXPECT_TRUE(hook->IsDesigning());
    // Setting the control, setting the target and finishing loading could each start hooking, as
    // could the window's re-creation below; none may do so in design mode.
    hook->SetControl(adder);
    hook->SetTarget(components::htForm);
    hook->Loaded();
    EXPECT_EQ(hook->HookedWindow(), nullptr);
    EXPECT_EQ(ProcOf(window), original);
    adder->RecreateWnd();
    Application().ProcessMessages();
    EXPECT_EQ(hook->HookedWindow(), nullptr);
    form->SetDesigning(false);
}

TEST_F(ControlHook, FailedReattachIsReportedThroughTheApplication)
{
    // Hooks the form found through the control; the hook's own chain has none.
    TComponent container(nullptr);
    auto* hook = NewHook(&container);
    // The control comes first, because it alone leads to a form; setting the form target without
    // it would throw here.
    hook->SetControl(edit);
    hook->SetTarget(components::htForm);
    ASSERT_EQ(hook->HookedWindow(), form->WindowHandle());
    // Posts the request to hook again, which is not handled until ProcessMessages runs.
    form->RecreateWnd();
    delete edit;  // the request then starts at the hook, which has no form
    Application().ProcessMessages();
    // The error arises while a posted message is handled, with no caller to catch it, so it must
    // end in a message box instead of leaving ProcessMessages. Exactly one box is expected.
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"フック先を特定できません。"}));
    EXPECT_EQ(hook->HookedWindow(), nullptr);
}
