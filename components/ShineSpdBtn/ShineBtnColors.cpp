/*
 * Holds one set of colours, publishes its values by name and reports changes through a single
 * event. A setter goes through Change, which reports only a real change. A copy of the whole set
 * ends in CopyStep, which writes the fields directly and reports once. CopyColorsTo checks its
 * destination and then lets the receiver do the copying.
 */
#include "ShineBtnColors.h"

#include "ChangeProperty.h"
#include "Publisher.h"
#include "rtl/Exception.h"
#include "rtl/Raise.h"
#include "rtl/StringTable.h"

using namespace platform;

namespace components {

const TClassInfo& TShineBtnColors::StaticClass()
{
    return DefineClass<TShineBtnColors>([](TPublisher<TShineBtnColors>& p) {
        // Color alone has no Default, since its first value comes from the constructor and differs
        // between sets: the button passes clBtnFace for one and clBtnHighlight for the other.
        p.Color("Highlight", &TShineBtnColors::Highlight, &TShineBtnColors::SetHighlight, ColorIdents())
            .Default(clBtnHighlight)
            .Color("Shadow", &TShineBtnColors::Shadow, &TShineBtnColors::SetShadow, ColorIdents())
            .Default(clBtnShadow)
            .Color("DarkShadow", &TShineBtnColors::DarkShadow, &TShineBtnColors::SetDarkShadow, ColorIdents())
            .Default(clWindowFrame)
            .Color("GradColor", &TShineBtnColors::GradColor, &TShineBtnColors::SetGradColor, ColorIdents())
            .Default(clBlue)
            .Boolean("GradVertical", &TShineBtnColors::GradVertical, &TShineBtnColors::SetGradVertical).Default(false)
            .Boolean("Gradation", &TShineBtnColors::Gradation, &TShineBtnColors::SetGradation).Default(false)
            .Color("Color", &TShineBtnColors::Color, &TShineBtnColors::SetColor, ColorIdents());
    });
}

TShineBtnColors::TShineBtnColors(TColor color) : color_(color) {}

template <typename T>
void TShineBtnColors::Change(T& field, T value)
{
    if (ChangeProperty(field, value))
        Changed();
}

void TShineBtnColors::SetHighlight(TColor highlight) { Change(highlight_, highlight); }
void TShineBtnColors::SetShadow(TColor shadow) { Change(shadow_, shadow); }
void TShineBtnColors::SetDarkShadow(TColor darkShadow) { Change(darkShadow_, darkShadow); }
void TShineBtnColors::SetGradColor(TColor gradColor) { Change(gradColor_, gradColor); }
void TShineBtnColors::SetGradVertical(bool gradVertical) { Change(gradVertical_, gradVertical); }
void TShineBtnColors::SetGradation(bool gradation) { Change(gradation_, gradation); }
void TShineBtnColors::SetColor(TColor color) { Change(color_, color); }

void TShineBtnColors::CopyColorsTo(TPersistent* dest) const
{
    auto* colors = dynamic_cast<TShineBtnColors*>(dest);
    // The cast gives null both for a null dest and for an object of another class, so the name is
    // chosen without calling ClassName on null.
    if (colors == nullptr) {
        const std::string destName = dest != nullptr ? dest->ClassName() : std::string("nil");
        rtl::Raise<rtl::EConvertError>(rtl::SAssignError, ClassName(), destName);
    }
    // The receiver copies, so its own OnChange fires and not this object's.
    colors->CopyFrom(this);
}

bool TShineBtnColors::CopyStep(const TPersistent& source)
{
    const auto* colors = dynamic_cast<const TShineBtnColors*>(&source);
    if (colors == nullptr)
        return TPersistent::CopyStep(source);
    // The setters are bypassed on purpose: through them the owner could hear up to seven reports,
    // the first ones with the set half copied.
    highlight_ = colors->highlight_;
    shadow_ = colors->shadow_;
    darkShadow_ = colors->darkShadow_;
    gradColor_ = colors->gradColor_;
    gradVertical_ = colors->gradVertical_;
    gradation_ = colors->gradation_;
    color_ = colors->color_;
    Changed();
    return true;
}

void TShineBtnColors::Changed()
{
    // A set without an owner's handler changes silently.
    if (OnChange)
        OnChange(this);
}

}  // namespace components
