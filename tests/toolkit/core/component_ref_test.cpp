// SPDX-License-Identifier: MIT
// References to components that clear themselves when the component goes.
#include "toolkit/core/ComponentRef.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A component that looks at a reference to itself while it is being freed.
class TWatched : public TComponent {
public:
    using TComponent::TComponent;
    const char* ClassName() const override { return "TWatched"; }
    const TComponentRef<TWatched>* Watcher = nullptr;
    bool* SeenWhileFreed = nullptr;   // what the reference read during the teardown

protected:
    void BeforeDestruction() override
    {
        TComponent::BeforeDestruction();
        if (Watcher && SeenWhileFreed)
            *SeenWhileFreed = Watcher->Get() != nullptr;
    }
};

TEST(ComponentRef, ReadsNullOnceTheComponentIsFreedWhoeverFreesIt)
{
    auto* owner = new TComponent(nullptr);
    auto* a = new TWatched(owner);
    auto* b = new TWatched(owner);
    TComponentRef<TWatched> refA = a;
    TComponentRef<TWatched> copyA = refA;
    TComponentRef<TWatched> refB;
    refB = b;
    auto onHeap = std::make_unique<TComponentRef<TWatched>>(b);
    a->Watcher = &refA;
    EXPECT_EQ(refA.Get(), a);
    EXPECT_EQ(copyA.Get(), a);

    a->Free();   // by hand
    EXPECT_EQ(refA.Get(), nullptr);
    EXPECT_EQ(copyA.Get(), nullptr);
    EXPECT_EQ(refB.Get(), b);

    onHeap.reset();   // a reference that goes first is simply forgotten
    b->Watcher = &refB;
    owner->Free();   // through its owner
    EXPECT_EQ(refB.Get(), nullptr);
}

TEST(ComponentRef, IsAlreadyClearedWhileTheComponentsTeardownRuns)
{
    auto* c = new TWatched(nullptr);
    TComponentRef<TWatched> ref = c;
    bool seen = true;
    c->Watcher = &ref;
    c->SeenWhileFreed = &seen;
    c->Free();
    EXPECT_FALSE(seen);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(ComponentRef, PointsElsewhereOrNowhereWhenAssigned)
{
    auto* a = new TComponent(nullptr);
    auto* b = new TComponent(nullptr);
    TComponentRef<TComponent> ref = a;
    ref = b;
    a->Free();   // no longer referred to: nothing to clear
    EXPECT_EQ(ref.Get(), b);
    ref = nullptr;
    b->Free();
    EXPECT_EQ(ref.Get(), nullptr);
    std::vector<TComponentRef<TComponent>> many;
    auto* c = new TComponent(nullptr);
    for (int i = 0; i < 20; ++i)
        many.emplace_back(c);   // copied and moved as the vector grows
    c->Free();
    for (const auto& r : many)
        EXPECT_EQ(r.Get(), nullptr);
}

}   // namespace
