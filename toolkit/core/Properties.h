// SPDX-License-Identifier: MIT
// Published properties: each class declares its own once, in one table, with
// name, kind, default, getter and setter (its DescribeProperties, in a
// <Class>Properties.cpp beside the class). Window descriptions are read and
// written through these tables; classes are created by name from a registry.
#pragma once

#include "toolkit/core/Classes.h"

#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

enum class TPropKind {
    Integer,     // int64_t
    Boolean,     // bool
    String,      // std::string
    Enum,        // int64_t ordinal; Names holds the identifiers
    Set,         // int64_t bit mask; Names holds the element identifiers
    Color,       // int64_t colour value; written with its cl name when it has one
    Component,   // TComponent*; written and read by component name
    Strings,     // std::vector<std::string>; written as Name.Strings = ( ... )
    Event,       // TMethodRef; written and read by handler name
    Object,      // a nested persistent object (Font, Constraints, Picture): Name.Sub = ...
    Resource,    // std::string: the name of a binary resource (a photograph)
};

using TPropValue =
    std::variant<std::monostate, int64_t, bool, std::string, std::vector<std::string>, TMethodRef, TComponent*>;

struct TPropInfo {
    std::string Name;
    TPropKind Kind = TPropKind::Integer;
    std::vector<std::string> Names;
    std::optional<TPropValue> Default;   // the writer leaves out a value equal to it
    std::function<TPropValue(const TObject&)> Get;
    std::function<void(TObject&, const TPropValue&)> Set;
    std::function<TPersistent*(const TObject&)> GetObject;   // Object kind
    const std::type_info* EventType = nullptr;               // Event kind
    std::function<bool(const TComponent*)> Accepts;          // Component kind: class check
};

class TPropertyTable {
public:
    const std::vector<TPropInfo>& Props() const { return FProps; }
    const TPropInfo* Find(const std::string& name) const;

    template <class C, class G, class CS, class S>
    TPropertyTable& Integer(const char* name, G (C::*get)() const, void (CS::*set)(S),
                            std::optional<int64_t> def = std::nullopt)
    {
        TPropInfo p = Info(name, TPropKind::Integer);
        if (def)
            p.Default = TPropValue(*def);
        p.Get = [get](const TObject& o) { return TPropValue(static_cast<int64_t>((static_cast<const C&>(o).*get)())); };
        p.Set = [set](TObject& o, const TPropValue& v) {
            (static_cast<CS&>(o).*set)(static_cast<std::decay_t<S>>(std::get<int64_t>(v)));
        };
        return Add(std::move(p));
    }

    template <class C, class CS, class S>
    TPropertyTable& Boolean(const char* name, bool (C::*get)() const, void (CS::*set)(S),
                            std::optional<bool> def = std::nullopt)
    {
        TPropInfo p = Info(name, TPropKind::Boolean);
        if (def)
            p.Default = TPropValue(*def);
        p.Get = [get](const TObject& o) { return TPropValue((static_cast<const C&>(o).*get)()); };
        p.Set = [set](TObject& o, const TPropValue& v) { (static_cast<CS&>(o).*set)(std::get<bool>(v)); };
        return Add(std::move(p));
    }

    template <class C, class G, class CS, class S>
    TPropertyTable& String(const char* name, G (C::*get)() const, void (CS::*set)(S),
                           std::optional<std::string> def = std::string())
    {
        TPropInfo p = Info(name, TPropKind::String);
        if (def)
            p.Default = TPropValue(*def);
        p.Get = [get](const TObject& o) { return TPropValue(std::string((static_cast<const C&>(o).*get)())); };
        p.Set = [set](TObject& o, const TPropValue& v) { (static_cast<CS&>(o).*set)(std::get<std::string>(v)); };
        return Add(std::move(p));
    }

    template <class C, class E, class CS, class S>
    TPropertyTable& Enum(const char* name, std::vector<std::string> names, E (C::*get)() const, void (CS::*set)(S),
                         std::optional<std::type_identity_t<E>> def = std::nullopt)
    {
        TPropInfo p = Info(name, TPropKind::Enum, std::move(names));
        if (def)
            p.Default = TPropValue(static_cast<int64_t>(*def));
        p.Get = [get](const TObject& o) { return TPropValue(static_cast<int64_t>((static_cast<const C&>(o).*get)())); };
        p.Set = [set](TObject& o, const TPropValue& v) {
            (static_cast<CS&>(o).*set)(static_cast<std::decay_t<S>>(std::get<int64_t>(v)));
        };
        return Add(std::move(p));
    }

