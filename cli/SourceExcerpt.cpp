/*
 * Cuts one line out of a text form and marks a column of it with a caret. ExcerptOfFile reads the
 * line from disk and passes it to SourceExcerpt; LineOfText finds one in text already in memory.
 */
#include "SourceExcerpt.h"

#include <algorithm>
#include <fstream>

namespace tolvexc {

std::optional<std::string_view> LineOfText(std::string_view text, std::int32_t line)
{
    if (text.starts_with(TextEncoding::ByteOrderMark))
        text.remove_prefix(TextEncoding::ByteOrderMark.size());
    std::size_t start = 0;
    for (std::int32_t i = 1; i < line; ++i) {
        start = text.find('\n', start);
        if (start == std::string_view::npos)
            return std::nullopt;
        ++start;
    }
    std::string_view found = text.substr(start, text.find('\n', start) - start);
    if (found.ends_with('\r'))
        found.remove_suffix(1);
    return found;
}

std::string SourceExcerpt(std::string_view line, std::int32_t column, const TextEncoding& encoding)
{
    // A column below 1 counts as 1; column 5 asks for the bytes of the first 4 characters.
    const std::size_t before = encoding.BytesOf(line, static_cast<std::size_t>(std::max(column, 1) - 1));
    return encoding.ToUtf8(line) + "\n" + encoding.Indent(line.substr(0, before)) + "^\n";
}

std::string ExcerptOfFile(const std::filesystem::path& path, rtl::TextPlace place, const rtl::CodePage& codePage)
{
    std::ifstream in(path, std::ios::binary);
    std::string first;
    if (!std::getline(in, first))
        return {};
    std::string line = first;
    for (std::int32_t i = 1; i < place.line; ++i)
        if (!std::getline(in, line))
            return {};
    // The encoding is judged by the first line whichever line is shown, so that line is kept
    // apart.
    const TextEncoding encoding(first, codePage);
    if (place.line == 1 && encoding.Utf8())
        line.erase(0, TextEncoding::ByteOrderMark.size());
    // Binary mode leaves the carriage return of a CR LF end in the line.
    if (line.ends_with('\r'))
        line.pop_back();
    return SourceExcerpt(line, place.column, encoding);
}

}  // namespace tolvexc
