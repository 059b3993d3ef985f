// Lines of the editor's text as the control holds it (each line end one CR):
// the caret's line and column, counted from 1, and where a line starts.
#pragma once

#include <string_view>

struct TLineColumn {
    int line;
    int column;
    bool operator==(const TLineColumn&) const = default;
};

// The line and column of the place right after textBefore.
TLineColumn LineColumnAfter(std::wstring_view textBefore);

int LineCountOf(std::wstring_view text);

// The position of the first character of the line (from 1); a line past the
// last is the last one.
int LineStartOf(std::wstring_view text, int line);
