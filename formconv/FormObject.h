// An object of a form tree: its header (prefix flags, class, name), its
// properties and its children, each in the order of the form.
#pragma once

#include "FormValue.h"
#include "Name.h"
#include "ValueTag.h"
#include "ValueVisitor.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formconv {

struct TFormObject {
    // pfInherited, pfChildPos, pfInline.
    TPrefixFlags flags = 0;
    // Meant when flags hold pfChildPos.
    std::int32_t childPosition = 0;
    TName className;
    // Empty for an object without a name.
    std::string name;
    std::vector<TFormProperty> properties;
    std::vector<TFormObject> children;

    // The first property of that name, or nullptr.
    const TFormProperty* Find(std::string_view propertyName) const;
    TFormProperty* Find(std::string_view propertyName);

    // Tells the object, its properties and its children to the visitor as
    // the reader's walk tells an object record.
    void Accept(TObjectVisitor& visitor) const;

    friend bool operator==(const TFormObject&, const TFormObject&) = default;
};

}  // namespace formconv
