/*
 * Builds the text, file and copy operations of a line list on four primitives: Count, Get, Clear
 * and Add. Whatever replaces the content ends in Assign, and whatever exports it goes through Get.
 * TStringList keeps the lines in a vector, and the free functions at the end split text and change
 * its line ends.
 */
#include "Strings.h"

#include "AnsiText.h"
#include "Publisher.h"
#include "Text.h"
#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"
#include "rtl/Raise.h"
#include "rtl/StringTable.h"

#include <cassert>
#include <windows.h>

namespace platform {

const TClassInfo& TStrings::StaticClass()
{
    return DefineClass<TStrings>([](TPublisher<TStrings>& p) {
        p.Strings("Strings", &TStrings::ToVector, &TStrings::Assign);
    });
}

// Compares whole lines by character code, ignoring case and locale. Gives the first match, or -1.
int TStrings::IndexOf(std::wstring_view text) const
{
    for (int i = 0; i < Count(); ++i) {
        const std::wstring line = Get(i);
        if (CompareStringOrdinal(line.data(), static_cast<int>(line.size()), text.data(), static_cast<int>(text.size()),
                                 TRUE) == CSTR_EQUAL)
            return i;
    }
    return -1;
}

std::vector<std::wstring> TStrings::ToVector() const
{
    std::vector<std::wstring> lines;
    for (int i = 0; i < Count(); ++i)
        lines.push_back(Get(i));
    return lines;
}

void TStrings::Assign(const std::vector<std::wstring>& lines)
{
    Clear();
    for (const std::wstring& line : lines)
        Add(line);
}

// The last line gets a line end too, so a single empty line gives "\r\n" and stays distinct from
// an empty list, which gives "".
std::wstring TStrings::Text() const
{
    std::wstring text;
    for (int i = 0; i < Count(); ++i)
        text += Get(i) + L"\r\n";
    return text;
}

void TStrings::SetText(std::wstring_view text)
{
    const std::vector<std::wstring_view> lines = SplitLines(text);
    // The lines are copied out of the views before Assign clears the list, in case text points
    // into it.
    Assign(std::vector<std::wstring>(lines.begin(), lines.end()));
}

void TStrings::LoadFromStream(rtl::TStream& stream)
{
    rtl::TMemoryStream bytes;
    bytes.CopyFrom(stream);
    // Reading and decoding finish before the list is touched, so an exception in either keeps the
    // old lines.
    SetText(DecodeAnsiText(bytes.View()));
}

void TStrings::LoadFromFile(const std::filesystem::path& path)
{
    rtl::TFileStream file(path, rtl::FileMode::OpenRead);
    LoadFromStream(file);
}

void TStrings::SaveToStream(rtl::TStream& stream) const
{
    const std::string bytes = EncodeAnsiText(Text());
    stream.WriteBuffer(bytes.data(), bytes.size());
}

void TStrings::SaveToFile(const std::filesystem::path& path) const
{
    std::string bytes;
    try {
        // Encoding comes before the file is opened, so text that cannot be encoded leaves an
        // existing file as it was.
        bytes = EncodeAnsiText(Text());
    } catch (const rtl::EConvertError& error) {
        rtl::Raise<rtl::EConvertError>(rtl::SFileNotSaved, WideToUtf8(path.wstring()), error.Message());
    }
    rtl::TFileStream file(path, rtl::FileMode::Create);
    file.WriteBuffer(bytes.data(), bytes.size());
}

bool TStrings::CopyStep(const TPersistent& source)
{
    const auto* strings = dynamic_cast<const TStrings*>(&source);
    if (strings == nullptr)
        return TPersistent::CopyStep(source);
    // ToVector makes a copy first, so a list can be copied from itself although Assign begins with
    // Clear.
    Assign(strings->ToVector());
    return true;
}

const TClassInfo& TStringList::StaticClass() { return DefineClass<TStringList>(); }

std::wstring TStringList::Get(int index) const
{
    assert(index >= 0 && index < Count());
    return items_[static_cast<std::size_t>(index)];
}

void TStringList::Insert(int index, const std::wstring& text)
{
    // Count() is allowed here, unlike in Get and Delete, and appends.
    assert(index >= 0 && index <= Count());
    items_.insert(items_.begin() + index, text);
}

void TStringList::Delete(int index)
{
    assert(index >= 0 && index < Count());
    items_.erase(items_.begin() + index);
}

// The views point into text, which must outlive them. CR, LF and CRLF each end a line, and a final
// line end adds no empty line: "a\r\n\r\nb" gives "a", "" and "b", while "a\r\n" gives just "a".
std::vector<std::wstring_view> SplitLines(std::wstring_view text)
{
    std::vector<std::wstring_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(L"\r\n", start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, L"\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::wstring WithLineEnds(std::wstring_view text, std::wstring_view lineEnd)
{
    std::wstring out;
    out.reserve(text.size());
    const std::vector<std::wstring_view> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        // SplitLines does not tell whether the last line was ended, so the text is asked: with
        // "\r\n" as lineEnd, "a\nb" becomes "a\r\nb" and "a\n" becomes "a\r\n".
        if (i + 1 < lines.size() || text.ends_with(L'\r') || text.ends_with(L'\n'))
            out += lineEnd;
    }
    return out;
}

}  // namespace platform
