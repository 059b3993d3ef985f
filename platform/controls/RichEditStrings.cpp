/*
 * Shows a rich edit control's text as an indexed list of lines and keeps no copy of it. Line
 * positions are worked out afresh from the CRs in the control's text. Edits of single lines become
 * ReplaceRange calls on those positions, while replacing everything goes through LoadText. Line
 * ends are turned into CR on the way in, since a position counts each as one unit, and into CR LF
 * for Text.
 */
#include "RichEditStrings.h"

#include "Publisher.h"
#include "RichEdit.h"

#include <algorithm>
#include <cassert>
#include <climits>

namespace platform {

const TClassInfo& TRichEditStrings::StaticClass() { return DefineClass<TRichEditStrings>(); }

std::vector<int> TRichEditStrings::LineEnds(int limit) const
{
    constexpr int blockLength = 64 * 1024;
    std::vector<int> ends;
    const int length = edit_.TextLength();
    // A line end is a single CR, so a block boundary cannot split one.
    for (int block = 0; block < length && static_cast<int>(ends.size()) < limit; block += blockLength) {
        const std::wstring text = edit_.TextRange(block, std::min(length, block + blockLength));
        for (std::size_t i = text.find(L'\r'); i != std::wstring::npos && static_cast<int>(ends.size()) < limit;
             i = text.find(L'\r', i + 1))
            ends.push_back(block + static_cast<int>(i));
    }
    return ends;
}

std::optional<TRichEditStrings::TLineSpan> TRichEditStrings::FindLine(int index) const
{
    if (index < 0)
        return std::nullopt;
    const std::vector<int> ends = LineEnds(index + 1);
    const int found = static_cast<int>(ends.size());
    if (found < index)
        return std::nullopt;
    const int start = index == 0 ? 0 : ends[static_cast<std::size_t>(index) - 1] + 1;
    if (found > index)
        return TLineSpan{start, ends[static_cast<std::size_t>(index)], true};
    const int length = edit_.TextLength();
    if (start < length)
        return TLineSpan{start, length, false};
    return std::nullopt;
}

int TRichEditStrings::Count() const
{
    const std::vector<int> ends = LineEnds(INT_MAX);
    // Text after the last CR counts as a line: "ab\r" has one, "ab\rcd" two, an empty text none.
    const int lastStart = ends.empty() ? 0 : ends.back() + 1;
    return static_cast<int>(ends.size()) + (edit_.TextLength() > lastStart ? 1 : 0);
}

std::wstring TRichEditStrings::Get(int index) const
{
    const std::optional<TLineSpan> line = FindLine(index);
    return line ? edit_.TextRange(line->start, line->end) : std::wstring();
}

void TRichEditStrings::Insert(int index, const std::wstring& text)
{
    const std::wstring line = WithLineEnds(text, L"\r");
    if (const std::optional<TLineSpan> before = FindLine(index)) {
        edit_.ReplaceRange(before->start, before->start, line + L'\r');
        return;
    }
    assert(index == Count());
    // After the last line: a last line without a line end gets one first.
    const int length = edit_.TextLength();
    // Inserting "cd" after "ab" gives "ab\rcd"; after "ab\r" it gives "ab\rcd\r".
    if (length > 0 && edit_.TextRange(length - 1, length) != L"\r")
        edit_.ReplaceRange(length, length, L'\r' + line);
    else
        edit_.ReplaceRange(length, length, line + L'\r');
}

void TRichEditStrings::Delete(int index)
{
    const std::optional<TLineSpan> line = FindLine(index);
    assert(line);
    if (!line)
        return;
    if (line->ended)
        edit_.ReplaceRange(line->start, line->end + 1, {});
    else  // the last line, and the line end before it
        edit_.ReplaceRange(std::max(0, line->start - 1), line->end, {});
}

void TRichEditStrings::Assign(const std::vector<std::wstring>& lines)
{
    std::wstring text;
    for (const std::wstring& line : lines)
        text += line + L"\r\n";
    SetText(text);
}

std::wstring TRichEditStrings::Text() const { return WithLineEnds(edit_.TextRange(0, edit_.TextLength()), L"\r\n"); }

void TRichEditStrings::SetText(std::wstring_view text) { edit_.LoadText(WithLineEnds(text, L"\r")); }

}  // namespace platform
