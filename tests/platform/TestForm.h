// A form class for the tests: a few published fields and handlers that
// record their calls, and descriptions loaded from text and written as text.
#pragma once

#include "formconv/FormConversion.h"
#include "Form.h"
#include "FormLoader.h"
#include "FormWriter.h"
#include "Label.h"
#include "Menus.h"
#include "Panel.h"
#include "Publisher.h"
#include "StandardClasses.h"
#include "rtl/MemoryStream.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_forms {

using namespace platform;

class TTestForm : public TForm {
    PLATFORM_CLASS(TTestForm, TForm)
public:
    explicit TTestForm(TComponent* owner) : TForm(owner) {}

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    std::vector<std::string> calls;

    void FormCreate(TObject*) { calls.push_back("FormCreate"); }
    void Panel1Click(TObject* sender) { calls.push_back("Panel1Click " + static_cast<TComponent*>(sender)->Name()); }
    void Open1Click(TObject*) { calls.push_back("Open1Click"); }
    void FormCloseQuery(TObject*, bool& canClose)
    {
        calls.push_back("FormCloseQuery");
        canClose = true;
    }
};

inline const TClassInfo& TTestForm::StaticClass()
{
    return DefineClass<TTestForm>([](TPublisher<TTestForm>& p) {
        p.Field("Panel1", &TTestForm::Panel1)
            .Field("Label1", &TTestForm::Label1)
            .Handler("FormCreate", &TTestForm::FormCreate)
            .Handler("Panel1Click", &TTestForm::Panel1Click)
            .Handler("Open1Click", &TTestForm::Open1Click)
            .Handler("FormCloseQuery", &TTestForm::FormCloseQuery);
    });
}

// Converts a text description with the converter and loads it into form,
// with the library's classes registered.
inline void LoadText(TComponent& form, const std::string& text)
{
    RegisterStandardClasses();
    rtl::TMemoryStream source(text);
    rtl::TMemoryStream binary;
    formconv::TextFormToBinary(source, binary);
    binary.SetPosition(0);
    LoadForm(form, binary);
}

// The text form of what WriteForm writes of root.
inline std::string WrittenText(TComponent& root)
{
    rtl::TMemoryStream binary;
    WriteForm(root, binary);
    binary.SetPosition(0);
    rtl::TMemoryStream text;
    formconv::BinaryFormToText(binary, text);
    return text.ToString();
}

}  // namespace testing_forms
