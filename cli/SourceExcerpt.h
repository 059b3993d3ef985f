// The line of a text form that a failure or a difference lies on, with a
// caret under its column: what -v shows below the failure's own line.
#pragma once

#include "TextEncoding.h"

#include "rtl/CodePage.h"
#include "rtl/Exception.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tolvexc {

// The line (from 1) of the text without its line end; a byte-order mark is
// no part of the first. Nothing when the text has fewer lines.
std::optional<std::string_view> LineOfText(std::string_view text, std::int32_t line);

// The line as UTF-8 and, below it, a caret under the character of the
// column, each ended by a line feed.
std::string SourceExcerpt(std::string_view line, std::int32_t column, const TextEncoding& encoding);

// The same for the place of a text form file, read again; empty when the
// file has no such line (any more).
std::string ExcerptOfFile(const std::filesystem::path& path, rtl::TextPlace place, const rtl::CodePage& codePage);

}  // namespace tolvexc
