// SPDX-License-Identifier: MIT
// A reference to a component that cannot dangle: it reads nullptr from the
// moment the component's destruction begins. Fields that point at components
// their holder does not own use it, and so does code that holds a component
// across a call that may run a handler, which may free it.
#pragma once

#include "toolkit/core/Classes.h"

// The untyped half: the component keeps a list of the references to it and
// clears them when it is freed, in the step that sends its free notifications.
class TComponentRefBase {
public:
    TComponentRefBase() = default;
    TComponentRefBase(const TComponentRefBase& other) { Reset(other.FComponent); }
    TComponentRefBase& operator=(const TComponentRefBase& other)
    {
        Reset(other.FComponent);
        return *this;
    }
    ~TComponentRefBase() { Reset(nullptr); }

protected:
    void Reset(TComponent* component);
    TComponent* FComponent = nullptr;

private:
    friend class TComponent;
};

template <class T>
class TComponentRef : private TComponentRefBase {
public:
    TComponentRef() = default;
    TComponentRef(T* component) { Reset(component); }
    TComponentRef& operator=(T* component)
    {
        Reset(component);
        return *this;
    }

    T* Get() const { return static_cast<T*>(FComponent); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
};
