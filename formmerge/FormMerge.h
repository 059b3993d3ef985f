// The three-way merge of a form: BASE and the two versions made from it,
// OURS and THEIRS, merged object by object and property by property. What
// only one side changed is taken from that side; what both changed alike is
// taken once; what they changed apart is a conflict that keeps all three.
#pragma once

#include "formconv/FormObject.h"
#include "rtl/CodePage.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace formmerge {

// Each side's version; nothing where that side has none (added on the
// other side, or removed).
template <class T>
struct TConflict {
    std::optional<T> base;
    std::optional<T> ours;
    std::optional<T> theirs;
};

struct TMergedProperty {
    formconv::TFormProperty property;
    // Set instead of the property when the sides changed it apart.
    std::optional<TConflict<formconv::TFormProperty>> conflict;
};

struct TMergedObject {
    // Flags, position, class and name; no properties and no children.
    formconv::TFormObject header;
    // Set when the sides changed the header apart: the headers alone.
    std::optional<TConflict<formconv::TFormObject>> headerConflict;
    std::vector<TMergedProperty> properties;
    std::vector<TMergedObject> children;
    // Set instead of all the above when the object is a conflict as a whole
    // (removed on one side and changed on the other, or added on both with
    // different content).
    std::optional<TConflict<formconv::TFormObject>> conflict;

    // The merged object, which must hold no conflict.
    formconv::TFormObject Object() &&;
};

struct TFormMergeResult {
    TMergedObject root;
    // The paths of the conflicts ("Form1.Label1.Caption"), as found.
    std::vector<std::string> conflicts;
    // The paths of objects whose children both sides reordered apart.
    std::vector<std::string> reorderedApart;

    bool Clean() const { return conflicts.empty(); }
};

TFormMergeResult MergeForms(const formconv::TFormObject& base, const formconv::TFormObject& ours,
                            const formconv::TFormObject& theirs, const rtl::CodePage& codePage);

// The path of the root object: its name, or "(TClass)" when it has none.
std::string RootPath(const formconv::TFormObject& root);

}  // namespace formmerge
