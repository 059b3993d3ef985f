// A JSON document that is no form: the message names the JSON path of what
// is wrong, as jq writes paths (".form.objects[3].properties.Left").
#pragma once

#include "rtl/Exception.h"

namespace formjson {

class EJsonError : public rtl::Exception {
    using rtl::Exception::Exception;
};

}  // namespace formjson
