// The one way to raise an error of the string table: the exception class,
// the text's id and the arguments its directives take.
#pragma once

#include "Exception.h"
#include "Format.h"
#include "StringTable.h"

#include <string>
#include <system_error>

namespace rtl {

template <class... Args>
TableText MakeTableText(StringId id, const Args&... args)
{
    return TableText{id, {FormatArg(args)...}};
}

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
    TableText text = MakeTableText(id, args...);
    std::string message = FormatTable(text);
    throw E(std::move(text), std::move(message));
}

// The same for a failure of the system, whose error is the reason.
template <class E, class... Args>
[[noreturn]] void RaiseSystem(std::error_code reason, StringId id, const Args&... args)
{
    TableText text = MakeTableText(id, args...);
    std::string message = FormatTable(text);
    throw E(std::move(text), std::move(message), reason);
}

}  // namespace rtl
