/*
 * Answers questions about a class from tables filled in at run time, and keeps the map from class
 * name to class. A lookup starts at the class asked and climbs the parent pointers, so an entry of
 * a derived class hides one of the same name in a base. The results are pointers into each class's
 * own vectors, so adding entries to a class afterwards can leave them dangling.
 */
#include "ClassInfo.h"

#include "rtl/AsciiCase.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace platform {

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent, Factory factory)
    : name_(std::move(name)), parent_(parent), factory_(factory)
{
}

// Classes are compared by address, not by name, and a class counts as inheriting from itself.
bool TClassInfo::InheritsFrom(const TClassInfo& other) const
{
    for (const TClassInfo* c = this; c != nullptr; c = c->parent_)
        if (c == &other)
            return true;
    return false;
}

namespace {

template <typename Item>
const Item* FindIn(const TClassInfo* info, std::string_view name,
                   const std::vector<Item>& (*items)(const TClassInfo&))
{
    for (const TClassInfo* c = info; c != nullptr; c = c->Parent())
        for (const Item& item : items(*c))
            if (rtl::SameTextAscii(item.name, name))
                return &item;
    return nullptr;
}

}  // namespace

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const
{
    return FindIn<TPropInfo>(this, name, [](const TClassInfo& c) -> const std::vector<TPropInfo>& {
        return c.properties_;
    });
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const
{
    return FindIn<TMethodInfo>(this, name, [](const TClassInfo& c) -> const std::vector<TMethodInfo>& {
        return c.methods_;
    });
}

const TFieldInfo* TClassInfo::FindField(std::string_view name) const
{
    return FindIn<TFieldInfo>(this, name, [](const TClassInfo& c) -> const std::vector<TFieldInfo>& {
        return c.fields_;
    });
}

const TMethodInfo* TClassInfo::FindMethodOf(const std::any& event, const TComponent& form) const
{
    for (const TClassInfo* c = this; c != nullptr; c = c->parent_)
        for (const TMethodInfo& method : c->methods_)
            if (method.isBoundTo(event, form))
                return &method;
    return nullptr;
}

std::vector<const TPropInfo*> TClassInfo::PublishedProperties() const
{
    std::vector<const TPropInfo*> properties = parent_ != nullptr ? parent_->PublishedProperties()
                                                                   : std::vector<const TPropInfo*>{};
    // A republished property takes over the slot of the base's entry: with A, B in the base and B,
    // C here, the result is A, B, C with B pointing to this class's entry.
    for (const TPropInfo& property : properties_) {
        const auto same = [&property](const TPropInfo* p) { return rtl::SameTextAscii(p->name, property.name); };
        if (const auto it = std::find_if(properties.begin(), properties.end(), same); it != properties.end())
            *it = &property;
        else
            properties.push_back(&property);
    }
    return properties;
}

TPropInfo& TClassInfo::LastProperty()
{
    assert(!properties_.empty());
    return properties_.back();
}

namespace {

struct IdentLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            // Compared as unsigned, so bytes above 0x7F sort after the ASCII letters whatever the
            // sign of char.
            const auto x = static_cast<unsigned char>(rtl::AsciiUpper(a[i]));
            const auto y = static_cast<unsigned char>(rtl::AsciiUpper(b[i]));
            if (x != y)
                return x < y;
        }
        return a.size() < b.size();
    }
};

std::map<std::string, const TClassInfo*, IdentLess>& Registry()
{
    // Built on the first call, so a registration made during static initialisation finds the map
    // ready.
    static std::map<std::string, const TClassInfo*, IdentLess> registry;
    return registry;
}

}  // namespace

// Only the address is kept, so info must outlive its use through FindClass. Registering a name
// again, in whatever case, replaces the earlier class.
void RegisterComponentClass(const TClassInfo& info)
{
    Registry()[info.Name()] = &info;
}

const TClassInfo* FindClass(std::string_view name)
{
    const auto it = Registry().find(std::string(name));
    return it == Registry().end() ? nullptr : it->second;
}

}  // namespace platform
