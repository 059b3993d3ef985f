// What the class library knows of a class at run time: its name and base,
// how to create it (components only), its published properties in published
// order with what a writer stores of them and, for forms, the handlers and
// fields that a form description binds by name. Classes that a description
// may name are registered by name.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class TPersistent;
class TComponent;

// One identifier of an enumeration, a set member (value: the bit number), a
// colour or an integer constant.
struct TIdent {
    const char* name;
    std::int64_t value;
};
using TIdentTable = std::span<const TIdent>;

enum class TPropKind {
    Integer,    // int64; may accept identifiers (charsets)
    Float,      // double
    Boolean,    // bool
    Enum,       // int64 ordinal; identifiers by ordinal
    Set,        // int64 bit mask; identifiers are member names by bit number
    Color,      // int64 (a TColor); identifiers or numbers
    String,     // std::wstring, window text (description bytes read in the ANSI code page)
    Bytes,      // std::string, bytes passed through unchanged
    Binary,     // std::string, the bytes of a binary block ("Glyph.Data = {...}")
    Strings,    // std::vector<std::wstring>, the lines of a string list
    Object,     // TPersistent*, an owned sub-object reached by a dotted path
    Component,  // TComponent*, a reference resolved by name
    Event,      // std::any holding the handler's std::function
};

using TPropValue = std::variant<std::int64_t, bool, std::wstring, std::string,
                                std::vector<std::wstring>, TPersistent*, TComponent*, std::any, double>;

class TClassInfo;

struct TPropInfo {
    std::string name;
    TPropKind kind;
    TIdentTable idents;
    // For Component: the class the referenced component must belong to.
    const TClassInfo* componentClass = nullptr;
    // For Event: empty std::any when no handler is bound.
    std::function<TPropValue(const TPersistent&)> get;
    // Empty for Object (a sub-object is reached, never replaced) and for a
    // read-only property.
    std::function<void(TPersistent&, const TPropValue&)> set;
    // For Integer and Color: the numbers the setter's type holds.
    std::int64_t minimum = std::numeric_limits<std::int64_t>::min();
    std::int64_t maximum = std::numeric_limits<std::int64_t>::max();
    // What a writer stores (the clauses of Publisher.h): nothing when stored
    // says no; else an ordinal value unless it equals the default, a float
    // always, a text, list, reference or event unless it is empty, and a
    // sub-object property by property.
    std::optional<std::int64_t> defaultValue{};
    std::function<bool(const TPersistent&)> stored{};
};

// A published handler of a form: binds it to a form object and returns the
// handler as the std::function of its signature, inside a std::any.
struct TMethodInfo {
    std::string name;
    std::function<std::any(TComponent& form)> bind;
    // Whether an event's value (as the event property reads it) is this
    // handler bound to form.
    std::function<bool(const std::any& event, const TComponent& form)> isBoundTo;
};

// A published field of a form, set to the component of the same name when a
// description creates it; false when the component is of the wrong class.
struct TFieldInfo {
    std::string name;
    std::function<bool(TComponent& form, TComponent* value)> assign;
};

class TClassInfo {
public:
    using Factory = TComponent* (*)(TComponent* owner);

    TClassInfo(std::string name, const TClassInfo* parent, Factory factory = nullptr);
    TClassInfo(TClassInfo&&) = default;
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const std::string& Name() const { return name_; }
    const TClassInfo* Parent() const { return parent_; }
    bool InheritsFrom(const TClassInfo& other) const;
    bool IsCreatable() const { return factory_ != nullptr; }
    TComponent* Create(TComponent* owner) const { return factory_(owner); }

    // Looked up in this class and then in its bases; names compare without
    // regard to ASCII case.
    const TPropInfo* FindProperty(std::string_view name) const;
    const TMethodInfo* FindMethod(std::string_view name) const;
    const TFieldInfo* FindField(std::string_view name) const;
    // The handler of form that an event's value is bound to; nullptr when none is.
    const TMethodInfo* FindMethodOf(const std::any& event, const TComponent& form) const;
    // Every published property of the class, in published order: the bases'
    // first; a property that a class publishes again keeps its place.
    std::vector<const TPropInfo*> PublishedProperties() const;

    void AddProperty(TPropInfo property) { properties_.push_back(std::move(property)); }
    // The property added last, for the clauses that follow it.
    TPropInfo& LastProperty();
    void AddMethod(TMethodInfo method) { methods_.push_back(std::move(method)); }
    void AddField(TFieldInfo field) { fields_.push_back(std::move(field)); }

private:
    std::string name_;
    const TClassInfo* parent_;
    Factory factory_;
    std::vector<TPropInfo> properties_;
    std::vector<TMethodInfo> methods_;
    std::vector<TFieldInfo> fields_;
};

// The class registry that form descriptions name classes from. A program
// registers the classes it uses before it loads a description.
void RegisterComponentClass(const TClassInfo& info);
const TClassInfo* FindClass(std::string_view name);

}  // namespace platform

// Declares the run-time class of a class of the library: its name, its base
// (Inherited) and the functions that return it. StaticClass is defined with
// DefineClass (Publisher.h), which takes the name and the base from here.
#define PLATFORM_CLASS(Self, Base)                                                   \
public:                                                                              \
    using Inherited = Base;                                                          \
    static constexpr const char* StaticClassName = #Self;                            \
    static const ::platform::TClassInfo& StaticClass();                              \
    const ::platform::TClassInfo& Class() const override { return StaticClass(); }
