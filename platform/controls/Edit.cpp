#include "Edit.h"

#include "Publisher.h"

namespace platform {

const TClassInfo& TEdit::StaticClass()
{
    static const TClassInfo info = [] {
        TClassInfo info("TEdit", &TWinControl::StaticClass(),
                        [](TComponent* owner) -> TComponent* { return new TEdit(owner); });
        TPublisher<TEdit>(info)
            .Integer("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength)
            .Boolean("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly)
            .String("Text", &TEdit::Text, &TEdit::SetText)
            .Event<TNotifyEvent>("OnChange", [](const TEdit& e) { return e.OnChange; },
                                 [](TEdit& e, TNotifyEvent handler) { e.OnChange = std::move(handler); });
        return info;
    }();
    return info;
}

const TClassInfo& TEdit::Class() const { return StaticClass(); }

TEdit::TEdit(TComponent* owner) : TWinControl(owner)
{
    SetControlStyle(csClickEvents | csSetCaption | csDoubleClicks);
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
}

void TEdit::SetReadOnly(bool readOnly)
{
    if (readOnly != readOnly_) {
        readOnly_ = readOnly;
        if (HandleAllocated())
            SendMessageW(WindowHandle(), EM_SETREADONLY, readOnly, 0);
    }
}

void TEdit::SetMaxLength(int maxLength)
{
    if (maxLength != maxLength_) {
        maxLength_ = maxLength;
        if (HandleAllocated())
            SendMessageW(WindowHandle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength), 0);
    }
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
    SendMessageW(WindowHandle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TEdit::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case nfReflectedCommand:
        if (HIWORD(message.WParam) == EN_CHANGE && OnChange)
            OnChange(this);
        return;
    default:
        TWinControl::WndProc(message);
        return;
    }
}

}  // namespace platform
