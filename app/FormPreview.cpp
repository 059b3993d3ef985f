/*
 * Shows the editor's text as a picture of the form it describes. RefreshPicture runs the whole
 * path: the text becomes bytes, a tree, a layout and the list of object lines, Draw paints the
 * layout into picture_, and PaintWindow merely copies that bitmap at the scrolled place. Edits
 * reach it through a timer, while scrolling only moves the copy. A click goes the other way, from
 * a point to a laid-out object, its index in the tree and the line in the editor. An empty layout_
 * means that message_ is shown instead.
 */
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
#include <tuple>
#include <windows.h>

using namespace platform;

namespace {

// The grey around the picture, and its distance from the window's edges.
constexpr TColor surroundColor = clAppWorkSpace;
constexpr int margin = 8;
// The largest picture drawn; a form larger still is cut.
constexpr int largestPicture = 4096;
constexpr UINT_PTR refreshTimer = 1;
// A step of the scroll bars' arrows; the wheel's notch is three.
constexpr int scrollLine = 16;

}  // namespace

const TClassInfo& TFormPreview::StaticClass() { return DefineClass<TFormPreview>(); }

TFormPreview::TFormPreview(TCustomForm& mainForm, components::TExtMemo& editor, std::function<bool()> textIsUtf8)
    : TForm(nullptr),
      mainForm_(mainForm),
      editor_(editor),
      textIsUtf8_(std::move(textIsUtf8)),
      codePage_(rtl::CodePage::System())
{
    SetCaption(L"Form preview");
    SetColor(surroundColor);
    // No place of its own until the settings give one or it first opens
    // (then beside the main window).
    SetPosition(poDefaultPosOnly);
    // PlaceBesideMainForm keeps this size when there is no picture to measure.
    SetBounds(0, 0, 640, 480);
}

void TFormPreview::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    // Owned by the main window: above it, minimised with it, no button of
    // its own on the task bar.
    params.parent = mainForm_.Handle();
    params.exStyle &= ~static_cast<DWORD>(WS_EX_APPWINDOW);
    params.style |= WS_HSCROLL | WS_VSCROLL;
}

void TFormPreview::Open()
{
    // A window that already has a handle, or was given a position, stays where it is. The picture
    // is refreshed before placing because PlaceBesideMainForm takes the size from it.
    const bool placed = HandleAllocated() || Position() == poDesigned;
    RefreshPicture();
    if (!placed)
        PlaceBesideMainForm();
    Show();
    SetForegroundWindow(Handle());
}

void TFormPreview::PlaceBesideMainForm()
{
    const RECT main = mainForm_.BoundsRect();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromRect(&main, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    // Large enough for the picture, as far as the screen allows.
    const RECT& work = monitor.rcWork;
    int width = Width();
    int height = Height();
    if (const SIZE content = ContentSize(); content.cx > 0) {
        // The styles come from CreateParams because the window itself may not exist yet. The
        // scroll bars are left out of the measured frame, as a window of this size shows the whole
        // content without them.
        TCreateParams params;
        CreateParams(params);
        RECT frame{0, 0, content.cx, content.cy};
        AdjustWindowRectEx(&frame, params.style & ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL), FALSE, params.exStyle);
        width = std::min<int>(frame.right - frame.left, work.right - work.left);
        height = std::min<int>(frame.bottom - frame.top, work.bottom - work.top);
    }
    // Right of the main window, moved left as far as the screen needs.
    const int left = std::max<int>(work.left, std::min<int>(main.right, work.right - width));
    const int top = std::max<int>(work.top, std::min<int>(main.top, work.bottom - height));
    // Marks the window as placed, so that a later Open does not move it.
    SetPosition(poDesigned);
    SetBounds(left, top, width, height);
}

void TFormPreview::EditorTextChanged()
{
    // Each change starts the wait again, so the picture follows the text
    // once typing pauses.
    if (Visible() && HandleAllocated())
        SetTimer(WindowHandle(), refreshTimer, refreshDelay, nullptr);
}

