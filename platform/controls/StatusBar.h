// The status bar over the system's status window: one simple text field
// across the whole bar, or panels side by side, a size grip, and the
// system's status-bar font.
#pragma once

#include "WinControl.h"

#include <string>
#include <vector>

namespace platform {

class TStatusBar : public TWinControl {
    PLATFORM_CLASS(TStatusBar, TWinControl)
public:
    explicit TStatusBar(TComponent* owner);

    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool simplePanel);
    const std::wstring& SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::wstring& text);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool sizeGrip);

    // The panels shown while SimplePanel is off, by their widths: the first
    // takes the room that the others leave, whatever its own.
    void SetPanelWidths(std::vector<int> widths);
    int PanelCount() const { return static_cast<int>(panelTexts_.size()); }
    const std::wstring& PanelText(int index) const { return panelTexts_.at(static_cast<std::size_t>(index)); }
    void SetPanelText(int index, const std::wstring& text);

protected:
    void CreateParams(TCreateParams& params) override;
    void WindowCreated() override;
    void WndProc(TMessage& message) override;

private:
    // The panels' right edges for the bar's width, to the system's window.
    void SendPanels();

    bool simplePanel_ = false;
    std::wstring simpleText_;
    bool sizeGrip_ = true;
    std::vector<int> panelWidths_;
    std::vector<std::wstring> panelTexts_;
};

}  // namespace platform
