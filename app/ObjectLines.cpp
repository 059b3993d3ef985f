/*
 * Links a form's text to its tree by counting objects in both in the same order. ObjectLines scans
 * the text line by line without parsing it, and ObjectIndex walks the tree, so the index of an
 * object picks its line from the list.
 */
#include "ObjectLines.h"

#include <algorithm>
#include <cwctype>

namespace {

// Whether the line's first word is one that opens an object, followed by
// the object's name or class and not by " = " of a property.
bool OpensObject(std::wstring_view line)
{
    const std::size_t start = line.find_first_not_of(L" \t");
    if (start == std::wstring_view::npos)
        return false;
    line.remove_prefix(start);
    for (std::wstring_view keyword : {L"object", L"inherited", L"inline"}) {
        // The space or tab after the keyword rules out longer words such as "objects". The length
        // test also keeps std::equal within the line.
        if (line.size() <= keyword.size() || (line[keyword.size()] != L' ' && line[keyword.size()] != L'\t'))
            continue;
        const bool same = std::equal(keyword.begin(), keyword.end(), line.begin(),
                                     [](wchar_t a, wchar_t b) { return a == std::towlower(b); });
        const std::size_t next = line.find_first_not_of(L" \t", keyword.size());
        // "object Form1: TForm1" passes, while "Inline = True" is a property.
        if (same && next != std::wstring_view::npos && line[next] != L'=')
            return true;
    }
    return false;
}

bool Walk(const formconv::TFormObject& object, const formconv::TFormObject* wanted, int& index)
{
    if (&object == wanted)
        return true;
    for (const formconv::TFormObject& child : object.children) {
        // Counts a child before its own children: a root with A, A's child A1, and B gets 0, 1, 2
        // and 3.
        ++index;
        if (Walk(child, wanted, index))
            return true;
    }
    return false;
}

}  // namespace

std::vector<int> ObjectLines(std::wstring_view text)
{
    std::vector<int> lines;
    int number = 1;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(L"\r\n", start), text.size());
        if (OpensObject(text.substr(start, end - start)))
            lines.push_back(number);
        ++number;
        // A CR LF counts as one line end. At the end of the text this sets start past size(),
        // which ends the loop.
        start = end + (text.substr(end, 2) == L"\r\n" ? 2 : 1);
    }
    return lines;
}

int ObjectIndex(const formconv::TFormObject& root, const formconv::TFormObject* object)
{
    int index = 0;
    return Walk(root, object, index) ? index : -1;
}
