// SPDX-License-Identifier: MIT
// Events: a callback bound to an object (code plus object), empty by default,
// comparable and cheap to copy. Bound with TEvent<...>::Of<&Class::Method>(object).
#pragma once

#include <typeinfo>

class TObject;

// A type-erased event value, as window descriptions and property tables pass it.
struct TMethodRef {
    TObject* Data = nullptr;
    void (*Code)() = nullptr;
    const std::type_info* Type = nullptr;
    bool operator==(const TMethodRef& o) const { return Data == o.Data && Code == o.Code; }
};

template <typename Sig>
class TEvent;

namespace detail {
template <typename M>
struct MemberOf;
template <typename C, typename R, typename... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};
}   // namespace detail

template <typename R, typename... A>
class TEvent<R(A...)> {
public:
    using Thunk = R (*)(TObject*, A...);

    TEvent() = default;

    template <auto Method>
    static TEvent Of(typename detail::MemberOf<decltype(Method)>::Class* object)
    {
        using C = typename detail::MemberOf<decltype(Method)>::Class;
        TEvent e;
        e.FData = object;
        e.FCode = [](TObject* o, A... args) -> R { return (static_cast<C*>(o)->*Method)(args...); };
        return e;
    }

    explicit operator bool() const { return FCode != nullptr; }
    bool Assigned() const { return FCode != nullptr; }
    R operator()(A... args) const { return FCode(FData, args...); }
    bool operator==(const TEvent& o) const { return FData == o.FData && FCode == o.FCode; }
    TObject* Data() const { return FData; }

    TMethodRef Ref() const { return {FData, reinterpret_cast<void (*)()>(FCode), &typeid(TEvent)}; }
    // An empty event when the reference is empty or of another signature.
    static TEvent FromRef(const TMethodRef& ref)
    {
        TEvent e;
        if (ref.Code && ref.Type && *ref.Type == typeid(TEvent)) {
            e.FData = ref.Data;
            e.FCode = reinterpret_cast<Thunk>(ref.Code);
        }
        return e;
    }

private:
    TObject* FData = nullptr;
    Thunk FCode = nullptr;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;
