// Finding a text in the editor's text as the find and replace commands do:
// forwards or backwards from a place, wrapping round the end, with or
// without regard to case, whole words only or anywhere. Characters are
// compared as typed: a full-width letter never matches a half-width one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TSearch {
    std::wstring what;
    bool matchCase = false;
    bool wholeWord = false;
};

struct TMatch {
    int start;
    int length;
    // The search went round the end (or the start) of the text to find it.
    bool wrapped;
    bool operator==(const TMatch&) const = default;
};

// The first match at or after from (down), or the last one that ends at or
// before from (up); when there is none on that side, the search goes on from
// the other end of the text.
std::optional<TMatch> FindMatch(std::wstring_view text, const TSearch& search, int from, bool down);

// Whether the stretch of text is a match of the search (the selection a
// Replace replaces).
bool IsMatchAt(std::wstring_view text, const TSearch& search, int start, int length);

// Every match, from the start, none overlapping.
std::vector<int> FindAll(std::wstring_view text, const TSearch& search);