void TFormPreview::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_TIMER:
        if (message.WParam != refreshTimer)
            break;
        // A Windows timer repeats until it is killed; without this the picture would be drawn
        // again at every interval.
        KillTimer(WindowHandle(), refreshTimer);
        RefreshPicture();
        return;
    case WM_HSCROLL:
        ScrollTo(SB_HORZ, ScrollTarget(SB_HORZ, LOWORD(message.WParam)));
        return;
    case WM_VSCROLL:
        ScrollTo(SB_VERT, ScrollTarget(SB_VERT, LOWORD(message.WParam)));
        return;
    case WM_MOUSEWHEEL:
        // One notch upwards is a delta of 120, which takes 120 * 16 * 3 / 120 = 48 pixels off the
        // position. Multiplying before dividing keeps the smaller deltas of fine wheels from
        // becoming 0.
        ScrollTo(SB_VERT, scroll_.y - GET_WHEEL_DELTA_WPARAM(message.WParam) * scrollLine * 3 / WHEEL_DELTA);
        return;
    case WM_SIZE:
        TForm::WndProc(message);
        UpdateScrollBars();
        return;
    }
    TForm::WndProc(message);
}

SIZE TFormPreview::ContentSize() const
{
    if (picture_.Empty())
        return {0, 0};
    // In step with PaintWindow, which puts the picture one margin from the top left; the second
    // margin leaves the same space at the far edges.
    return {picture_.Width() + 2 * margin, picture_.Height() + 2 * margin};
}

void TFormPreview::UpdateScrollBars()
{
    if (!HandleAllocated())
        return;
    const SIZE content = ContentSize();
    // The room with no scroll bar shown, and which bars the picture needs
    // there: one bar takes room from the other direction.
    RECT client;
    GetClientRect(WindowHandle(), &client);
    const auto style = static_cast<DWORD>(GetWindowLongW(WindowHandle(), GWL_STYLE));
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    // Adding back the bars now shown makes the result independent of them. Showing or hiding a bar
    // below changes the client area and can bring another WM_SIZE, which then reaches the same
    // answer and settles.
    const int width = client.right + ((style & WS_VSCROLL) != 0 ? barWidth : 0);
    const int height = client.bottom + ((style & WS_HSCROLL) != 0 ? barHeight : 0);
    // With room for 650 by 400, bars of 17 and content of 640 by 500, no horizontal bar is needed
    // at first, but the vertical one leaves 633, so the second test asks for both. No third test
    // is needed: horizontal can only change to true here when vertical is true already.
    bool horizontal = content.cx > width;
    const bool vertical = content.cy > height - (horizontal ? barHeight : 0);
    horizontal = content.cx > width - (vertical ? barWidth : 0);
    const LONG pages[] = {width - (vertical ? barWidth : 0), height - (horizontal ? barHeight : 0)};
    for (const auto& [bar, size, page, position] : {std::tuple{SB_HORZ, content.cx, pages[0], &scroll_.x},
                                                    std::tuple{SB_VERT, content.cy, pages[1], &scroll_.y}}) {
        *position = std::clamp<int>(*position, 0, std::max<int>(0, size - page));
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // The range includes nMax, and Windows lets the thumb go as far as nMax - nPage + 1. For a
        // size of 1000 and a page of 600 that is 999 - 600 + 1 = 400, the same limit as the clamp
        // above. A page that covers the whole range hides the bar.
        info.nMax = std::max<int>(0, size - 1);
        info.nPage = static_cast<UINT>(std::max<LONG>(0, page));
        info.nPos = *position;
        SetScrollInfo(WindowHandle(), bar, &info, TRUE);
    }
}

int TFormPreview::ScrollTarget(int bar, int request) const
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    // Asked for here because the scroll message carries just 16 bits of the thumb's position,
    // while nTrackPos has all 32.
    GetScrollInfo(WindowHandle(), bar, &info);
    switch (request) {
    case SB_LINEUP: return info.nPos - scrollLine;
    case SB_LINEDOWN: return info.nPos + scrollLine;
    case SB_PAGEUP: return info.nPos - static_cast<int>(info.nPage);
    case SB_PAGEDOWN: return info.nPos + static_cast<int>(info.nPage);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return info.nTrackPos;
    case SB_TOP: return 0;
    case SB_BOTTOM: return info.nMax;
    default: return info.nPos;
    }
}

void TFormPreview::ScrollTo(int bar, int position)
{
    (bar == SB_HORZ ? scroll_.x : scroll_.y) = position;
    UpdateScrollBars();
    Invalidate();
}

