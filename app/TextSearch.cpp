/*
 * Searches a copy of the text with plain find and rfind, both sides folded to small letters when
 * case does not matter. Folding keeps the length, so a place found in the copy is the same place
 * in the caller's text. FindMatch, IsMatchAt and FindAll share Prepare and IsWholeWord and so
 * agree on what a match is. Places and lengths count UTF-16 units.
 */
#include "TextSearch.h"

#include <algorithm>
#include <windows.h>

namespace {

// The text with every letter small, as the system folds them (full-width
// letters to full-width ones); same length, same places.
std::wstring Folded(std::wstring_view text)
{
    std::wstring folded(text);
    if (!folded.empty())
        CharLowerBuffW(folded.data(), static_cast<DWORD>(folded.size()));
    return folded;
}

bool IsWordCharacter(wchar_t c) { return c == L'_' || IsCharAlphaNumericW(c); }

// The text and the words searched for, folded unless case matters.
struct TPrepared {
    std::wstring text;
    std::wstring what;
};

TPrepared Prepare(std::wstring_view text, const TSearch& search)
{
    if (search.matchCase)
        return {std::wstring(text), search.what};
    return {Folded(text), Folded(search.what)};
}

// Looks only at the neighbours of the stretch; the start and the end of the text count as borders.
// In "cat_1" the "cat" is no whole word, since "_" belongs to words.
bool IsWholeWord(std::wstring_view text, std::size_t start, std::size_t length)
{
    const bool before = start > 0 && IsWordCharacter(text[start - 1]);
    const bool after = start + length < text.size() && IsWordCharacter(text[start + length]);
    return !before && !after;
}

// The first match in [first, last), forwards.
std::optional<std::size_t> Forward(const TPrepared& p, const TSearch& search, std::size_t first, std::size_t last)
{
    // After a refused match the search moves on by one unit, not by the match's length, or an
    // overlapping one would be missed. For the whole word "a a" in "xa a a", the match at 1 is
    // refused and the one at 3 is found.
    for (std::size_t at = p.text.find(p.what, first); at != std::wstring::npos && at + p.what.size() <= last;
         at = p.text.find(p.what, at + 1)) {
        if (!search.wholeWord || IsWholeWord(p.text, at, p.what.size()))
            return at;
    }
    return std::nullopt;
}

// The last match that ends at or before last and starts at or after first.
std::optional<std::size_t> Backward(const TPrepared& p, const TSearch& search, std::size_t first, std::size_t last)
{
    // The subtraction below is unsigned and would wrap to a huge place.
    if (last < p.what.size())
        return std::nullopt;
    // rfind takes the last start allowed: to end by 10, a match of 3 characters starts at 7 at
    // most.
    for (std::size_t at = p.text.rfind(p.what, last - p.what.size()); at != std::wstring::npos && at >= first;
         at = at == 0 ? std::wstring::npos : p.text.rfind(p.what, at - 1)) {
        if (!search.wholeWord || IsWholeWord(p.text, at, p.what.size()))
            return at;
    }
    return std::nullopt;
}

}  // namespace

std::optional<TMatch> FindMatch(std::wstring_view text, const TSearch& search, int from, bool down)
{
    if (search.what.empty() || search.what.size() > text.size())
        return std::nullopt;
    const TPrepared p = Prepare(text, search);
    // A place before the text becomes 0, and one behind it the end.
    const std::size_t place = std::min(static_cast<std::size_t>(std::max(from, 0)), text.size());
    const int length = static_cast<int>(search.what.size());
    const auto match = [&](std::size_t at, bool wrapped) { return TMatch{static_cast<int>(at), length, wrapped}; };
    if (down) {
        if (const auto at = Forward(p, search, place, text.size()))
            return match(*at, false);
        // The whole text is searched again, not just the part before place, so a match that lies
        // across place is found too. The only match in the text, when already selected, is found
        // again as wrapped.
        if (const auto at = Forward(p, search, 0, text.size()))
            return match(*at, true);
    } else {
        if (const auto at = Backward(p, search, 0, place))
            return match(*at, false);
        if (const auto at = Backward(p, search, 0, text.size()))
            return match(*at, true);
    }
    return std::nullopt;
}

bool IsMatchAt(std::wstring_view text, const TSearch& search, int start, int length)
{
    if (search.what.empty() || start < 0 || length != static_cast<int>(search.what.size()) ||
        static_cast<std::size_t>(start + length) > text.size())
        return false;
    // Only the stretch is copied and folded. The word test needs the characters around it and so
    // gets the full text.
    const TPrepared p = Prepare(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)), search);
    return p.text == p.what && (!search.wholeWord || IsWholeWord(text, static_cast<std::size_t>(start), p.what.size()));
}

std::vector<int> FindAll(std::wstring_view text, const TSearch& search)
{
    std::vector<int> starts;
    // An empty text would be found at every place, and the loop below, which steps by its length,
    // would never end.
    if (search.what.empty())
        return starts;
    const TPrepared p = Prepare(text, search);
    std::optional<std::size_t> found = Forward(p, search, 0, text.size());
    while (found) {
        starts.push_back(static_cast<int>(*found));
        // Going on from the match's end keeps matches apart: "aa" in "aaaa" is found at 0 and 2.
        // ReplaceAll relies on this and on the rising order.
        found = Forward(p, search, *found + search.what.size(), text.size());
    }
    return starts;
}
