// SPDX-License-Identifier: MIT
#include "toolkit/core/Classes.h"
#include "toolkit/core/ComponentRef.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

// Exact, case-sensitive comparison with ClassName, so a derived class never matches its base's
// name.
bool TObject::ClassNameIs(const char* name) const { return std::string(ClassName()) == name; }

void TPersistent::Assign(const TPersistent* source)
{
    // The source's AssignTo does the copying when the destination's Assign has no override for it;
    // a null source always raises.
    if (source) {
        source->AssignTo(this);
        return;
    }
    throw EConvertError(std::string("Cannot assign a nil to a ") + ClassName());
}

void TPersistent::AssignTo(TPersistent* dest) const
{
    // Reached when neither side handled the pair; the message names the source, then the
    // destination.
    throw EConvertError(std::string("Cannot assign a ") + ClassName() + " to a " + dest->ClassName());
}

bool IsValidIdent(const std::string& text)
{
    if (text.empty())
        return false;
    auto alpha = [](unsigned char c) { return std::isalpha(c) || c == '_'; };
    // The explicit 0x80 tests keep non-ASCII bytes out whatever the locale; "_a1" passes, "1a" and
    // "a-b" fail.
    if (!alpha(static_cast<unsigned char>(text[0])) || static_cast<unsigned char>(text[0]) >= 0x80)
        return false;
    for (unsigned char c : text)
        if (c >= 0x80 || !(std::isalnum(c) || c == '_'))
            return false;
    return true;
}

bool SameText(const std::string& a, const std::string& b)
{
    // ASCII case folding byte by byte, so "Edit1" matches "EDIT1".
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

TComponent::TComponent(TComponent* owner)
{
    // The new component has no name yet, so InsertComponent's duplicate check cannot fire here.
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Only Free sets FFreed, so destruction reached any other way ends the program.
    if (!FFreed) {
        std::fprintf(stderr, "component %s (%s) deleted without Free\n", FName.c_str(), ClassName());
        std::abort();
    }
}

void TComponent::Free()
{
    if (FFreed)
        return;
    // Set first so a repeated Free during teardown returns at once and the destructor's check
    // passes.
    FFreed = true;
    BeforeDestruction();
    delete this;
}

void TComponent::BeforeDestruction()
{
    // Marked first so TComponentRefBase::Reset refuses to attach new references during teardown.
    FComponentState.Include(csDestroying);
    // Tell everyone who holds a reference; they clear it.
    for (TComponentRefBase* ref : FRefs)
        ref->FComponent = nullptr;
    FRefs.clear();
    // Each link is undone on both sides before notifying, and the while loop rereads the list
    // because Notification may change it.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        auto& back = other->FFreeNotifies;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        other->Notification(this, opRemove);
    }
    // Owned components go first; the owner's RemoveComponent then sends opRemove, which the base
    // Notification relays to the siblings.
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        // Taking the last one frees in reverse insertion order; Remove clears the child's owner,
        // so the child's base BeforeDestruction skips RemoveComponent on this.
        TComponent* c = FComponents.back();
        Remove(c);
        c->Free();
    }
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FComponents[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const
{
    if (!FOwner)
        return -1;
    auto& list = FOwner->FComponents;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TComponent::SetName(const std::string& name)
{
    // Exact comparison, so a change of letter case alone goes on to the checks below.
    if (name == FName)
        return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("'" + name + "' is not a valid component name");
    if (!name.empty() && FOwner) {
        TComponent* other = FOwner->FindComponent(name);
        // Skipping this component itself lets "button1" become "Button1"; an empty name is taken
        // without checks.
        if (other && other != this)
            throw EComponentError("A component named " + name + " already exists");
    }
    FName = name;
}

void TComponent::SetDesigning(bool value)
{
    if (value)
        FComponentState.Include(csDesigning);
    else
        FComponentState.Exclude(csDesigning);
    // Recursive through the ownership tree, unlike SetLoading.
    for (TComponent* c : FComponents)
        c->SetDesigning(value);
}

void TComponent::SetLoading(bool value)
{
    if (value)
        FComponentState.Include(csLoading);
    else
        FComponentState.Exclude(csLoading);
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    // Unnamed components never match, so any number of them may share the empty name.
    if (name.empty())
        return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, name))
            return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    // Checked before leaving the old owner, so a throw leaves the component where it was.
    if (!component->FName.empty()) {
        TComponent* other = FindComponent(component->FName);
        if (other && other != component)
            throw EComponentError("A component named " + component->FName + " already exists");
    }
    if (component->FOwner)
        component->FOwner->RemoveComponent(component);
    Insert(component);
    // Designing is inherited from a designed new owner; an undesigned owner leaves the flag as it
    // was.
    if (FComponentState.Contains(csDesigning))
        component->SetDesigning(true);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    if (component->FOwner != this)
        return;
    // Notified while the component is still owned, then unlinked.
    Notification(component, opRemove);
    Remove(component);
}

void TComponent::Insert(TComponent* component)
{
    FComponents.push_back(component);
    component->FOwner = this;
}

void TComponent::Remove(TComponent* component)
{
    FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), component), FComponents.end());
    component->FOwner = nullptr;
}

