// The first step of every plain property setter: compare, and store only a
// different value. It says whether the value changed, so that the setter
// repaints, re-lays out or notifies only then:
//     void TFont::SetColor(TColor color) { if (ChangeProperty(color_, color)) Changed(); }
#pragma once

#include <utility>

namespace platform {

template <typename T, typename V>
bool ChangeProperty(T& field, V&& value)
{
    if (field == value)
        return false;
    field = std::forward<V>(value);
    return true;
}

}  // namespace platform
