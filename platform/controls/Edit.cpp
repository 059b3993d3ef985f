/*
 * Wraps the system's EDIT window as a control whose settings can be made before the window exists.
 * The setters store the value and tell the window only if there is one; a new window gets
 * read-only as a creation style and the length limit by message. Changes to the text come back as
 * a reflected WM_COMMAND, which raises OnChange.
 */
#include "Edit.h"

#include "ChangeProperty.h"
#include "Publisher.h"

namespace platform {

const TClassInfo& TEdit::StaticClass()
{
    return DefineClass<TEdit>([](TPublisher<TEdit>& p) {
        p.Integer("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength).Default(0)
            .Boolean("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly).Default(false)
            .String("Text", &TEdit::Text, &TEdit::SetText)
            .Event("OnChange", &TEdit::OnChange)
            .Redeclared("TabStop").Default(true);
    });
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner)
{
    // Leaves out csCaptureMouse, because the EDIT window takes the capture itself while the user
    // drags a selection.
    SetControlStyle(csClickEvents | csSetCaption | csDoubleClicks);
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
}

void TEdit::SetReadOnly(bool readOnly)
{
    if (!ChangeProperty(readOnly_, readOnly))
        return;
    if (HandleAllocated())
        SendMessageW(WindowHandle(), EM_SETREADONLY, readOnly, 0);
}

void TEdit::SetMaxLength(int maxLength)
{
    if (!ChangeProperty(maxLength_, maxLength))
        return;
    if (HandleAllocated())
        SendMessageW(WindowHandle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength), 0);
}

void TEdit::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.baseClass = L"EDIT";
    params.style |= ES_AUTOHSCROLL | ES_LEFT;
    if (readOnly_)
        params.style |= ES_READONLY;
    params.exStyle |= WS_EX_CLIENTEDGE;
}

void TEdit::WindowCreated()
{
    TWinControl::WindowCreated();
    // No window style carries the limit, so each new window must be sent it. Zero stands for the
    // system's own maximum.
    SendMessageW(WindowHandle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TEdit::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case nfReflectedCommand:
        // The high word of WParam is the notification code; codes other than EN_CHANGE end here
        // without reaching the base class.
        if (HIWORD(message.WParam) == EN_CHANGE && OnChange)
            OnChange(this);
        return;
    default:
        TWinControl::WndProc(message);
        return;
    }
}

}  // namespace platform
