/*
 * Supplies the class information and the constructor that TForm adds to TCustomForm.
 */
#include "Form.h"

#include "Publisher.h"

namespace platform {

const TClassInfo& TForm::StaticClass() { return DefineClass<TForm>(); }

TForm::TForm(TComponent* owner) : TCustomForm(owner) {}

}  // namespace platform
