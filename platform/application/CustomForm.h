// Forms: top-level windows that own their controls, carry the main menu,
// ask before they close, and are built from a form description.
#pragma once

#include "WinControl.h"
#include "rtl/Stream.h"

#include <functional>

namespace platform {

class TMainMenu;

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter };

using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

class TCustomForm : public TWinControl {
    PLATFORM_CLASS(TCustomForm, TWinControl)
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    // Kept as the description gives them; the form is never scaled.
    bool Scaled() const { return scaled_; }
    void SetScaled(bool scaled) { scaled_ = scaled; }
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int textHeight) { textHeight_ = textHeight; }

    // Asks OnCloseQuery; when the close is allowed, hides the form, and the
    // main form's close ends the application's message loop.
    void Close();
    bool CloseQuery();
    // The menu's items changed: the window gets a new menu bar.
    void MenuChanged();
    // Offers a dialog character (an accelerator key) to every control of the
    // form; true when one took it.
    bool DispatchDialogChar(WPARAM character);

    RECT ClientRect() override;
    void Notification(TComponent* component, TOperation operation) override;

    TNotifyEvent OnCreate;
    TCloseQueryEvent OnCloseQuery;

protected:
    // Builds the form from a binary form stream, then runs OnCreate.
    void InitFromDescription(rtl::TStream& binaryForm);
    void CreateParams(TCreateParams& params) override;
    void WindowCreated() override;
    void WndProc(TMessage& message) override;

private:
    static bool DialogChar(TWinControl* container, TMessage& message);

    TPosition position_ = poDesigned;
    TMainMenu* menu_ = nullptr;
    bool scaled_ = true;
    int pixelsPerInch_ = 96;
    int textHeight_ = 0;
};

}  // namespace platform
