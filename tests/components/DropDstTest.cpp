// The file drop target, loaded from a description as the main window uses
// it, receiving real drop handles.
#include "DROPDST/DropDst.h"

#include "ShellDrop.h"

#include "app/ProgramClasses.h"
#include "formconv/FormConversion.h"
#include "Application.h"
#include "Edit.h"
#include "Form.h"
#include "FormLoader.h"
#include "Publisher.h"
#include "RichEdit.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace platform;
using components::TDropDst;

namespace {

// Holds one call of the drop handler, with its names copied out of the list, so that tests can
// compare them after the call has ended.
struct Drop {
    std::vector<std::wstring> files;
    int x, y;
};

// Both pointers start null and the loader fills them from the published names below. The form
// keeps what its handler received in drops, which the tests read afterwards.
class TDropForm : public TForm {
    PLATFORM_CLASS(TDropForm, TForm)
public:
    explicit TDropForm(TComponent* owner) : TForm(owner) {}

    TEdit* Edit1 = nullptr;
    TDropDst* DropDst1 = nullptr;
    std::vector<Drop> drops;
    bool throwNext = false;

    void DropDst1FileDrop(TObject* sender, TStrings* files, int x, int y)
    {
        EXPECT_EQ(sender, DropDst1);
        drops.push_back({files->ToVector(), x, y});
        // The drop is recorded before this throw, so a failing drop still counts in drops. The
        // exchange clears the flag first, so one setting fails exactly one drop.
        if (std::exchange(throwNext, false))
            throw rtl::EFOpenError("ファイル x は開けません");
    }
};

const TClassInfo& TDropForm::StaticClass()
{
    // These strings tie the description to the members: object names must match the fields, and
    // the value of OnFileDrop must match the handler.
    return DefineClass<TDropForm>([](TPublisher<TDropForm>& p) {
        p.Field("Edit1", &TDropForm::Edit1)
            .Field("DropDst1", &TDropForm::DropDst1)
            .Handler("DropDst1FileDrop", &TDropForm::DropDst1FileDrop);
    });
}

const char description[] =
    "object Form1: TDropForm\r\n"
    "  Width = 300\r\n"
    "  Height = 200\r\n"
    "  object Edit1: TEdit\r\n"
    "    Left = 10\r\n"
    "    Top = 10\r\n"
    "  end\r\n"
    "  object DropDst1: TDropDst\r\n"
    "    Control = Edit1\r\n"
    "    Target = htControl\r\n"
    "    OnFileDrop = DropDst1FileDrop\r\n"
    "  end\r\n"
    "end\r\n";

// Reads the extended style that DragAcceptFiles sets and clears, so it tells whether the window is
// registered for drops, not whether anything handles them.
bool AcceptsFiles(HWND window) { return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0; }

class DropTarget : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application().Initialize();
        // Message boxes are collected in boxes and answered with IDOK at once, so an error report
        // cannot stop the run waiting for a user.
        Application().SetMessageBoxSeam([this](const std::wstring& text, const std::wstring&, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
        RegisterProgramClasses();
        form = std::make_unique<TDropForm>(nullptr);
        rtl::TMemoryStream text(description);
        rtl::TMemoryStream binary;
        formconv::TextFormToBinary(text, binary);
        // The conversion has written up to the end of the stream, so it is rewound for the loader
        // to read from the start.
        binary.SetPosition(0);
        LoadForm(*form, binary);
    }
    void TearDown() override
    {
        // The form goes first and its remaining messages are then processed while the message box
        // replacement, which captures this fixture, is still in place.
        form.reset();
        Application().ProcessMessages();
        Application().SetMessageBoxSeam(nullptr);
    }
    // Sends a drop and says whether its handle was finished (freed).
    bool SendDrop(HWND window, const std::vector<std::wstring>& names, POINT point)
    {
        // The receiver of WM_DROPFILES has to free the handle, so it is not freed here.
        // SendMessageW returns only after the window has handled the message, so the handler's
        // results can be checked straight away. GlobalSize gives 0 once the handle is no longer
        // valid.
        HGLOBAL drop = shelldrop::MakeDrop(names, point);
        EXPECT_EQ(SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0), 0);
        return GlobalSize(drop) == 0;
    }

    std::unique_ptr<TDropForm> form;
    std::vector<std::wstring> boxes;
};

}  // namespace

