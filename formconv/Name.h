// The names of a form tree that repeat from object to object and from form to
// form: class names, property names, identifiers and set members. Each text
// is kept once for the whole process and a name is a pointer to it, so a tree
// of many small objects holds its names in eight bytes each.
#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace formconv {

class TName {
public:
    // The empty name.
    TName();
    // The name of this text, the same object for the same bytes, from any
    // thread.
    explicit TName(std::string_view text);

    std::string_view View() const { return *text_; }
    const std::string& Text() const { return *text_; }
    bool Empty() const { return text_->empty(); }

    // Equal texts are one object.
    friend bool operator==(TName a, TName b) { return a.text_ == b.text_; }
    friend bool operator==(TName a, std::string_view b) { return a.View() == b; }

private:
    // A form value keeps an identifier as the pointer alone.
    friend class TFormValue;
    explicit TName(const std::string* text) : text_(text) {}

    const std::string* text_;
};

}  // namespace formconv
