#include "FormPreview.h"

#include "CanvasSurface.h"
#include "ObjectLines.h"
#include "TextLines.h"
#include "Utf8Text.h"

#include "AnsiText.h"
#include "Publisher.h"
#include "Strings.h"
#include "Text.h"
#include "formconv/FormTree.h"
#include "formpicture/FormPainter.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

#include <algorithm>
#include <windows.h>

using namespace platform;

namespace {

// The grey around the picture, and its distance from the window's edges.
constexpr TColor surroundColor = clAppWorkSpace;
constexpr int margin = 8;
// The largest picture drawn; a form larger still is cut.
constexpr int largestPicture = 4096;
constexpr UINT_PTR refreshTimer = 1;

}  // namespace

const TClassInfo& TFormPreview::StaticClass() { return DefineClass<TFormPreview>(); }

TFormPreview::TFormPreview(TCustomForm& mainForm, components::TExtMemo& editor, std::function<bool()> textIsUtf8)
    : TForm(nullptr), mainForm_(mainForm), editor_(editor), textIsUtf8_(std::move(textIsUtf8))
{
    SetCaption(L"Form preview");
    SetColor(surroundColor);
    // The system places the window until the settings give it a place.
    SetPosition(poDefaultPosOnly);
    SetBounds(0, 0, 640, 480);
    editor_.OnChange = MethodOf(this, &TFormPreview::EditorChanged);
}

TFormPreview::~TFormPreview() { editor_.OnChange = nullptr; }

void TFormPreview::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    // Owned by the main window: above it, minimised with it, no button of
    // its own on the task bar.
    params.parent = mainForm_.Handle();
    params.exStyle &= ~static_cast<DWORD>(WS_EX_APPWINDOW);
}

void TFormPreview::Open()
{
    if (!HandleAllocated() && Position() != poDesigned)
        PlaceBesideMainForm();
    Show();
    SetForegroundWindow(Handle());
    RefreshPicture();
}

void TFormPreview::PlaceBesideMainForm()
{
    const RECT main = mainForm_.BoundsRect();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromRect(&main, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    // Right of the main window, moved left as far as the screen needs.
    const RECT& work = monitor.rcWork;
    const int left = std::max<int>(work.left, std::min<int>(main.right, work.right - Width()));
    const int top = std::max<int>(work.top, std::min<int>(main.top, work.bottom - Height()));
    SetPosition(poDesigned);
    SetBounds(left, top, Width(), Height());
}

void TFormPreview::EditorChanged(TObject*)
{
    // Each change starts the wait again, so the picture follows the text
    // once typing pauses.
    if (Visible() && HandleAllocated())
        SetTimer(WindowHandle(), refreshTimer, refreshDelay, nullptr);
}

void TFormPreview::WndProc(TMessage& message)
{
    if (message.Msg == WM_TIMER && message.WParam == refreshTimer) {
        KillTimer(WindowHandle(), refreshTimer);
        RefreshPicture();
        return;
    }
    TForm::WndProc(message);
}

std::string TFormPreview::TextBytes(const std::wstring& text) const
{
    const std::wstring lines = WithLineEnds(text, L"\r\n");
    return textIsUtf8_() ? EncodeUtf8Text(lines) : EncodeAnsiText(lines);
}

void TFormPreview::RefreshPicture()
{
    const std::wstring text = editor_.TextRange(0, editor_.TextLength());
    layout_.reset();
    tree_.reset();
    objectLines_.clear();
    message_.clear();
    try {
        rtl::TMemoryStream bytes(TextBytes(text));
        tree_ = std::make_unique<formconv::TFormObject>(formconv::TextFormToTree(
            bytes, rtl::CodePage::System(),
            textIsUtf8_() ? formconv::TFormStyle::Unicode : formconv::TFormStyle::Classic));
        layout_ = formpicture::LayOutForm(*tree_, rtl::CodePage::System());
        objectLines_ = ObjectLines(text);
    } catch (const rtl::Exception& e) {
        message_ = Utf8ToWide(e.what());
    }
    Draw();
    Invalidate();
}

POINT TFormPreview::PictureOrigin() const
{
    if (!layout_)
        return {margin, margin};
    return {margin - layout_->window.x, margin - layout_->window.y};
}

void TFormPreview::Draw()
{
    if (!layout_) {
        picture_.SetSize(0, 0);
        return;
    }
    const formpicture::TRect& window = layout_->window;
    picture_.SetSize(std::clamp(window.width, 1, largestPicture), std::clamp(window.height, 1, largestPicture));
    TCanvasSurface surface(picture_.Canvas(), {-window.x, -window.y});
    formpicture::PaintForm(*layout_, surface);
}

void TFormPreview::PaintWindow(HDC dc)
{
    TForm::PaintWindow(dc);
    TCanvas canvas(dc);
    if (!picture_.Empty()) {
        canvas.Draw(margin, margin, picture_);
        return;
    }
    RECT client;
    GetClientRect(WindowHandle(), &client);
    RECT box{margin, margin, client.right - margin, client.bottom - margin};
    canvas.Brush().SetColor(clWindow);
    canvas.FillRect(box);
    InflateRect(&box, -margin, -margin);
    canvas.Font().SetColor(clWindowText);
    canvas.Brush().SetStyle(bsClear);
    canvas.DrawText(L"The text does not convert:\r\n\r\n" + message_, box, DT_WORDBREAK | DT_NOPREFIX);
}

void TFormPreview::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TForm::MouseDown(button, shift, x, y);
    if (button != mbLeft || !layout_)
        return;
    const POINT origin = PictureOrigin();
    if (const formpicture::TLaidObject* hit = layout_->ObjectAt(x - origin.x, y - origin.y))
        GoToObject(*hit->object);
}

void TFormPreview::GoToObject(const formconv::TFormObject& object)
{
    const int index = ObjectIndex(*tree_, &object);
    if (index < 0 || index >= static_cast<int>(objectLines_.size()))
        return;
    const std::wstring text = editor_.TextRange(0, editor_.TextLength());
    editor_.SetSelStart(LineStartOf(text, objectLines_[static_cast<std::size_t>(index)]));
    editor_.Perform(EM_SCROLLCARET);
}
