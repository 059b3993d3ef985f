// Typed reading of one object's stored properties, for drawing it: a
// property that is absent or of another kind reads as nothing, so a form
// with values the picture does not expect still draws.
#pragma once

#include "formconv/FormObject.h"
#include "rtl/CodePage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formpicture {

// A string value as UTF-8: bytes through the code page, UTF-16 as it is. A
// byte the code page cannot read becomes U+FFFD, so no text fails to show.
std::string TextOfValue(const formconv::TFormValue& value, const rtl::CodePage& codePage);

class TObjectProperties {
public:
    TObjectProperties(const formconv::TFormObject& object, const rtl::CodePage& codePage)
        : object_(object), codePage_(codePage)
    {
    }

    const formconv::TFormObject& Object() const { return object_; }
    const rtl::CodePage& CodePage() const { return codePage_; }
    bool Has(std::string_view name) const { return object_.Find(name) != nullptr; }
    const formconv::TFormValue* Value(std::string_view name) const;

    std::optional<std::int64_t> Integer(std::string_view name) const;
    int Integer(std::string_view name, int fallback) const;
    // An identifier, True, False or another word.
    std::optional<std::string_view> Word(std::string_view name) const;
    bool Boolean(std::string_view name, bool fallback) const;
    std::optional<std::string> Text(std::string_view name) const;
    std::string Text(std::string_view name, std::string_view fallback) const;
    // A list of strings (Items.Strings, Lines.Strings); strings elsewhere
    // in the list are skipped.
    std::vector<std::string> Strings(std::string_view name) const;
    bool SetHas(std::string_view name, std::string_view member) const;

private:
    const formconv::TFormObject& object_;
    const rtl::CodePage& codePage_;
};

}  // namespace formpicture
