// The values of the JSON form that name their kind ({"int16":5},
// {"extended":0.1,"bytes":"..."}, ...), and the scalars the reader takes
// from JSON, as the reader of documents hands them over.
#pragma once

#include "PlainRules.h"

#include "formconv/FormValue.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace formjson {

// A scalar as the JSON gave it: a number as its text.
struct TScalar {
    enum Kind { Null, Boolean, Number, String } kind;
    std::string_view text;
    bool boolean = false;
};

// What is wrong with one value; the reader of documents says where it is.
class TValueFault : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Each fails with TValueFault.
std::int64_t IntegerOf(const TScalar& scalar, std::int64_t low, std::int64_t high);
// A name of a binary form: 1 to 255 bytes, or empty where mayBeEmpty.
std::string NameOf(const TScalar& scalar, bool mayBeEmpty = false);
// The value of that kind from the scalar beside its key (not for a set or
// a collection, which the reader builds) and the bytes beside it. The bytes
// stand while the text beside them is the one written with them.
formconv::TFormValue KindValue(const std::string& kind, const TScalar& payload,
                               const std::optional<std::string>& bytes, const TPlainRules& rules);

}  // namespace formjson
