// Where two byte strings first differ, and where that lies in a text form:
// its line and column.
#pragma once

#include "TextEncoding.h"

#include "rtl/Exception.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tolvexc {

// The first offset at which the two differ (the shorter one's length when it
// is a prefix of the other); nothing when they are equal.
std::optional<std::size_t> FirstDifference(std::string_view a, std::string_view b);

// The line (counted by line feeds from 1) and the column (in characters of
// the encoding from 1, a byte-order mark not counted) of the byte at offset.
rtl::TextPlace TextPlaceAt(std::string_view text, std::size_t offset, const TextEncoding& encoding);

}  // namespace tolvexc
