// SPDX-License-Identifier: MIT
#include "tests/platform/platform_fixture.h"

#include <map>
#include <string>

namespace {

// Drives activation and window stacking on the headless display and checks, as text, which windows
// gained or lost activation. Named creates a recording window and stores its name in Names.
// Changes pumps the queue, turns each logged WM_ACTIVATE into "+name" or "-name", and then clears
// Log, so each call reports only what happened since the previous one. Stacking returns the
// display's stacking order as HWNDs with the top-most last: in the layer test the last entry is
// the window found at the shared point. The tests cover showing, clicking, hiding and destroying
// windows, popups that never activate, and the stay-on-top layer.
class Activation : public PlatformTest {
protected:
    // WM_ACTIVATE messages since the last call, as "+A" (activated) and "-A" (deactivated).
    std::vector<std::string> Changes()
    {
        // Pumping first delivers every pending message, so Log is complete before it is read.
        Pump();
        std::vector<std::string> out;
        for (const Received& r : Log) {
            if (r.Message != WM_ACTIVATE)
                continue;
            // A window that was not created through Named shows as "?" rather than being dropped.
            auto it = Names.find(r.Window);
            // Only WA_INACTIVE counts as a loss; any other wParam is reported as "+".
            out.push_back((r.WParam == WA_INACTIVE ? "-" : "+") + (it == Names.end() ? "?" : it->second));
        }
        // Log is cleared as a whole, so other messages logged in this pump are thrown away as
        // well; a bare Changes() call serves to discard history.
        Log.clear();
        return out;
    }

    HWND Named(const std::string& name, RECT rect, NativeWindowStyle style = {})
    {
        HWND hwnd = RecordingWindow(rect, style);
        Names[hwnd] = name;
        return hwnd;
    }

    std::vector<HWND> Stacking() const
    {
        std::vector<HWND> out;
        // Only visible windows appear here: after b and drop are hidden, the last check expects
        // just two entries.
        for (platform::WindowId id : Screen->StackingOrder())
            out.push_back(platform::WindowFromNative(id));
        return out;
    }

