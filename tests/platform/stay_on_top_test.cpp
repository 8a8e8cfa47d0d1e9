// SPDX-License-Identifier: MIT
// Who keeps a window above the others: the display raises popups always,
// stay-on-top windows only where no window manager keeps them, and ordinary
// windows never.
#include "platform/StayOnTop.h"
#include "platform/WindowStack.h"

#include <gtest/gtest.h>

namespace {
using namespace platform;

NativeWindowStyle Style(bool popup, bool topMost)
{
    NativeWindowStyle style;
    style.Popup = popup;
    style.TopMost = topMost;
    return style;
}

TEST(StayOnTop, TheDisplayRaisesPopupsAlwaysAndStayOnTopWindowsOnlyWithoutAWindowManager)
{
    struct Case {
        bool Popup, TopMost, ManagerRuns;
        TStackLayer Layer;
        bool DisplayRaises;
    };
    const Case cases[]{
        {false, false, false, TStackLayer::Normal, false},  {false, false, true, TStackLayer::Normal, false},
        {false, true, false, TStackLayer::StayOnTop, true}, {false, true, true, TStackLayer::StayOnTop, false},
        {true, false, false, TStackLayer::Popup, true},     {true, false, true, TStackLayer::Popup, true},
        {true, true, true, TStackLayer::Popup, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "popup " << c.Popup << ", stay-on-top " << c.TopMost << ", manager "
                                        << c.ManagerRuns);
        EXPECT_EQ(StackLayer(Style(c.Popup, c.TopMost)), c.Layer);
        EXPECT_EQ(DisplayKeepsAbove(Style(c.Popup, c.TopMost), c.ManagerRuns), c.DisplayRaises);
    }
    EXPECT_LT(TStackLayer::Normal, TStackLayer::StayOnTop);
    EXPECT_LT(TStackLayer::StayOnTop, TStackLayer::Popup);
}

// One stacking for both displays: by layer, and in a layer the window raised
// last on top; a hidden window takes no place, a popup never the activation.
TEST(StayOnTop, TheWindowStackOrdersByLayerThenByRaising)
{
    TWindowStack stack;
    const NativeWindowStyle normal = Style(false, false), onTop = Style(false, true), popup = Style(true, false);
    stack.Add(1, normal);
    stack.Add(2, onTop);
    stack.Add(3, normal);
    stack.Add(4, popup);
    stack.Add(5, onTop);
    for (WindowId id : {1, 2, 3, 4, 5})
        stack.SetShown(id, true);
    using Order = std::vector<WindowId>;
    EXPECT_EQ(stack.Order(), (Order{1, 3, 2, 5, 4}));
    stack.Raise(1);
    stack.Raise(2);
    EXPECT_EQ(stack.Order(), (Order{3, 1, 5, 2, 4}));
    EXPECT_EQ(stack.NextActive(), 2u);
    EXPECT_EQ(stack.TopmostWhere([](WindowId id) { return id % 2 == 1; }), 5u);
    EXPECT_EQ(stack.KeptAboveByDisplay(false), (Order{5, 2, 4}));
    EXPECT_EQ(stack.KeptAboveByDisplay(true), Order{4});

    stack.SetShown(2, false);
    stack.SetStyle(5, normal);   // no longer on top: among the ordinary windows, below 1, raised since
    stack.Remove(3);
    EXPECT_EQ(stack.Order(), (Order{5, 1, 4}));
    EXPECT_EQ(stack.NextActive(), 1u);
    stack.SetShown(1, false);
    stack.SetShown(5, false);
    EXPECT_EQ(stack.NextActive(), 0u) << "a popup alone takes no activation";
}

}   // namespace