std::string TFormPreview::TextBytes(const std::wstring& text) const
{
    const std::wstring lines = WithLineEnds(text, L"\r\n");
    return textIsUtf8_() ? EncodeUtf8Text(lines) : EncodeAnsiText(lines);
}

void TFormPreview::RefreshPicture()
{
    const std::wstring text = editor_.TextRange(0, editor_.TextLength());
    // The layout goes before the tree because it points into it.
    layout_.reset();
    tree_.reset();
    objectLines_.clear();
    message_.clear();
    if (text.find_first_not_of(L" \t\r\n") == std::wstring::npos)
        message_ = L"The editor has no text to show.";
    else
        LayOut(text);
    Draw();
    UpdateScrollBars();
    Invalidate();
}

void TFormPreview::LayOut(const std::wstring& text)
{
    try {
        rtl::TMemoryStream bytes(TextBytes(text));
        // The style has to agree with the encoding TextBytes chose, so both ask textIsUtf8_.
        tree_ = std::make_unique<formconv::TFormObject>(formconv::TextFormToTree(
            bytes, codePage_, textIsUtf8_() ? formconv::TFormStyle::Unicode : formconv::TFormStyle::Classic));
        // When this throws, the tree stays but layout_ is still empty, which is what the other
        // methods test.
        layout_ = formpicture::LayOutForm(*tree_, codePage_);
        objectLines_ = ObjectLines(text);
    } catch (const rtl::Exception& e) {
        message_ = L"The text does not convert:\r\n\r\n" + Utf8ToWide(e.what());
    }
}

POINT TFormPreview::PictureOrigin() const
{
    if (!layout_)
        return {margin, margin};
    // The layout counts from the client area's corner, so the window's own corner can be negative.
    // With window.x at -4 and no scrolling, the client area begins at 8 + 4 = 12.
    return {margin - layout_->window.x - scroll_.x, margin - layout_->window.y - scroll_.y};
}

void TFormPreview::Draw()
{
    if (!layout_) {
        picture_.SetSize(0, 0);
        return;
    }
    const formpicture::TRect& window = layout_->window;
    // At least one pixel each way, since an empty picture_ stands for having no layout.
    picture_.SetSize(std::clamp(window.width, 1, largestPicture), std::clamp(window.height, 1, largestPicture));
    TCanvasSurface surface(picture_.Canvas(), {-window.x, -window.y});
    formpicture::PaintForm(*layout_, surface);
}

void TFormPreview::PaintWindow(HDC dc)
{
    TForm::PaintWindow(dc);
    TCanvas canvas(dc);
    if (!picture_.Empty()) {
        canvas.Draw(margin - scroll_.x, margin - scroll_.y, picture_);
        return;
    }
    RECT client;
    GetClientRect(WindowHandle(), &client);
    RECT box{margin, margin, client.right - margin, client.bottom - margin};
    canvas.Brush().SetColor(clWindow);
    canvas.FillRect(box);
    // The text keeps a second margin inside the white box: in a client area 640 wide the box runs
    // from 8 to 632 and the text from 16 to 624.
    InflateRect(&box, -margin, -margin);
    canvas.Font().SetColor(clWindowText);
    canvas.Brush().SetStyle(bsClear);
    canvas.DrawText(message_, box, DT_WORDBREAK | DT_NOPREFIX);
}

void TFormPreview::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TForm::MouseDown(button, shift, x, y);
    if (button != mbLeft || !layout_)
        return;
    const POINT origin = PictureOrigin();
    // Subtracting the origin undoes margin and scrolling: with the origin at 12, a click at 50
    // asks for the object at 38.
    if (const formpicture::TLaidObject* hit = layout_->ObjectAt(x - origin.x, y - origin.y))
        GoToObject(*hit->object);
}

void TFormPreview::GoToObject(const formconv::TFormObject& object)
{
    // The index fits objectLines_ because ObjectLines lists the lines in the order ObjectIndex
    // counts the tree; the range check covers a text where the two differ in length.
    const int index = ObjectIndex(*tree_, &object);
    if (index < 0 || index >= static_cast<int>(objectLines_.size()))
        return;
    const std::wstring text = editor_.TextRange(0, editor_.TextLength());
    editor_.SetSelStart(LineStartOf(text, objectLines_[static_cast<std::size_t>(index)]));
    editor_.Perform(EM_SCROLLCARET);
}
