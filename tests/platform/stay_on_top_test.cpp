// SPDX-License-Identifier: MIT
// Who keeps a window above the others: the display raises popups always,
// stay-on-top windows only where no window manager keeps them, and ordinary
// windows never.
#include "platform/StayOnTop.h"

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

}   // namespace