    template <class C, class E, class CS, class S>
    TPropertyTable& Set(const char* name, std::vector<std::string> names, TSet<E> (C::*get)() const, void (CS::*set)(S),
                        std::optional<TSet<std::type_identity_t<E>>> def = std::nullopt)
    {
        TPropInfo p = Info(name, TPropKind::Set, std::move(names));
        if (def)
            p.Default = TPropValue(static_cast<int64_t>(def->Mask()));
        p.Get = [get](const TObject& o) {
            return TPropValue(static_cast<int64_t>((static_cast<const C&>(o).*get)().Mask()));
        };
        p.Set = [set](TObject& o, const TPropValue& v) {
            (static_cast<CS&>(o).*set)(TSet<E>::FromMask(static_cast<uint32_t>(std::get<int64_t>(v))));
        };
        return Add(std::move(p));
    }

    template <class C, class G, class CS, class S>
    TPropertyTable& Color(const char* name, G (C::*get)() const, void (CS::*set)(S),
                          std::optional<int64_t> def = std::nullopt)
    {
        Integer(name, get, set, def);
        FProps.back().Kind = TPropKind::Color;
        return *this;
    }

    template <class C, class T, class CS, class S>
    TPropertyTable& Component(const char* name, T* (C::*get)() const, void (CS::*set)(S))
    {
        TPropInfo p = Info(name, TPropKind::Component);
        p.Default = TPropValue(static_cast<TComponent*>(nullptr));
        p.Get = [get](const TObject& o) {
            return TPropValue(static_cast<TComponent*>((static_cast<const C&>(o).*get)()));
        };
        p.Set = [set](TObject& o, const TPropValue& v) {
            (static_cast<CS&>(o).*set)(dynamic_cast<T*>(std::get<TComponent*>(v)));
        };
        p.Accepts = [](const TComponent* c) { return c == nullptr || dynamic_cast<const T*>(c) != nullptr; };
        return Add(std::move(p));
    }

    // A string list property backed by an owned list; the setter copies.
    template <class C, class L>
    TPropertyTable& Strings(const char* name, L* (C::*get)() const)
    {
        TPropInfo p = Info(name, TPropKind::Strings);
        p.Default = TPropValue(std::vector<std::string>());
        p.Get = [get](const TObject& o) { return TPropValue((static_cast<const C&>(o).*get)()->ToVector()); };
        p.Set = [get](TObject& o, const TPropValue& v) {
            (static_cast<const C&>(o).*get)()->SetStrings(std::get<std::vector<std::string>>(v));
        };
        return Add(std::move(p));
    }

    // An event held in a public field of the class.
    template <class C, class E>
    TPropertyTable& Event(const char* name, E C::*field)
    {
        TPropInfo p = Info(name, TPropKind::Event);
        p.Default = TPropValue(TMethodRef{});
        p.EventType = &typeid(E);
        p.Get = [field](const TObject& o) { return TPropValue((static_cast<const C&>(o).*field).Ref()); };
        p.Set = [field](TObject& o, const TPropValue& v) {
            static_cast<C&>(o).*field = E::FromRef(std::get<TMethodRef>(v));
        };
        return Add(std::move(p));
    }

    // An event with a getter and setter (a setter that does more than store).
    template <class C, class E, class CS, class S>
    TPropertyTable& Event(const char* name, E (C::*get)() const, void (CS::*set)(S))
    {
        TPropInfo p = Info(name, TPropKind::Event);
        p.Default = TPropValue(TMethodRef{});
        p.EventType = &typeid(E);
        p.Get = [get](const TObject& o) { return TPropValue((static_cast<const C&>(o).*get)().Ref()); };
        p.Set = [set](TObject& o, const TPropValue& v) {
            (static_cast<CS&>(o).*set)(E::FromRef(std::get<TMethodRef>(v)));
        };
        return Add(std::move(p));
    }

    template <class C, class T>
    TPropertyTable& Object(const char* name, T* (C::*get)() const)
    {
        TPropInfo p = Info(name, TPropKind::Object);
        p.GetObject = [get](const TObject& o) -> TPersistent* { return (static_cast<const C&>(o).*get)(); };
        return Add(std::move(p));
    }

    template <class C, class G, class CS, class S>
    TPropertyTable& Resource(const char* name, G (C::*get)() const, void (CS::*set)(S))
    {
        TPropInfo p = Info(name, TPropKind::Resource);
        p.Default = TPropValue(std::string());
        p.Get = [get](const TObject& o) { return TPropValue(std::string((static_cast<const C&>(o).*get)())); };
        p.Set = [set](TObject& o, const TPropValue& v) { (static_cast<CS&>(o).*set)(std::get<std::string>(v)); };
        return Add(std::move(p));
    }

    // Drops an inherited property from what this class publishes.
    TPropertyTable& Hide(const char* name);
    // Changes the declared default of an inherited property.
    TPropertyTable& Default(const char* name, TPropValue value);

    TPropertyTable& Add(TPropInfo info);

private:
    static TPropInfo Info(const char* name, TPropKind kind, std::vector<std::string> names = {})
    {
        TPropInfo p;
        p.Name = name;
        p.Kind = kind;
        p.Names = std::move(names);
        return p;
    }
    std::vector<TPropInfo> FProps;
};

