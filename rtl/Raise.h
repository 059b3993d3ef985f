// The one way to raise an error of the string table: the exception class,
// the text's id and the arguments its directives take.
#pragma once

#include "Exception.h"
#include "Format.h"
#include "StringTable.h"

#include <string>

namespace rtl {

// The text of the id with its directives filled from the arguments.
template <class... Args>
std::string FormatStr(StringId id, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0)
        return LoadStr(id);
    else
        return Format(LoadStr(id), {FormatArg(args)...});
}

template <class E, class... Args>
[[noreturn]] void Raise(StringId id, const Args&... args)
{
    throw E(FormatStr(id, args...));
}

}  // namespace rtl