void TComponent::FreeNotification(TComponent* component)
{
    // Null and self are ignored; the link is stored on both sides without duplicates, so whichever
    // of the two is freed first notifies the other.
    if (!component || component == this)
        return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
        FFreeNotifies.push_back(component);
    auto& back = component->FFreeNotifies;
    if (std::find(back.begin(), back.end(), this) == back.end())
        back.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    if (!component)
        return;
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), component), FFreeNotifies.end());
    auto& back = component->FFreeNotifies;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
}

void TComponentRefBase::Reset(TComponent* component)
{
    // The reference leaves the old component's FRefs and joins the new one's, so that component's
    // BeforeDestruction can clear it.
    if (component == FComponent)
        return;
    if (FComponent)
        std::erase(FComponent->FRefs, this);
    // A component on its way out is not referred to any more.
    FComponent = component && !component->IsDestroying() ? component : nullptr;
    if (FComponent)
        FComponent->FRefs.push_back(this);
}

// Only removals are relayed; as each owned component's base Notification relays in turn, the
// message reaches the whole ownership tree except the removed component.
void TComponent::Notification(TComponent* component, TOperation operation)
{
    // An owner hears about everything it owns; pass removals on so that
    // owned components can drop references too.
    if (operation == opRemove && component)
        for (TComponent* c : FComponents)
            if (c != component)
                c->Notification(component, operation);
}

std::vector<TComponent*> TComponent::GetChildren(TComponent* root) const
{
    // The root writes the components it owns that have no parent of their own.
    std::vector<TComponent*> out;
    // Any other root gets an empty list.
    if (root == this)
        for (TComponent* c : FComponents)
            if (!c->HasParent())
                out.push_back(c);
    return out;
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

// ---- string lists ----

const std::string& TStrings::Strings(int index) const
{
    // Valid indexes are 0 to Count() - 1 here and in the accessors below; Insert alone also
    // accepts Count(), which appends.
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FItems[static_cast<size_t>(index)].Text;
}

void TStrings::SetString(int index, const std::string& value)
{
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    FItems[static_cast<size_t>(index)].Text = value;
    Changed();
}

TObject* TStrings::Objects(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FItems[static_cast<size_t>(index)].Object;
}

void TStrings::SetObject(int index, TObject* object)
{
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    FItems[static_cast<size_t>(index)].Object = object;
    Changed();
}

int TStrings::Add(const std::string& value) { return AddObject(value, nullptr); }

int TStrings::AddObject(const std::string& value, TObject* object)
{
    FItems.push_back({value, object});
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int index, const std::string& value)
{
    if (index < 0 || index > Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    FItems.insert(FItems.begin() + index, Item{value, nullptr});
    Changed();
}

void TStrings::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TStrings::Clear()
{
    // Clearing an empty list raises no OnChange.
    if (FItems.empty())
        return;
    FItems.clear();
    Changed();
}

int TStrings::IndexOf(const std::string& value) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Text == value)
            return static_cast<int>(i);
    return -1;
}

std::string TStrings::Text() const
{
    // Each line gets CR LF after it: {"a","b"} gives "a\r\nb\r\n", and an empty list gives an
    // empty string.
    std::string out;
    for (const Item& item : FItems) {
        out += item.Text;
        out += "\r\n";
    }
    return out;
}

void TStrings::SetText(const std::string& text)
{
    // The bracket folds the clear and every addition into one OnChange; the old items' objects are
    // dropped.
    BeginUpdate();
    FItems.clear();
    size_t i = 0;
    while (i < text.size()) {
        size_t j = i;
        while (j < text.size() && text[j] != '\r' && text[j] != '\n')
            ++j;
        FItems.push_back({text.substr(i, j - i), nullptr});
        // CR LF is one break, a lone CR or LF one each: "a\n\nb" gives a, an empty line and b,
        // while "a\r\nb\r\n" gives just a and b.
        if (j < text.size() && text[j] == '\r') {
            ++j;
            if (j < text.size() && text[j] == '\n')
                ++j;
        } else if (j < text.size()) {
            ++j;
        }
        i = j;
    }
    Changed();
    EndUpdate();
}

void TStrings::Assign(const TPersistent* source)
{
    if (auto* other = dynamic_cast<const TStrings*>(source)) {
        if (other == this)
            return;
        // Copies texts and object pointers; assigning the list to itself raises no OnChange.
        FItems = other->FItems;
        Changed();
        return;
    }
    // Other sources go to the base, which raises on null or asks the source's AssignTo.
    TPersistent::Assign(source);
}

void TStrings::SetStrings(const std::vector<std::string>& values)
{
    FItems.clear();
    for (const auto& v : values)
        FItems.push_back({v, nullptr});
    Changed();
}

std::vector<std::string> TStrings::ToVector() const
{
    std::vector<std::string> out;
    for (const Item& item : FItems)
        out.push_back(item.Text);
    return out;
}

// Attached objects are ignored; only texts are compared.
bool TStrings::operator==(const TStrings& other) const { return ToVector() == other.ToVector(); }

void TStrings::EndUpdate()
{
    // An unmatched EndUpdate leaves the count at zero.
    if (FUpdateCount > 0)
        --FUpdateCount;
    // OnChange fires once, and only if something changed during the update.
    if (FUpdateCount == 0 && FChangedWhileUpdating) {
        FChangedWhileUpdating = false;
        Changed();
    }
}

void TStrings::Changed()
{
    // Inside an update the change is only recorded for EndUpdate.
    if (FUpdateCount > 0) {
        FChangedWhileUpdating = true;
        return;
    }
    if (OnChange)
        OnChange(this);
}