// The class registry: classes are created by name while a description is read.
struct TClassEntry {
    std::string Name;
    std::string ParentName;
    std::function<TComponent*(TComponent* owner)> Create;   // empty for classes only ever roots or sub-objects
    TPropertyTable Props;   // the whole published set: the parent's, then this class's own
};

// Registers a class by name; its table starts as a copy of the parent's (which
// must be registered first) and `describe` adds its own properties. The
// toolkit's and the programs' classes register through the typed form below.
void RegisterClass(const std::string& name, const std::string& parentName,
                   std::function<TComponent*(TComponent* owner)> create, void (*describe)(TPropertyTable&));

// Passed to RegisterClass for a class that a description never creates by
// name: an abstract base, a persistent sub-object, or a form that is only ever
// the root of its own description.
struct TCreatedInCodeOnly {};
inline constexpr TCreatedInCodeOnly CreatedInCodeOnly{};

namespace registration {

template <class T, class Parent>
constexpr void CheckClassAndParent()
{
    using OwnClassName = const char* (T::*)() const;
    static_assert(std::is_same_v<decltype(&T::ClassName), OwnClassName>, "the class must override ClassName");
    if constexpr (std::is_void_v<Parent>) {
        static_assert(std::is_same_v<T, TComponent> || !std::is_base_of_v<TComponent, T>,
                      "a component class must name its parent class");
    } else {
        static_assert(std::is_base_of_v<Parent, T> && !std::is_same_v<T, Parent>,
                      "the parent must be a base of the class");
        static_assert(std::string_view(T::StaticClassName) != std::string_view(Parent::StaticClassName),
                      "the class must state its own StaticClassName");
    }
}

using TDescribe = void (*)(TPropertyTable&);

// A class that declares no DescribeProperties of its own adds nothing to its
// parent's table; calling the inherited one would apply the parent's again.
// (Compared at run time: a sanitizer build does not fold function addresses
// into constants.)
template <class T, class Parent>
TDescribe OwnDescription()
{
    if constexpr (!std::is_void_v<Parent>) {
        if (&T::DescribeProperties == &Parent::DescribeProperties)
            return nullptr;
    }
    return &T::DescribeProperties;
}

template <class T, class Parent>
void Register(std::function<TComponent*(TComponent* owner)> create)
{
    CheckClassAndParent<T, Parent>();
    std::string parentName;
    if constexpr (!std::is_void_v<Parent>)
        parentName = Parent::StaticClassName;
    RegisterClass(T::StaticClassName, parentName, std::move(create), OwnDescription<T, Parent>());
}

}   // namespace registration

// Registers T under its StaticClassName with Parent's properties followed by
// its own, for a description to create by name. Parent is void only for
// TComponent and the persistent sub-objects (fonts, pictures), whose tables
// start empty.
template <class T, class Parent = void>
void RegisterClass()
{
    static_assert(
        requires(TComponent * owner) { new T(owner); },
        "a class that descriptions create needs a constructor taking the owner");
    registration::Register<T, Parent>([](TComponent* owner) -> TComponent* { return new T(owner); });
}

template <class T, class Parent = void>
void RegisterClass(TCreatedInCodeOnly)
{
    registration::Register<T, Parent>(nullptr);
}

const TClassEntry* FindClassEntry(const std::string& name);
// The table of an object's exact class; nullptr when the class is not registered.
const TPropertyTable* PropertiesOf(const TObject& object);

// What a form class offers its description: handlers by name and the fields
// that receive its components after reading.
class TFormBindings {
public:
    template <auto Method>
    TFormBindings& Handler(const char* name)
    {
        FHandlers[name] = [](TObject* form) { return MakeRef<Method>(form); };
        return *this;
    }

    template <class C, class T>
    TFormBindings& Field(const char* name, T* C::*field)
    {
        FFields.push_back({name, [field](TObject* form, TComponent* c) -> bool {
                               T* typed = dynamic_cast<T*>(c);
                               static_cast<C*>(form)->*field = typed;
                               return typed != nullptr;
                           }});
        return *this;
    }

    // The handler bound to `form`, or an empty reference when there is none by that name.
    TMethodRef FindHandler(TObject* form, const std::string& name) const;
    std::string HandlerName(const TMethodRef& ref, TObject* form) const;

    struct FieldBinding {
        std::string Name;
        std::function<bool(TObject* form, TComponent* component)> Assign;
    };
    const std::vector<FieldBinding>& Fields() const { return FFields; }

private:
    template <auto Method>
    static TMethodRef MakeRef(TObject* form)
    {
        return MakeRefOf<Method>(form, Method);
    }
    template <auto Method, class C, class R, class... A>
    static TMethodRef MakeRefOf(TObject* form, R (C::*)(A...))
    {
        return TEvent<R(A...)>::template Of<Method>(static_cast<C*>(form)).Ref();
    }

    std::map<std::string, std::function<TMethodRef(TObject*)>> FHandlers;
    std::vector<FieldBinding> FFields;
};