    using Seq = std::vector<std::string>;
    std::map<HWND, std::string> Names;
};

TEST_F(Activation, ShowingHidingAndClickingMoveTheActiveWindow)
{
    HWND a = Named("A", RECT{0, 0, 200, 200});
    HWND b = Named("B", RECT{300, 0, 500, 200});
    HWND c = Named("C", RECT{600, 0, 800, 200});
    ShowNativeWindow(a, true);
    EXPECT_EQ(Changes(), Seq{"+A"});
    ShowNativeWindow(b, true);
    ShowNativeWindow(c, true);
    // Showing each new window activates it, and the old window is told first: "-A" comes before
    // "+B".
    EXPECT_EQ(Changes(), (Seq{"-A", "+B", "-B", "+C"}));

    // The point (100, 100) lies only inside A, which is below B and C at this stage.
    Screen->MoveMouse(100, 100);
    Screen->PressButton();
    Screen->ReleaseButton();
    Pump();
    // The activation comes before the press that caused it.
    ASSERT_GE(Log.size(), 4u);
    EXPECT_EQ(Log[0].Message, WM_INPUT);
    EXPECT_EQ(KindOf(Log[0].Input), "move");
    EXPECT_EQ(Log[1].Message, WM_ACTIVATE);
    EXPECT_EQ(Log[2].Message, WM_ACTIVATE);
    EXPECT_EQ(Log[3].Message, WM_INPUT);
    EXPECT_EQ(KindOf(Log[3].Input), "down");
    // Log still holds the messages from the pump above; Changes reads and clears them.
    EXPECT_EQ(Changes(), (Seq{"-C", "+A"}));
    Screen->PressButton();   // already active: nothing
    Screen->ReleaseButton();
    EXPECT_EQ(Changes(), Seq{});

    // A was raised by the click; hiding it activates the top-most one left, C.
    ShowNativeWindow(a, false);
    EXPECT_EQ(Changes(), (Seq{"-A", "+C"}));
    ActivateNativeWindow(b);
    EXPECT_EQ(Changes(), (Seq{"-C", "+B"}));
    // Destroying the active window tells only the next one.
    DestroyWindow(b);
    EXPECT_EQ(Changes(), Seq{"+C"});
    ShowNativeWindow(c, false);
    EXPECT_EQ(Changes(), Seq{"-C"});
    // Once the last visible window is hidden, nothing is active and the display reports id 0.
    EXPECT_EQ(Screen->ActiveWindow(), 0u);
}

TEST_F(Activation, PopupsNeverTakeActivationAndKeysStayWithTheForm)
{
    NativeWindowStyle popup;
    popup.Popup = true;
    HWND form = Named("F", RECT{0, 0, 300, 300});
    HWND list = Named("P", RECT{50, 50, 150, 400}, popup);
    ShowNativeWindow(form, true);
    ShowNativeWindow(list, true);
    // The request to activate the popup produces no message, so the only change is the form's
    // activation from being shown.
    ActivateNativeWindow(list);
    EXPECT_EQ(Changes(), Seq{"+F"});

    Screen->MoveMouse(100, 350);   // over the part of the list outside the form
    Screen->PressButton();
    Screen->ReleaseButton();
    Screen->PressKey(VK_DOWN);
    Pump();
    // The press reaches the list even though no activation message follows for either window.
    EXPECT_EQ(InputsOf(list, {"down"}).size(), 1u);
    EXPECT_TRUE(Of(list, {WM_ACTIVATE}).empty());
    EXPECT_TRUE(Of(form, {WM_ACTIVATE}).empty());
    // The key goes to the active form and not to the popup under the pointer.
    EXPECT_EQ(InputsOf(form, {"key"}).size(), 1u);
    EXPECT_TRUE(InputsOf(list, {"key"}).empty());
    EXPECT_EQ(Screen->ActiveWindow(), Native(form));
}

TEST_F(Activation, StayOnTopLayerSitsBetweenNormalWindowsAndPopups)
{
    NativeWindowStyle onTop;
    onTop.TopMost = true;
    NativeWindowStyle popup;
    popup.Popup = true;
    HWND tool = Named("T", RECT{0, 0, 100, 100}, onTop);
    HWND drop = Named("P", RECT{0, 0, 100, 100}, popup);
    HWND a = Named("A", RECT{0, 0, 100, 100});
    HWND b = Named("B", RECT{0, 0, 100, 100});
    // The windows are shown in mixed order, yet the expected stacking puts normal windows lowest,
    // then the stay-on-top window, then the popup.
    for (HWND h : {drop, tool, a, b})
        ShowNativeWindow(h, true);
    EXPECT_EQ(Stacking(), (std::vector<HWND>{a, b, tool, drop}));
    // All four windows cover (50, 50), so the hit test returns the highest layer.
    EXPECT_EQ(platform::WindowFromNative(Screen->WindowAt(POINT{50, 50})), drop);

    RaiseNativeWindow(a);
    EXPECT_EQ(Stacking(), (std::vector<HWND>{b, a, tool, drop}));
    ShowNativeWindow(drop, false);
    EXPECT_EQ(platform::WindowFromNative(Screen->WindowAt(POINT{50, 50})), tool);

    // Hiding the active window prefers the stay-on-top layer.
    ActivateNativeWindow(b);
    // Discards the activation changes made so far so that the next check sees only the effect of
    // hiding b.
    Changes();
    ShowNativeWindow(b, false);
    EXPECT_EQ(Changes(), (Seq{"-B", "+T"}));

    onTop.TopMost = false;
    SetNativeWindowStyle(tool, onTop);
    EXPECT_FALSE(Screen->IsTopMost(platform::NativeWindowOf(tool)));
    RaiseNativeWindow(a);
    // With TopMost cleared, tool joins the normal layer, and raising a puts a above it. Hidden b
    // and drop are not listed.
    EXPECT_EQ(Stacking(), (std::vector<HWND>{tool, a}));
}

TEST_F(Activation, ClickOnAWindowBelowRaisesIt)
{
    HWND a = Named("A", RECT{0, 0, 200, 200});
    HWND b = Named("B", RECT{100, 100, 300, 300});
    ShowNativeWindow(a, true);
    ShowNativeWindow(b, true);
    // (50, 50) lies only in A, which sits below B.
    Screen->MoveMouse(50, 50);
    Screen->PressButton();
    Screen->ReleaseButton();
    EXPECT_EQ(Stacking(), (std::vector<HWND>{b, a}));
    // (150, 150) lies in both windows; after the click, A is on top there.
    EXPECT_EQ(platform::WindowFromNative(Screen->WindowAt(POINT{150, 150})), a);
}

}   // namespace
