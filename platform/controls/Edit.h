// A one-line edit field over the system's EDIT window.
#pragma once

#include "WinControl.h"

namespace platform {

class TEdit : public TWinControl {
    PLATFORM_CLASS(TEdit, TWinControl)
public:
    explicit TEdit(TComponent* owner);

    // Text and Caption are one value under two names, so setting either changes both.
    std::wstring Text() const { return Caption(); }
    void SetText(const std::wstring& text) { SetCaption(text); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength);

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void WindowCreated() override;
    void WndProc(TMessage& message) override;

private:
    bool readOnly_ = false;
    // Zero means no limit beyond the system's. EM_LIMITTEXT bounds what the user enters, so a
    // longer text set by the program is not cut.
    int maxLength_ = 0;
};

}  // namespace platform
