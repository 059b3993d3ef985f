/*
 * Looks up an object's properties by name and replays an object with its descendants as a
 * depth-first run of visitor calls, from which the form can be rebuilt.
 */
#include "FormObject.h"

#include <algorithm>
#include <utility>

namespace formconv {

// A linear scan with an exact, case-sensitive comparison. The pointer goes stale when the
// properties vector reallocates.
const TFormProperty* TFormObject::Find(std::string_view propertyName) const
{
    const auto found = std::find_if(properties.begin(), properties.end(),
                                    [&](const TFormProperty& property) { return property.name == propertyName; });
    return found == properties.end() ? nullptr : &*found;
}

TFormProperty* TFormObject::Find(std::string_view propertyName)
{
    return const_cast<TFormProperty*>(std::as_const(*this).Find(propertyName));
}

void TFormObject::Accept(TObjectVisitor& visitor) const
{
    visitor.ObjectBegin(flags, childPosition, className.View(), name);
    for (const TFormProperty& property : properties) {
        visitor.PropertyBegin(property.name.View());
        property.value.Accept(visitor);
        visitor.PropertyEnd();
    }
    // Children come after the properties and before ObjectEnd, so the nesting of the calls mirrors
    // that of the tree.
    for (const TFormObject& child : children)
        child.Accept(visitor);
    visitor.ObjectEnd();
}

}  // namespace formconv
