// SPDX-License-Identifier: MIT
#include "toolkit/core/Properties.h"

#include <algorithm>
#include <cctype>

namespace {

// Orders registry keys without regard to case, so "TButton" and "tbutton" name one entry. Each
// char goes through unsigned char before std::tolower, because a negative char is outside the
// range tolower accepts.
struct TNoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    }
};

using TClassRegistry = std::map<std::string, TClassEntry, TNoCaseLess>;

// The registry is a function-local static, so its first use creates it, even when that use comes
// from another file's static initialiser.
TClassRegistry& Registry()
{
    // The root classes are there before anything registers, whatever the
    // order of static initialisation, so that every class can name them as parent.
    static TClassRegistry registry = [] {
        TClassRegistry r;
        // TPersistent gets no creator and an empty table, so a description can never create it by
        // name.
        r[TPersistent::StaticClassName] = TClassEntry{TPersistent::StaticClassName, "", {}, {}};
        TClassEntry component{
            TComponent::StaticClassName, "", [](TComponent* owner) { return new TComponent(owner); }, {}};
        // TComponent's table comes from its own DescribeProperties, so each class that derives
        // from it starts with Tag.
        TComponent::DescribeProperties(component.Props);
        r[TComponent::StaticClassName] = std::move(component);
        return r;
    }();
    return registry;
}

// A case-insensitive linear search that returns the first match. An iterator is returned, not a
// pointer, so Hide can erase and Add can replace.
std::vector<TPropInfo>::iterator FindIn(std::vector<TPropInfo>& props, const std::string& name)
{
    return std::find_if(props.begin(), props.end(), [&](const TPropInfo& p) { return SameText(p.Name, name); });
}

}   // namespace

// The pointer aims into FProps, so a later Add that appends or a Hide on the same table can
// invalidate it.
const TPropInfo* TPropertyTable::Find(const std::string& name) const
{
    auto it = std::find_if(FProps.begin(), FProps.end(), [&](const TPropInfo& p) { return SameText(p.Name, name); });
    return it == FProps.end() ? nullptr : &*it;
}

TPropertyTable& TPropertyTable::Hide(const char* name)
{
    auto it = FindIn(FProps, name);
    // Hiding a name the table lacks is an error. Silently ignoring it would hide a misspelt name
    // from its author.
    if (it == FProps.end())
        throw EComponentError(std::string("Cannot hide property '") + name + "': it is not published");
    FProps.erase(it);
    return *this;
}

TPropertyTable& TPropertyTable::Default(const char* name, TPropValue value)
{
    auto it = FindIn(FProps, name);
    if (it == FProps.end())
        throw EComponentError(std::string("Cannot change the default of property '") + name + "': it is not published");
    it->Default = std::move(value);
    return *this;
}

// Replacing in place keeps an overridden property at its inherited position, so descriptions list
// properties in the same order across the hierarchy.
TPropertyTable& TPropertyTable::Add(TPropInfo info)
{
    // A class that declares an inherited property again keeps its place in the order.
    auto it = FindIn(FProps, info.Name);
    if (it != FProps.end())
        *it = std::move(info);
    else
        FProps.push_back(std::move(info));
    return *this;
}

void RegisterClass(const std::string& name, const std::string& parentName,
                   std::function<TComponent*(TComponent* owner)> create, void (*describe)(TPropertyTable&))
{
    TClassRegistry& registry = Registry();
    TClassEntry entry{name, parentName, std::move(create), {}};
    // An empty parent name starts the class with an empty table.
    if (!parentName.empty()) {
        auto parent = registry.find(parentName);
        if (parent == registry.end())
            throw EComponentError("Class " + name + " names parent " + parentName + ", which is not registered");
        // The parent's table is copied once, at registration, so properties the parent gains later
        // never reach this class.
        entry.Props = parent->second.Props;
    }
    if (describe)
        describe(entry.Props);
    // Assigning in place keeps pointers handed out by FindClassEntry valid.
    registry[name] = std::move(entry);
}

// Lookup ignores case through the registry's comparator. Map nodes never move, so the returned
// pointer stays valid while other classes register.
const TClassEntry* FindClassEntry(const std::string& name)
{
    TClassRegistry& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : &it->second;
}

const TPropertyTable* PropertiesOf(const TObject& object)
{
    // Only the object's exact class name is looked up. No parent table serves as a fallback when
    // that class is not registered.
    const TClassEntry* entry = FindClassEntry(object.ClassName());
    return entry ? &entry->Props : nullptr;
}

TMethodRef TFormBindings::FindHandler(TObject* form, const std::string& name) const
{
    // FHandlers uses the map's default ordering, which respects case. So the exact name is tried
    // in O(log n) first, and a linear case-insensitive scan runs only when that fails.
    auto it = FHandlers.find(name);
    if (it == FHandlers.end())
        it = std::find_if(FHandlers.begin(), FHandlers.end(), [&](const auto& h) { return SameText(h.first, name); });
    if (it == FHandlers.end())
        return {};
    // Each call binds a new reference to this form; none is cached.
    return it->second(form);
}

std::string TFormBindings::HandlerName(const TMethodRef& ref, TObject* form) const
{
    if (!ref.Code)
        return {};
    // Each handler is bound to the form and compared by object and code only. The first name in
    // map order that matches is returned.
    for (const auto& [name, make] : FHandlers)
        if (make(form) == ref)
            return name;
    return {};
}
