// SPDX-License-Identifier: MIT
// The radio panel: its defaults, the radio rule over the jumpers on it, its
// lines and the anchors it takes in its popup.
#include "tests/controls/controls_fixture.h"

#include "toolkit/stdctrls/StdCtrls.h"

namespace controls_test {
namespace {

class TDerivedJumper : public TTwoJumper {
public:
    using TTwoJumper::TTwoJumper;
    const char* ClassName() const override { return "TDerivedJumper"; }
};

struct RadioPanelTest : TControlsTest {
    TForm* form = MakeForm("Main", 0, 0, 500, 400);
    TEventLog events;
};

// A panel made with only an owner starts hidden at 194 by 100, with no bevel, an empty caption and
// the button-face colour. Because csSetCaption is absent from its control style, giving it a name
// will not copy that name into its caption. The radio rule starts switched off, the memo height is
// 58, both anchor sets are left and top, it is in no popup and it has no status memo.
TEST_F(RadioPanelTest, ANewPanelIsAHiddenPlain194By100Area)
{
    auto* panel = new TRadioPanel(form);
    EXPECT_EQ((std::vector<int>{panel->Width(), panel->Height()}), (std::vector<int>{194, 100}));
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(panel->BevelOuter(), bvNone);
    EXPECT_EQ(panel->Caption(), "");
    EXPECT_FALSE(panel->ControlStyle().Contains(csSetCaption));
    EXPECT_EQ(panel->Color(), clBtnFace);
    EXPECT_FALSE(panel->RadioEnabled());
    EXPECT_EQ(panel->MemoHeight(), 58);
    EXPECT_EQ(panel->FinalAnchors(), (TAnchors{akLeft, akTop}));
    EXPECT_EQ(panel->Anchors(), (TAnchors{akLeft, akTop}));
    EXPECT_FALSE(panel->InPopup());
    EXPECT_EQ(panel->StatusMemo(), nullptr);
}

TEST_F(RadioPanelTest, TheRadioRuleClosesTheClickedJumperAndOpensTheOthers)
{
    // Each case gives the closed state of every jumper before the click, the index of the jumper
    // that is clicked, the closed state expected afterwards and the events expected in order.
    struct TCase {
        const char* What;
        bool RadioEnabled;
        std::vector<bool> Before;
        int Clicked;
        std::vector<bool> After;
        std::vector<std::string> Log;
    };
    // Traced from the table: when another jumper was closed, OnRadioChange fires before OnClick.
    // When all were open, only the click is logged. Clicking the jumper that is already closed
    // keeps it closed and still logs a change. With the rule off, the click only toggles its own
    // jumper, so J0 and J1 both end up closed.
    const TCase cases[] = {
        {"another jumper was closed", true, {true, false, false}, 1, {false, true, false}, {"change J1", "click J1"}},
        {"all were open", true, {false, false, false}, 0, {true, false, false}, {"click J0"}},
        {"the closed one again", true, {false, false, true}, 2, {false, false, true}, {"change J2", "click J2"}},
        {"rule off", false, {true, false, false}, 1, {true, true, false}, {"click J1"}},
    };
    for (const TCase& c : cases) {
        // A new panel is built for every case, so the jumpers and handlers of one case never reach
        // the next.
        TRadioPanel* panel = AddPanel(form, "Panel", 10, 10, 300, 150);
        panel->SetVisible(true);
        panel->SetRadioEnabled(c.RadioEnabled);
        panel->OnRadioChange = TRadioPanelChangeEvent::Of<&TEventLog::Changed>(&events);
        // A non-jumper child that the rule has to pass over without failing.
        auto* label = new TLabel(form);
        label->SetParent(panel);
        auto* stranger = new TDerivedJumper(form);
        stranger->SetLeft(200);
        stranger->SetClosed(true);
        stranger->SetParent(panel);
        std::vector<TTwoJumper*> jumpers;
        for (size_t i = 0; i < c.Before.size(); ++i) {
            // Jumpers are stacked 25 pixels apart from Top 30, so J0 is at 30, J1 at 55 and J2 at
            // 80.
            TTwoJumper* j = AddJumper(panel, "J" + std::to_string(i), 10, 30 + 25 * static_cast<int>(i));
            j->SetClosed(c.Before[i]);
            j->OnClick = TNotifyEvent::Of<&TEventLog::Clicked>(&events);
            jumpers.push_back(j);
        }
        ShowAndPaint(form);
        // Whatever was logged while the form was built and painted is dropped, so only the events
        // of the click are compared.
        events.Entries.clear();

        robot.Click(jumpers[static_cast<size_t>(c.Clicked)]);
        std::vector<bool> after;
        for (TTwoJumper* j : jumpers)
            after.push_back(j->Closed());
        EXPECT_EQ(after, c.After) << c.What;
        EXPECT_EQ(events.Entries, c.Log) << c.What;
        EXPECT_TRUE(stranger->Closed()) << c.What;
        robot.AdvanceClock(1000);   // no double click with the next case
        // Freeing the panel also takes away its children, so the next case starts from an empty
        // panel.
        panel->Free();
    }
}

TEST_F(RadioPanelTest, AssigningLinesCopiesThem)
{
    // SetLines takes a copy of the list. Later edits to the source, both changing an entry and
    // adding one, do not reach the panel.
    auto* panel = new TRadioPanel(form);
    TStringList source;
    source.SetStrings({"one", "two"});
    panel->SetLines(&source);
    source.SetString(0, "changed");
    source.Add("three");
    EXPECT_EQ(panel->Lines()->ToVector(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(RadioPanelTest, FinalAnchorsApplyOnlyOnceThePopupHasThePanel)
{
    std::unique_ptr<TBitmap> black = FlatPicture(300, 200, 0);
    TBoardImage* image = MakeImage(form, 0, 0, *black);
    TRadioPanel* panel = AddPanel(form, "Panel", 300, 10, 150, 80);
    // The highlight is tied to the panel, so hovering it opens the popup that takes the panel in.
    TBoardHighlight* h = AddHighlight(image, "H", 10, 10, 40, 40, "&H");
    h->SetRadioPanel(panel);
    // Before the popup has the panel, only FinalAnchors changes; the live Anchors stay at left and
    // top.
    panel->SetFinalAnchors(TAnchors{akLeft, akTop, akRight});
    EXPECT_EQ(panel->Anchors(), (TAnchors{akLeft, akTop}));
    ShowAndPaint(form);
    // Once the popup holds the panel, the stored final anchors are applied.
    robot.MoveOver(h);
    EXPECT_EQ(panel->Anchors(), (TAnchors{akLeft, akTop, akRight}));
    // From then on, each new FinalAnchors value goes straight into Anchors as well.
    panel->SetFinalAnchors(TAnchors{akLeft, akBottom});
    EXPECT_EQ(panel->Anchors(), (TAnchors{akLeft, akBottom}));
    EXPECT_EQ(panel->FinalAnchors(), (TAnchors{akLeft, akBottom}));
}

TEST_F(RadioPanelTest, InAFormDesignerThePanelHidesItselfTheFirstTimeItPaints)
{
    TRadioPanel* panel = AddPanel(form, "Panel", 10, 10, 150, 80);
    panel->SetVisible(true);
    // With the form in design mode, the first paint hides the panel even though it was set
    // visible.
    form->SetDesigning(true);
    ShowAndPaint(form);
    EXPECT_FALSE(panel->Visible());
    // Only the first paint hides it: after it is shown again and idle work has run, it stays
    // visible.
    panel->SetVisible(true);
    robot.RunUntilIdle();
    EXPECT_TRUE(panel->Visible());
}

}   // namespace
}   // namespace controls_test