TEST_F(DropTarget, ThreeNamesReachTheHandlerOnceInOrderWhole)
{
    HWND window = form->Edit1->WindowHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(form->DropDst1->HookedWindow(), window);
    EXPECT_TRUE(AcceptsFiles(window));
    // Longer than 260 bytes, and characters that the ANSI code page does not hold.
    const std::wstring longName = L"C:\\" + std::wstring(300, L'd') + L"\\form.dfm";
    const std::vector<std::wstring> names = {L"C:\\forms\\Unit1.dfm", longName, L"C:\\データ\\naïve ☃.dfm"};
    EXPECT_TRUE(SendDrop(window, names, {17, 23}));
    // Three names must give one call, not three. The assertion also guards the indexing below.
    ASSERT_EQ(form->drops.size(), 1u);
    EXPECT_EQ(form->drops[0].files, names);
    EXPECT_EQ(form->drops[0].x, 17);
    EXPECT_EQ(form->drops[0].y, 23);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DropTarget, WithoutAHandlerTheDropIsOnlyFinished)
{
    // Takes away the handler that the description connected. The handle must still be freed, which
    // shows that the component does this and not the handler.
    form->DropDst1->OnFileDrop = nullptr;
    EXPECT_TRUE(SendDrop(form->Edit1->WindowHandle(), {L"C:\\a.dfm"}, {1, 1}));
    EXPECT_TRUE(form->drops.empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DropTarget, AcceptDropRegistersAndUnregisters)
{
    HWND window = form->Edit1->WindowHandle();
    // This changes the window's registration but leaves the component's hook in place. SendDrop
    // posts nothing through the shell, so its message arrives regardless of the style.
    form->DropDst1->SetAcceptDrop(false);
    EXPECT_FALSE(AcceptsFiles(window));
    // A drop that arrives anyway is still delivered.
    EXPECT_TRUE(SendDrop(window, {L"C:\\a.dfm"}, {0, 0}));
    EXPECT_EQ(form->drops.size(), 1u);
    form->DropDst1->SetAcceptDrop(true);
    EXPECT_TRUE(AcceptsFiles(window));
}

TEST_F(DropTarget, DropsWorkAgainAfterTheWindowIsRecreated)
{
    form->Edit1->RecreateWnd();
    HWND window = form->Edit1->WindowHandle();
    // The new window starts unregistered. The component hooks it only when messages are processed,
    // so the checks for the hook and the style have to follow that call.
    EXPECT_FALSE(AcceptsFiles(window));
    Application().ProcessMessages();
    EXPECT_EQ(form->DropDst1->HookedWindow(), window);
    EXPECT_TRUE(AcceptsFiles(window));
    EXPECT_TRUE(SendDrop(window, {L"C:\\b.dfm"}, {2, 3}));
    ASSERT_EQ(form->drops.size(), 1u);
    EXPECT_EQ(form->drops[0].files, std::vector<std::wstring>{L"C:\\b.dfm"});
}

TEST_F(DropTarget, AHandlerThatThrowsIsReportedAndTheNextDropWorks)
{
    HWND window = form->Edit1->WindowHandle();
    form->throwNext = true;
    EXPECT_TRUE(SendDrop(window, {L"C:\\x.dfm"}, {0, 0}));
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"ファイル x は開けません"});
    EXPECT_TRUE(SendDrop(window, {L"C:\\y.dfm"}, {0, 0}));
    // Two entries, because the drop whose handler threw was recorded as well; the second one is at
    // index 1.
    ASSERT_EQ(form->drops.size(), 2u);
    EXPECT_EQ(form->drops[1].files, std::vector<std::wstring>{L"C:\\y.dfm"});
    EXPECT_EQ(form->DropDst1->HookedWindow(), window);
}

// As the main window does: a drop on the editor replaces its text, which
// gives the editor a new window while the old one is handling the drop.
TEST_F(DropTarget, ADropThatReplacesTheEditorsTextHooksItsNewWindow)
{
    auto* editor = new TRichEdit(form.get());
    editor->SetParent(form.get());
    editor->SetBounds(10, 40, 200, 100);
    editor->SetText(L"before");
    // Moves the component from Edit1 to the editor. The hook is checked only after messages have
    // been processed.
    form->DropDst1->SetControl(editor);
    HWND first = editor->Handle();
    Application().ProcessMessages();
    ASSERT_EQ(form->DropDst1->HookedWindow(), first);
    // Replaces the form's own handler, so drops stays empty in this test and the editor's text
    // shows what arrived.
    form->DropDst1->OnFileDrop = [&](TObject*, TStrings* files, int, int) {
        editor->Lines()->SetText((*files)[0]);
    };

    // The handler replaces the window that is still processing this message, and the handle must
    // be freed all the same.
    EXPECT_TRUE(SendDrop(first, {L"C:\\a.dfm"}, {1, 1}));
    EXPECT_EQ(editor->Text(), L"C:\\a.dfm");
    HWND second = editor->WindowHandle();
    EXPECT_NE(second, first);
    Application().ProcessMessages();
    EXPECT_EQ(form->DropDst1->HookedWindow(), second);
    EXPECT_TRUE(AcceptsFiles(second));
    EXPECT_TRUE(SendDrop(second, {L"C:\\b.dfm"}, {1, 1}));
    EXPECT_EQ(editor->Text(), L"C:\\b.dfm");
    EXPECT_TRUE(boxes.empty());
}
