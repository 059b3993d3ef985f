#include "StatusBar.h"

#include "Publisher.h"

#include <commctrl.h>

namespace platform {

const TClassInfo& TStatusBar::StaticClass()
{
    static const TClassInfo info = [] {
        TClassInfo info("TStatusBar", &TWinControl::StaticClass(),
                        [](TComponent* owner) -> TComponent* { return new TStatusBar(owner); });
        TPublisher<TStatusBar>(info)
            .Boolean("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel)
            .String("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
            .Boolean("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip);
        return info;
    }();
    return info;
}

const TClassInfo& TStatusBar::Class() const { return StaticClass(); }

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner)
{
    useWindowFont_ = false;
    SetParentFont(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 0, 19);
    SetAlign(alBottom);
}

void TStatusBar::SetSimplePanel(bool simplePanel)
{
    if (simplePanel != simplePanel_) {
        simplePanel_ = simplePanel;
        if (HandleAllocated())
            SendMessageW(WindowHandle(), SB_SIMPLE, simplePanel, 0);
    }
}

void TStatusBar::SetSimpleText(const std::wstring& text)
{
    if (text != simpleText_) {
        simpleText_ = text;
        if (HandleAllocated())
            SendMessageW(WindowHandle(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(simpleText_.c_str()));
    }
}

void TStatusBar::SetSizeGrip(bool sizeGrip)
{
    if (sizeGrip != sizeGrip_) {
        sizeGrip_ = sizeGrip;
        RecreateWnd();
    }
}

void TStatusBar::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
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
}

}  // namespace platform
