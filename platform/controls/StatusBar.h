// The status bar over the system's status window: one simple text field
// across the whole bar, a size grip, and the system's status-bar font.
#pragma once

#include "WinControl.h"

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

protected:
    void CreateParams(TCreateParams& params) override;
    void WindowCreated() override;

private:
    bool simplePanel_ = false;
    std::wstring simpleText_;
    bool sizeGrip_ = true;
};

}  // namespace platform
