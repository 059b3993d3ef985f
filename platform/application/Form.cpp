#include "Form.h"

namespace platform {

const TClassInfo& TForm::StaticClass()
{
    static const TClassInfo info("TForm", &TCustomForm::StaticClass(),
                                 [](TComponent* owner) -> TComponent* { return new TForm(owner); });
    return info;
}

const TClassInfo& TForm::Class() const { return StaticClass(); }

TForm::TForm(TComponent* owner) : TCustomForm(owner) {}

}  // namespace platform
