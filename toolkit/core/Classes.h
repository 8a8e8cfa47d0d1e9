// SPDX-License-Identifier: MIT
// The root classes: objects with an exact class name, persistent objects that
// can be assigned, and components that own each other and are destroyed
// through ownership. Also the toolkit's exceptions and string lists.
#pragma once

#include "toolkit/core/Events.h"
#include "toolkit/core/Set.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class TPropertyTable;
class TComponentRefBase;

class TObject {
public:
    virtual ~TObject() = default;
    // The exact class name; every class of the toolkit and the programs overrides it.
    // A class in the class registry states its name once, in a StaticClassName
    // constant that its ClassName returns, and is registered under that name.
    virtual const char* ClassName() const { return "TObject"; }
    bool ClassNameIs(const char* name) const;
    // The inherits-from test (the class itself included).
    template <typename T>
    bool InheritsFrom() const
    {
        return dynamic_cast<const T*>(this) != nullptr;
    }
};

// The object as a T when its class is exactly T, by the class name its
// ClassName reports (a derived class does not count); nullptr otherwise.
template <typename T>
T* AsExactly(TObject* object)
{
    return object && object->ClassNameIs(T::StaticClassName) ? dynamic_cast<T*>(object) : nullptr;
}
template <typename T>
const T* AsExactly(const TObject* object)
{
    return object && object->ClassNameIs(T::StaticClassName) ? dynamic_cast<const T*>(object) : nullptr;
}

// Toolkit exceptions carry the text the application's exception report shows.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};
class EComponentError : public Exception {
    using Exception::Exception;
};
class EReadError : public Exception {
    using Exception::Exception;
};
class EListError : public Exception {
    using Exception::Exception;
};
class EConvertError : public Exception {
    using Exception::Exception;
};
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};
class EOutOfResources : public Exception {
    using Exception::Exception;
};
class EInvalidOperation : public Exception {
    using Exception::Exception;
};

class TPersistent : public TObject {
public:
    static constexpr const char* StaticClassName = "TPersistent";
    const char* ClassName() const override { return StaticClassName; }
    // Copies the value of another object; raises EConvertError when the kinds do not match.
    virtual void Assign(const TPersistent* source);

protected:
    virtual void AssignTo(TPersistent* dest) const;
};

enum TComponentStateFlag { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateFlag>;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    static constexpr const char* StaticClassName = "TComponent";
    const char* ClassName() const override { return StaticClassName; }

    // Destroys the component and, first, everything it owns. Components are
    // never deleted directly.
    void Free();

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const;
    int ComponentIndex() const;

    const std::string& Name() const { return FName; }
    // Raises EComponentError for a name that is not an identifier or is taken
    // among the owner's components (letter case ignored).
    virtual void SetName(const std::string& name);
    intptr_t Tag() const { return FTag; }
    void SetTag(intptr_t value) { FTag = value; }

    TComponentState ComponentState() const { return FComponentState; }
    bool IsLoading() const { return FComponentState.Contains(csLoading); }
    bool IsDesigning() const { return FComponentState.Contains(csDesigning); }
    bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
    // Marks this component and everything it owns as edited in a form designer.
    void SetDesigning(bool value);
    void SetLoading(bool value);

    // Letter case ignored; searches only the components this one owns.
    TComponent* FindComponent(const std::string& name) const;

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    // Asks to be told (Notification with opRemove) when `component` goes
    // away. A field that only needs to read nullptr then is a TComponentRef.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Called after a description has set all properties.
    virtual void Loaded();

    // How descriptions nest components: a control's parent control, a menu
    // item's parent item or menu. The default has no parent.
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* parent) {}
    // The components a description writes nested inside this one, in order;
    // `root` is the component whose description is written.
    virtual std::vector<TComponent*> GetChildren(TComponent* root) const;

    // The properties this class publishes, declared once per class.
    static void DescribeProperties(TPropertyTable& table);

protected:
    // Destroyed through Free only.
    ~TComponent() override;
    // Runs before any destructor: marks the component destroying, tells those
    // that asked, frees owned components. Overrides call the base first or last
    // as their teardown needs, exactly once.
    virtual void BeforeDestruction();
    virtual void Notification(TComponent* component, TOperation operation);
    void DestroyComponents();

private:
    friend class TComponentRefBase;
    void Insert(TComponent* component);
    void Remove(TComponent* component);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::vector<TComponentRefBase*> FRefs;   // references that clear when this goes
    std::string FName;
    intptr_t FTag = 0;
    TComponentState FComponentState;
    bool FFreed = false;
};

bool IsValidIdent(const std::string& text);
bool SameText(const std::string& a, const std::string& b);

// An ordered list of strings with an object attached to each.
class TStrings : public TPersistent {
public:
    const char* ClassName() const override { return "TStrings"; }

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError "List index out of bounds (i)" for a bad index.
    const std::string& Strings(int index) const;
    void SetString(int index, const std::string& value);   // keeps the object
    TObject* Objects(int index) const;
    void SetObject(int index, TObject* object);

    int Add(const std::string& value);
    int AddObject(const std::string& value, TObject* object);
    void Insert(int index, const std::string& value);
    void Delete(int index);
    void Clear();
    int IndexOf(const std::string& value) const;   // exact match, -1 when missing

    // Lines joined with CR LF after each; setting splits at CR LF, LF or CR.
    std::string Text() const;
    void SetText(const std::string& text);

    void Assign(const TPersistent* source) override;
    void SetStrings(const std::vector<std::string>& values);
    std::vector<std::string> ToVector() const;
    bool operator==(const TStrings& other) const;

    // Changes between BeginUpdate and the last EndUpdate raise OnChange once, at the end.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    TNotifyEvent OnChange;

protected:
    void Changed();

private:
    struct Item {
        std::string Text;
        TObject* Object = nullptr;
    };
    std::vector<Item> FItems;
    int FUpdateCount = 0;
    bool FChangedWhileUpdating = false;
};

class TStringList : public TStrings {
public:
    const char* ClassName() const override { return "TStringList"; }
};
