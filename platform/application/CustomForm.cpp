/*
 * Gives a top-level window its menu bar, start position, closing steps and accelerator search.
 * Properties set before the window exists are only stored; CreateParams and WindowCreated apply
 * them when it is made. The form and its menu point at each other, and SetMenu, Notification and
 * the destructor keep both ends in step. The window procedure turns close requests, menu commands
 * and visibility changes into calls on the form and its menu items.
 */
#include "CustomForm.h"

#include "Application.h"
#include "FindDialog.h"
#include "FormLoader.h"
#include "Menus.h"
#include "Publisher.h"

namespace platform {

namespace {

const TIdent positionIdents[] = {{"poDesigned", poDesigned},         {"poDefault", poDefault},
                                 {"poDefaultPosOnly", poDefaultPosOnly}, {"poDefaultSizeOnly", poDefaultSizeOnly},
                                 {"poScreenCenter", poScreenCenter}, {"poDesktopCenter", poDesktopCenter}};

}  // namespace

const TClassInfo& TCustomForm::StaticClass()
{
    // The defaults for Position, Scaled and Visible equal what a new form holds after its
    // constructor. Change both sides together, or a description that omits the property loads with
    // another value.
    return DefineClass<TCustomForm>([](TPublisher<TCustomForm>& p) {
        p.String("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption)
            .Component<TMainMenu>("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
            .Integer("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
            .Enum("Position", &TCustomForm::Position, &TCustomForm::SetPosition, positionIdents).Default(poDesigned)
            .Boolean("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).Default(true)
            .Integer("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight)
            .Event("OnCloseQuery", &TCustomForm::OnCloseQuery)
            .Event("OnCreate", &TCustomForm::OnCreate)
            // A form always stores its colour; it has no parent to take a font from; it starts hidden.
            .Redeclared("Color").NoDefault()
            .Redeclared("ParentFont").Stored(false)
            .Redeclared("Visible").Default(false);
    });
}

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner)
{
    SetVisible(false);
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm()
{
    // The menu may outlive the form, so it must drop its pointer back.
    if (menu_ != nullptr)
        menu_->SetWindowForm(nullptr);
}

void TCustomForm::SetMenu(TMainMenu* menu)
{
    if (menu == menu_)
        return;
    if (menu_ != nullptr)
        menu_->SetWindowForm(nullptr);
    menu_ = menu;
    if (menu_ != nullptr) {
        menu_->SetWindowForm(this);
        // Asks for the Notification call that clears menu_ when the menu is deleted first.
        menu_->FreeNotification(this);
    }
    MenuChanged();
}

void TCustomForm::MenuChanged()
{
    // Without a window there is nothing to update, as WindowCreated attaches the menu later. While
    // loading, the items may not all be there yet.
    if (!HandleAllocated() || InState(csLoading) || InState(csDestroying))
        return;
    // Windows does not free a menu that SetMenu replaces. The old handle is fetched first and
    // destroyed only once it is detached.
    HMENU old = GetMenu(WindowHandle());
    ::SetMenu(WindowHandle(), menu_ != nullptr ? menu_->CreateMenuHandle() : nullptr);
    if (old != nullptr)
        DestroyMenu(old);
}

void TCustomForm::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == menu_) {
        // Cleared before MenuChanged, which would otherwise build a bar from the menu being
        // deleted.
        menu_ = nullptr;
        MenuChanged();
    }
}

RECT TCustomForm::ClientRect()
{
    if (HandleAllocated())
        return TWinControl::ClientRect();
    // With no window yet, the frame is measured by growing an empty rectangle. If that gives -8,
    // -31, 8, 8, a 320 by 240 form has a client area of 304 by 201. A form smaller than its frame
    // gives zero, not a negative size.
    TCreateParams params;
    CreateParams(params);
    RECT r{};
    AdjustWindowRectEx(&r, params.style, menu_ != nullptr, params.exStyle);
    return {0, 0, std::max(0L, Width() - (r.right - r.left)), std::max(0L, Height() - (r.bottom - r.top))};
}

void TCustomForm::Close()
{
    if (!CloseQuery())
        return;
    // Closing frees nothing: a secondary form stays owned and can be shown again.
    Hide();
    if (Application().MainForm() == this)
        Application().Terminate();
}

bool TCustomForm::CloseQuery()
{
    // Starts as true, so a form without a handler closes.
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

bool TCustomForm::DispatchDialogChar(WPARAM character)
{
    TMessage message{nfDialogChar, character, 0, 0};
    return DialogChar(this, message);
}

bool TCustomForm::DialogChar(TWinControl* container, TMessage& message)
{
    // Goes depth first, each control before its children, and stops at the first that sets a
    // nonzero Result. A hidden or disabled container is skipped with everything inside it.
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* control = container->Controls(i);
        if (!control->Visible() || !control->Enabled())
            continue;
        control->WindowProc(message);
        if (message.Result != 0)
            return true;
        if (auto* child = dynamic_cast<TWinControl*>(control); child != nullptr && DialogChar(child, message))
            return true;
    }
    return false;
}

void TCustomForm::InitFromDescription(rtl::TStream& binaryForm)
{
    LoadForm(*this, binaryForm);
    if (OnCreate)
        OnCreate(this);
}

void TCustomForm::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    // Assigned, not added, so the styles chosen by the base class are dropped.
    params.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    params.exStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
    if (position_ == poScreenCenter || position_ == poDesktopCenter) {
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        // The work area leaves out the taskbar. On one from 0 to 1920, a form 320 wide starts at 0
        // + (1920 - 320) / 2 = 800.
        params.x = work.left + (work.right - work.left - Width()) / 2;
        params.y = work.top + (work.bottom - work.top - Height()) / 2;
    } else if (position_ == poDefault || position_ == poDefaultPosOnly) {
        params.x = CW_USEDEFAULT;
        params.y = CW_USEDEFAULT;
    }
}

void TCustomForm::WindowCreated()
{
    if (menu_ != nullptr)
        ::SetMenu(WindowHandle(), menu_->CreateMenuHandle());
    TWinControl::WindowCreated();
}

void TCustomForm::WndProc(TMessage& message)
{
    // This number is registered at run time, so it cannot be a case label below.
    if (message.Msg == TFindDialog::NotifyMessage()) {
        TFindDialog::Notify(message.LParam);
        return;
    }
    switch (message.Msg) {
    // Not passed on, because the default handling of WM_CLOSE destroys the window, while Close may
    // refuse or only hide it.
    case WM_CLOSE:
        Close();
        return;
    case WM_COMMAND:
        // A zero LParam marks a menu command; for a control's notification it holds the control's
        // window. Ids that no item claims go on to the base class.
        if (message.LParam == 0 && menu_ != nullptr) {
            if (TMenuItem* item = menu_->Items()->FindCommand(LOWORD(message.WParam))) {
                item->Click();
                return;
            }
        }
        break;
    case WM_SYSCOLORCHANGE:
        Perform(nfSysColorChange);
        break;
    case nfVisibleChanged:
        if (message.WParam != 0) {
            // Showing creates the window if needed; hiding never creates one.
            Handle();
            ShowWindow(WindowHandle(), SW_SHOW);
        } else if (HandleAllocated()) {
            ShowWindow(WindowHandle(), SW_HIDE);
        }
        return;
    default:
        break;
    }
    TWinControl::WndProc(message);
}

}  // namespace platform
