// Where each object of a text form begins: the lines that open an object
// ("object", "inherited" or "inline" as their first word), in the order of
// the text, which is the order in which a form tree holds its objects (each
// object before its children, children in turn).
#pragma once

#include "formconv/FormObject.h"

#include <string_view>
#include <vector>

// The lines, counted from 1, of a text whose lines end in CR, LF or CR LF.
std::vector<int> ObjectLines(std::wstring_view text);

// The object's place in the tree's order (the root 0), or -1 when the tree
// does not hold it.
int ObjectIndex(const formconv::TFormObject& root, const formconv::TFormObject* object);
