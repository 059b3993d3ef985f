// Registers the published properties of a class, in published order, from
// its getters and setters; and, for forms, their handlers and fields.
#pragma once

#include "ClassInfo.h"
#include "Component.h"

#include <functional>
#include <type_traits>

namespace platform {

template <typename C>
class TPublisher {
public:
    explicit TPublisher(TClassInfo& info) : info_(info) {}

    template <typename G, typename S>
    TPublisher& Integer(const char* name, G get, S set, TIdentTable idents = {})
    {
        return Scalar(name, TPropKind::Integer, get, set, idents);
    }
    template <typename G, typename S>
    TPublisher& Enum(const char* name, G get, S set, TIdentTable idents)
    {
        return Scalar(name, TPropKind::Enum, get, set, idents);
    }
    // Sets are bit masks: member n is bit n.
    template <typename G, typename S>
    TPublisher& Set(const char* name, G get, S set, TIdentTable idents)
    {
        return Scalar(name, TPropKind::Set, get, set, idents);
    }
    // Colours: an identifier ("clBtnFace") or a number.
    template <typename G, typename S>
    TPublisher& Color(const char* name, G get, S set, TIdentTable idents)
    {
        return Scalar(name, TPropKind::Color, get, set, idents);
    }

    template <typename G, typename S>
    TPublisher& Boolean(const char* name, G get, S set)
    {
        info_.AddProperty({name, TPropKind::Boolean, {}, nullptr,
                           [get](const TPersistent& o) { return TPropValue(static_cast<bool>(std::invoke(get, Self(o)))); },
                           [set](TPersistent& o, const TPropValue& v) { std::invoke(set, Self(o), std::get<bool>(v)); }});
        return *this;
    }
    template <typename G, typename S>
    TPublisher& String(const char* name, G get, S set)
    {
        return Typed<std::wstring>(name, TPropKind::String, get, set);
    }
    template <typename G, typename S>
    TPublisher& Bytes(const char* name, G get, S set)
    {
        return Typed<std::string>(name, TPropKind::Bytes, get, set);
    }
    template <typename G, typename S>
    TPublisher& Strings(const char* name, G get, S set)
    {
        return Typed<std::vector<std::wstring>>(name, TPropKind::Strings, get, set);
    }
    // An owned sub-object, reached by a dotted path ("Font.Name").
    template <typename G>
    TPublisher& Object(const char* name, G get)
    {
        info_.AddProperty({name, TPropKind::Object, {}, nullptr,
                           [get](const TPersistent& o) {
                               return TPropValue(static_cast<TPersistent*>(std::invoke(get, const_cast<C&>(Self(o)))));
                           },
                           nullptr});
        return *this;
    }
    // A reference to a component of class T, resolved by name when loading ends.
    template <typename T, typename G, typename S>
    TPublisher& Component(const char* name, G get, S set)
    {
        info_.AddProperty({name, TPropKind::Component, {}, &T::StaticClass(),
                           [get](const TPersistent& o) {
                               return TPropValue(static_cast<TComponent*>(std::invoke(get, Self(o))));
                           },
                           [set](TPersistent& o, const TPropValue& v) {
                               std::invoke(set, Self(o), dynamic_cast<T*>(std::get<TComponent*>(v)));
                           }});
        return *this;
    }
    // An event of type E (a std::function); a description binds it to a
    // handler of the form by name.
    template <typename E, typename G, typename S>
    TPublisher& Event(const char* name, G get, S set)
    {
        info_.AddProperty({name, TPropKind::Event, {}, nullptr,
                           [get](const TPersistent& o) { return TPropValue(std::any(E(std::invoke(get, Self(o))))); },
                           [set](TPersistent& o, const TPropValue& v) {
                               std::invoke(set, Self(o), std::any_cast<E>(std::get<std::any>(v)));
                           }});
        return *this;
    }

    // A handler of the form, bound by name.
    template <typename... Args>
    TPublisher& Handler(const char* name, void (C::*method)(Args...))
    {
        info_.AddMethod({name, [method](TComponent& form) {
                             C* self = &static_cast<C&>(form);
                             return std::any(std::function<void(Args...)>(
                                 [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); }));
                         }});
        return *this;
    }
    // A field of the form that receives the component of its name.
    template <typename T>
    TPublisher& Field(const char* name, T* C::*field)
    {
        info_.AddField({name, [field](TComponent& form, TComponent* value) {
                            T* typed = dynamic_cast<T*>(value);
                            if (typed == nullptr)
                                return false;
                            static_cast<C&>(form).*field = typed;
                            return true;
                        }});
        return *this;
    }

private:
    static const C& Self(const TPersistent& o) { return static_cast<const C&>(o); }
    static C& Self(TPersistent& o) { return static_cast<C&>(o); }

    template <typename G, typename S>
    TPublisher& Scalar(const char* name, TPropKind kind, G get, S set, TIdentTable idents)
    {
        using Value = std::remove_cvref_t<std::invoke_result_t<G, const C&>>;
        info_.AddProperty({name, kind, idents, nullptr,
                           [get](const TPersistent& o) {
                               return TPropValue(static_cast<std::int64_t>(std::invoke(get, Self(o))));
                           },
                           [set](TPersistent& o, const TPropValue& v) {
                               std::invoke(set, Self(o), static_cast<Value>(std::get<std::int64_t>(v)));
                           }});
        return *this;
    }
    template <typename T, typename G, typename S>
    TPublisher& Typed(const char* name, TPropKind kind, G get, S set)
    {
        info_.AddProperty({name, kind, {}, nullptr,
                           [get](const TPersistent& o) { return TPropValue(T(std::invoke(get, Self(o)))); },
                           [set](TPersistent& o, const TPropValue& v) { std::invoke(set, Self(o), std::get<T>(v)); }});
        return *this;
    }

    TClassInfo& info_;
};

}  // namespace platform
