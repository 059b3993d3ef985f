// The form class that programs derive their windows from.
#pragma once

#include "CustomForm.h"

namespace platform {

class TForm : public TCustomForm {
    PLATFORM_CLASS(TForm, TCustomForm)
public:
    explicit TForm(TComponent* owner);
};

}  // namespace platform
