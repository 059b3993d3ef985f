// Defines the run-time class of a class of the library, and registers its
// published properties in published order, from its getters, setters and
// events, with what a form writer stores of them; and, for forms, their
// handlers and fields.
#pragma once

#include "ClassInfo.h"
#include "Component.h"

#include <any>
#include <cassert>
#include <functional>
#include <limits>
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
    TPublisher& Float(const char* name, G get, S set)
    {
        return Typed<double>(name, TPropKind::Float, get, set);
    }

    template <typename G, typename S>
    TPublisher& Boolean(const char* name, G get, S set)
    {
        info_.AddProperty({name, TPropKind::Boolean, {}, nullptr,
                           [get](const TPersistent& o) { return TPropValue(static_cast<bool>(std::invoke(get, Self(o)))); },
                           [set](TPersistent& o, const TPropValue& v) { std::invoke(set, Self(o), std::get<bool>(v)); }});
        return *this;
    }
    // A read-only property: a description cannot set it and a writer never stores it.
    template <typename G>
    TPublisher& Boolean(const char* name, G get)
    {
        info_.AddProperty({name, TPropKind::Boolean, {}, nullptr,
                           [get](const TPersistent& o) { return TPropValue(static_cast<bool>(std::invoke(get, Self(o)))); },
                           nullptr});
        return Stored(false);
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
    TPublisher& Binary(const char* name, G get, S set)
    {
        return Typed<std::string>(name, TPropKind::Binary, get, set);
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
    // An event: a std::function member of the class or of a base; a
    // description binds it to a handler of the form by name.
    template <typename E, typename Owner>
    TPublisher& Event(const char* name, E Owner::*event)
    {
        static_assert(std::is_base_of_v<Owner, C>);
        info_.AddProperty({name, TPropKind::Event, {}, nullptr,
                           [event](const TPersistent& o) {
                               const E& handler = Self(o).*event;
                               return TPropValue(handler ? std::any(handler) : std::any());
                           },
                           [event](TPersistent& o, const TPropValue& v) {
                               Self(o).*event = std::any_cast<E>(std::get<std::any>(v));
                           }});
        return *this;
    }

    // An inherited property published again, to give it this class's own
    // clauses (below); it keeps its place in the published order.
    TPublisher& Redeclared(const char* name)
    {
        const TPropInfo* inherited = info_.Parent()->FindProperty(name);
        assert(inherited != nullptr);
        info_.AddProperty(*inherited);
        return *this;
    }

    // The clauses that say what a form writer stores of the property just
    // published, one short clause on its line. Without one, an ordinal or a
    // float value is always stored; a text, list, reference or event only
    // when it is not empty; a sub-object property by property.
    //
    // The value a writer leaves out (ordinal properties: integers, booleans,
    // enumerations, sets, colours). It is what a description means when it
    // does not name the property, and it may differ from what a fresh object
    // reads: then a form stores that fresh value explicitly.
    //     p.Enum("Align", &TControl::Align, &TControl::SetAlign, alignIdents).Default(alNone)
    template <typename V>
    TPublisher& Default(V value)
    {
        TPropInfo& property = info_.LastProperty();
        assert(property.kind == TPropKind::Integer || property.kind == TPropKind::Boolean ||
               property.kind == TPropKind::Enum || property.kind == TPropKind::Set ||
               property.kind == TPropKind::Color);
        property.defaultValue = static_cast<std::int64_t>(value);
        return *this;
    }
    // Every value is stored: drops the default of a redeclared property.
    TPublisher& NoDefault()
    {
        info_.LastProperty().defaultValue.reset();
        return *this;
    }
    // Never stored (false), or stored only when the predicate holds for the
    // object; an ordinal value equal to the default still is not.
    //     p.Object("Font", &TControl::Font).Stored(std::not_fn(&TControl::ParentFont))
    TPublisher& Stored(bool stored)
    {
        info_.LastProperty().stored = [stored](const TPersistent&) { return stored; };
        return *this;
    }
    template <typename P>
    TPublisher& Stored(P predicate)
    {
        info_.LastProperty().stored = [predicate](const TPersistent& o) {
            return static_cast<bool>(std::invoke(predicate, Self(o)));
        };
        return *this;
    }

    // A handler of the form, bound by name.
    template <typename... Args>
    TPublisher& Handler(const char* name, void (C::*method)(Args...))
    {
        using Bound = TBoundMethod<C, C, Args...>;
        info_.AddMethod({name,
                         [method](TComponent& form) {
                             return std::any(std::function<void(Args...)>(MethodOf(&static_cast<C&>(form), method)));
                         },
                         [method](const std::any& event, const TComponent& form) {
                             const auto* handler = std::any_cast<std::function<void(Args...)>>(&event);
                             const Bound* bound = handler != nullptr ? handler->template target<Bound>() : nullptr;
                             return bound != nullptr && bound->method == method &&
                                    bound->object == dynamic_cast<const C*>(&form);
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
        using Number = typename std::conditional_t<std::is_enum_v<Value>, std::underlying_type<Value>,
                                                   std::type_identity<Value>>::type;
        TPropInfo property{name, kind, idents, nullptr,
                           [get](const TPersistent& o) {
                               return TPropValue(static_cast<std::int64_t>(std::invoke(get, Self(o))));
                           },
                           [set](TPersistent& o, const TPropValue& v) {
                               std::invoke(set, Self(o), static_cast<Value>(std::get<std::int64_t>(v)));
                           }};
        property.minimum = std::numeric_limits<Number>::min();
        if constexpr (sizeof(Number) < sizeof(std::int64_t))
            property.maximum = std::numeric_limits<Number>::max();
        info_.AddProperty(std::move(property));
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

// The factory of C when it is a component that an owner can create.
template <typename C>
TClassInfo::Factory FactoryOf()
{
    if constexpr (std::is_base_of_v<TComponent, C> && !std::is_abstract_v<C> &&
                  std::is_constructible_v<C, TComponent*>)
        return [](TComponent* owner) -> TComponent* { return new C(owner); };
    else
        return nullptr;
}

// The run-time class of C, made on the first call: the name and the base
// that PLATFORM_CLASS declares, the factory when C is a creatable component,
// and what publish registers:
//     const TClassInfo& TEdit::StaticClass()
//     {
//         return DefineClass<TEdit>([](TPublisher<TEdit>& p) {
//             p.Integer("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength)
//                 .Event("OnChange", &TEdit::OnChange);
//         });
//     }
template <typename C, typename Publish>
const TClassInfo& DefineClass(Publish publish)
{
    static const TClassInfo info = [&] {
        TClassInfo made(C::StaticClassName, &C::Inherited::StaticClass(), FactoryOf<C>());
        TPublisher<C> publisher(made);
        publish(publisher);
        return made;
    }();
    return info;
}

// The same for a class that publishes nothing of its own.
template <typename C>
const TClassInfo& DefineClass()
{
    return DefineClass<C>([](TPublisher<C>&) {});
}

}  // namespace platform
