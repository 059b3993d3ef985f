// What matches an object or a property of one version of a form with the
// same one of another: a property by its name, a named object by its name,
// an object without a name by its class and its place among the unnamed
// siblings of that class. Names match whatever the case of their ASCII
// letters, as the designer treats them; a name that repeats among siblings
// matches by its place among the siblings of that name.
#pragma once

#include "formconv/FormObject.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace formmerge {

std::vector<std::string> ChildKeys(const std::vector<formconv::TFormObject>& children);
std::vector<std::string> PropertyKeys(const std::vector<formconv::TFormProperty>& properties);

// A child's part of a path: its name, or "(TClass 2)" for the second
// unnamed child of that class.
std::string PathPart(std::string_view key, const formconv::TFormObject& child);

// The keys of one list of siblings, each with its place in the list.
class TKeyIndex {
public:
    explicit TKeyIndex(std::vector<std::string> keys);
    // The index holds views of its own keys.
    TKeyIndex(const TKeyIndex&) = delete;
    TKeyIndex& operator=(const TKeyIndex&) = delete;

    const std::vector<std::string>& Keys() const { return keys_; }
    std::optional<std::size_t> Find(std::string_view key) const;
    bool Has(std::string_view key) const { return places_.contains(key); }

private:
    std::vector<std::string> keys_;
    std::unordered_map<std::string_view, std::size_t> places_;
};

}  // namespace formmerge
