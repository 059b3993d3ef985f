// Where two byte strings first differ, and how to name that place: an offset
// in a binary form, a line and a column in a text form.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvexc {

// The first offset at which the two differ (the shorter one's length when it
// is a prefix of the other); nothing when they are equal.
std::optional<std::size_t> FirstDifference(std::string_view a, std::string_view b);

// "offset 26 (0x1A)".
std::string DescribeOffset(std::size_t offset);

// "line 3, column 12": lines counted by line feeds from 1, columns in bytes
// from 1.
std::string DescribeTextPosition(std::string_view text, std::size_t offset);

}  // namespace tolvexc
