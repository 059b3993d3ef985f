/*
 * Keeps the bar's texts, panel widths and switches in its own fields and copies them to the
 * system's status window when there is one. The setters store first and send afterwards;
 * WindowCreated sends the whole state again, so values set before the window exists, or before
 * RecreateWnd replaces it, are not lost. Panel edges depend on the bar's width, so SendPanels runs
 * again after WM_SIZE.
 */
#include "StatusBar.h"

#include "ChangeProperty.h"
#include "Publisher.h"

#include <algorithm>
#include <commctrl.h>

namespace platform {

const TClassInfo& TStatusBar::StaticClass()
{
    return DefineClass<TStatusBar>([](TPublisher<TStatusBar>& p) {
        p.Boolean("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).Default(false)
            .String("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
            .Boolean("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true)
            .Redeclared("Align").Default(alBottom)
            .Redeclared("Color").Default(clBtnFace)
            // It shows the system's status-bar font, and takes no focus.
            .Redeclared("Font").Stored(false)
            .Redeclared("ParentFont").Default(false)
            .Redeclared("TabOrder").Stored(false);
    });
}

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner)
{
    // With this off, TWinControl sends no WM_SETFONT, and the status window keeps the system's
    // font.
    useWindowFont_ = false;
    SetParentFont(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 0, 19);
    SetAlign(alBottom);
}

void TStatusBar::SetSimplePanel(bool simplePanel)
{
    if (!ChangeProperty(simplePanel_, simplePanel))
        return;
    if (HandleAllocated())
        SendMessageW(WindowHandle(), SB_SIMPLE, simplePanel, 0);
}

void TStatusBar::SetSimpleText(const std::wstring& text)
{
    if (!ChangeProperty(simpleText_, text))
        return;
    if (HandleAllocated())
        SendMessageW(WindowHandle(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(simpleText_.c_str()));
}

void TStatusBar::SetSizeGrip(bool sizeGrip)
{
    // The grip is a style given at creation, so an existing window has to be made again.
    if (ChangeProperty(sizeGrip_, sizeGrip))
        RecreateWnd();
}

void TStatusBar::SetPanelWidths(std::vector<int> widths)
{
    panelWidths_ = std::move(widths);
    // Keeps both lists the same length: the texts of remaining panels stay, new panels start
    // empty.
    panelTexts_.resize(panelWidths_.size());
    if (HandleAllocated())
        SendPanels();
}

void TStatusBar::SetPanelText(int index, const std::wstring& text)
{
    // at() throws std::out_of_range past the last panel, and for a negative index too, which
    // becomes huge in the cast.
    std::wstring& shown = panelTexts_.at(static_cast<std::size_t>(index));
    if (!ChangeProperty(shown, text))
        return;
    if (HandleAllocated())
        SendMessageW(WindowHandle(), SB_SETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(shown.c_str()));
}

void TStatusBar::SendPanels()
{
    if (panelWidths_.empty())
        return;
    std::vector<int> edges(panelWidths_.size());
    int right = ClientRect().right;
    // From the last panel, which ends at the bar's end, to the second.
    edges.back() = -1;
    // The system wants right edges, not widths. A bar 400 wide with widths 50, 100 and 80 gives
    // 220, 320 and -1: the first panel gets 220, not 50.
    for (std::size_t i = panelWidths_.size() - 1; i > 0; --i) {
        right -= panelWidths_[i];
        edges[i - 1] = std::max(right, 0);
    }
    SendMessageW(WindowHandle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (std::size_t i = 0; i < panelTexts_.size(); ++i)
        SendMessageW(WindowHandle(), SB_SETTEXTW, i, reinterpret_cast<LPARAM>(panelTexts_[i].c_str()));
}

void TStatusBar::WndProc(TMessage& message)
{
    TWinControl::WndProc(message);
    if (message.Msg == WM_SIZE)
        SendPanels();
}

void TStatusBar::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    // A base class makes ownClass_ false, which leaves the painting to the status window.
    params.baseClass = STATUSCLASSNAMEW;
    // The bar is placed by our alignment, not by the status window itself.
    params.style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (sizeGrip_)
        params.style |= SBARS_SIZEGRIP;
}

void TStatusBar::WindowCreated()
{
    TWinControl::WindowCreated();
    SendMessageW(WindowHandle(), SB_SIMPLE, simplePanel_, 0);
    SendMessageW(WindowHandle(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(simpleText_.c_str()));
    SendPanels();
}

}  // namespace platform
