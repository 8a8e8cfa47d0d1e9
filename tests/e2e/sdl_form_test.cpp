// SPDX-License-Identifier: MIT
// A form read from a window description, shown through the SDL2 display on a
// real X server: the real pointer's enter, leave and click reach its control.
#include "tests/e2e/e2e_fixture.h"

#include "platform/Display.h"
#include "toolkit/Toolkit.h"
#include "toolkit/stdctrls/ExtCtrls.h"
#include "toolkit/forms/Forms.h"
#include "toolkit/streaming/Streaming.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {
using namespace e2e;

// Records enter, click and leave in order of arrival; enter and leave count only when LParam is 0,
// and every message still reaches TPanel so the panel behaves as usual.
class TTargetPanel : public TPanel {
public:
    using TPanel::TPanel;
    const char* ClassName() const override { return "TTargetPanel"; }
    std::vector<std::string> Seen;
    void WndProc(TMessage& m) override
    {
        if (m.Msg == CM_MOUSEENTER && m.LParam == 0)
            Seen.push_back("enter");
        if (m.Msg == CM_MOUSELEAVE && m.LParam == 0)
            Seen.push_back("leave");
        TPanel::WndProc(m);
    }
    void Click() override
    {
        Seen.push_back("click");
        TPanel::Click();
    }
};

// poDesigned keeps the form at 100,80; the red 120 x 80 panel sits at 40,40 in its white client
// area.
const char* kDescription = R"(object ProbeForm: TForm
  Left = 100
  Top = 80
  Width = 320
  Height = 240
  Caption = 'Probe'
  Color = clWhite
  Position = poDesigned
  object Target: TTargetPanel
    Left = 40
    Top = 40
    Width = 120
    Height = 80
    Caption = 'Target'
    Color = clRed
  end
end
)";

class ToolkitOnX : public TXSessionTest {
protected:
    void SetUp() override
    {
        if (!Missing.empty())
            GTEST_SKIP() << Missing;
        InitializeToolkit(platform::CreateSdlDisplay());
        // Lets the description reader create TTargetPanel by class name, with TPanel as its parent
        // class and no extra properties.
        RegisterClass(
            "TTargetPanel", "TPanel", [](TComponent* o) -> TComponent* { return new TTargetPanel(o); },
            [](TPropertyTable&) {});
    }
    void TearDown() override
    {
        // Only when SetUp initialised the toolkit; skipped tests never did.
        if (Missing.empty())
            FinalizeToolkit();
    }
    // Runs the application's loop for a while, as the program's own loop would.
    void Pump(int ms = 300)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            // One message per call; with none left, idle work runs and the display is waited on
            // for at most 20 ms.
            if (!Application->ProcessMessage()) {
                Application->Idle();
                platform::CurrentDisplay().WaitEvent(20);
            }
        }
    }
};

TEST_F(ToolkitOnX, TheRealPointerEntersLeavesAndClicksAControlOfADescribedForm)
{
    auto* form = new TForm(Application);
    form->SetName("ProbeForm");
    ReadDescription(form, kDescription, "ProbeForm", nullptr);
    form->Show();
    Pump();
    auto* target = static_cast<TTargetPanel*>(form->FindComponent("Target"));
    // 60,40 is the middle of the 120 x 80 panel; 250,150 lies right of it in the form (the panel
    // spans 40..160).
    POINT centre = target->ClientToScreen(POINT{60, 40});
    POINT outside = form->ClientToScreen(POINT{250, 150});

    // Starting outside the panel makes the move to its centre an entry.
    Xdotool("mousemove " + std::to_string(outside.x) + " " + std::to_string(outside.y));
    Pump();
    Xdotool("mousemove " + std::to_string(centre.x) + " " + std::to_string(centre.y));
    Pump();
    Xdotool("click 1");
    Pump();
    Xdotool("mousemove " + std::to_string(outside.x) + " " + std::to_string(outside.y));
    Pump();

    EXPECT_EQ(target->Seen, (std::vector<std::string>{"enter", "click", "leave"}));
    // The form's picture is on the screen: the panel's red face and the form's white client area.
    EXPECT_EQ(ScreenPixel(centre.x + 50, centre.y + 30), std::optional<uint32_t>(0xFF0000));
    EXPECT_EQ(ScreenPixel(outside.x, outside.y), std::optional<uint32_t>(0xFFFFFF));
    SaveScreen("toolkit_sdl_form");
}

}   // namespace
