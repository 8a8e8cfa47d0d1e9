// SPDX-License-Identifier: MIT
// The stored window description as read, before anything is shown or moved:
// the main window, the photograph, the circles, the panels and the labels of
// the interrupt jumpers hold the values the program is designed with.
#include "tests/settings/settings_fixture.h"

#include "toolkit/graphics/Imaging.h"

namespace settings_test {
namespace {

using SettingsDescription = SettingsFixture;

// Left, top, width and height in one vector, so a whole rectangle is compared in one EXPECT_EQ and
// a mismatch prints all four numbers.
std::vector<int> Bounds(const TControl* c) { return {c->Left(), c->Top(), c->Width(), c->Height()}; }

// No Start is called here, so every value is the one the form is constructed with, before it is
// shown, maximised or re-centred.
TEST_F(SettingsDescription, TheMainWindowAndThePhotograph)
{
    EXPECT_EQ(form->Name(), "MainForm");
    EXPECT_EQ(form->Caption(), "Setup");
    EXPECT_EQ(form->Color(), TColor(0x00FFFFFF));
    EXPECT_EQ(form->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(form->Font()->Height(), -11);
    EXPECT_EQ(form->Font()->Charset(), 1);
    EXPECT_EQ(form->Font()->Color(), clWindowText);
    // These bounds hold only before showing. Once started, the window is maximised to cover the
    // screen.
    EXPECT_EQ(Bounds(form), (std::vector<int>{390, 173, 979, 746}));
    EXPECT_EQ(form->Align(), alClient);
    EXPECT_EQ(form->WindowState(), wsMaximized);
    EXPECT_FALSE(form->Scaled());
    EXPECT_EQ(form->PixelsPerInch(), 96);
    EXPECT_EQ(form->TextHeight(), 13);
    EXPECT_EQ(form->Menu(), form->MainMenu1);
    EXPECT_TRUE(form->OnCreate.Assigned());

    TBoardImage* image = form->BoardImage1;
    EXPECT_EQ(image->Parent(), form);
    // The designed place 222, 42 is what the popup-placement tests subtract from the photograph's
    // later, centred position.
    EXPECT_EQ(Bounds(image), (std::vector<int>{222, 42, 600, 639}));
    EXPECT_TRUE(image->Stretch());
    EXPECT_FALSE(image->AutoSize());
    // The base-address circle is also Controls(0) in the next test.
    EXPECT_EQ(image->First(), form->BaseHighlight);
    EXPECT_EQ(image->Menu(), form->MainMenu1);
    EXPECT_TRUE(image->CenterOnForm());
    EXPECT_TRUE(image->Scale());
    EXPECT_FALSE(image->Center());
    EXPECT_FALSE(image->Transparent());
    // ASSERT rather than EXPECT, so a missing graphic ends the test before ClassName is called
    // through a null pointer.
    ASSERT_NE(image->Picture()->Graphic(), nullptr);
    EXPECT_STREQ(image->Picture()->Graphic()->ClassName(), "TJPEGImage");
    // The picture is exactly as large as the control, so with Stretch on it is drawn one to one.
    EXPECT_EQ(image->Picture()->Width(), 600);
    EXPECT_EQ(image->Picture()->Height(), 639);
}

TEST_F(SettingsDescription, TheFiveCirclesInCreationOrder)
{
    struct TCircle {
        TBoardHighlight* Circle;
        std::vector<int> Bounds;
        std::string Title;
        TRadioPanel* Panel;
    };
    // Both upgrade circles share one title and one panel, so the Settings menu gets a single entry
    // for them.
    const TCircle circles[] = {
        {form->BaseHighlight, {176, 57, 47, 149}, "&Base Address", form->BasePanel},
        {form->IRQHighlight, {85, 60, 42, 188}, "&IRQ Level", form->IRQPanel},
        {form->FilterHighlight, {244, 316, 280, 40}, "Manual &Filter Selection", form->FilterPanel},
        {form->UpgradeHighlight0, {136, 202, 48, 19}, "&Upgrade Connector", form->UpgradePanel},
        {form->UpgradeHighlight1, {127, 127, 48, 19}, "&Upgrade Connector", form->UpgradePanel},
    };
    // Asserted first so that Controls(i) stays in range for i from 0 to 4 in the loop.
    ASSERT_EQ(form->BoardImage1->ControlCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const TCircle& c = circles[i];
        // Names the circle in any failure message, since the loop body is shared.
        SCOPED_TRACE(c.Circle->Name());
        EXPECT_EQ(form->BoardImage1->Controls(i), c.Circle);
        EXPECT_EQ(Bounds(c.Circle), c.Bounds);
        EXPECT_EQ(c.Circle->Title(), c.Title);
        EXPECT_EQ(c.Circle->RadioPanel(), c.Panel);
        EXPECT_EQ(c.Circle->HighlightType(), htSettings);
        EXPECT_TRUE(c.Circle->CreatePopup());
    }
}

TEST_F(SettingsDescription, TheFourPanelsWithTheirPlacesAndTexts)
{
    struct TPanelCase {
        TRadioPanel* Panel;
        std::vector<int> Bounds;
        std::vector<std::string> Lines;
        bool HasEnterHandler;
    };
    // Each Lines entry is one memo line. The empty string in the filter text is the blank line
    // between its two paragraphs.
    const TPanelCase panels[] = {
        {form->BasePanel,
         {702, 24, 203, 153},
         {"Enter the base address(in hex, from 100 to 3F8) on the left, then set the card's address jumpers to "
          "match the ones on the right."},
         true},
        {form->IRQPanel,
         {26, 299, 215, 209},
         {"Set these jumpers to specify what IRQ the card generates interrupts on, An interrupt is asserted by the "
          "card when an isolated input changes state if enabled in software.  If set to \"None\", no interrupts "
          "will be generated."},
         true},
        {form->FilterPanel,
         {416, 510, 521, 155},
         {"Jumpers are used to select input filtering on a channel-by-channel basis.  When jumper IN0 is installed, "
          "additional filtering is introduced for input bit 0, IN2 for bit 1, etc",
          "",
          "Filters must be selected for AC inputs. They are also valuable with slow DC inputs in a noisy "
          "environment."},
         true},
        {form->UpgradePanel,
         {24, 72, 169, 73},
         {"These pins are reserved for factory upgrades.", "Connecting anything to them could destroy the boards."},
         false},
    };
    for (const TPanelCase& p : panels) {
        SCOPED_TRACE(p.Panel->Name());
        EXPECT_EQ(p.Panel->Parent(), form);
        EXPECT_EQ(Bounds(p.Panel), p.Bounds);
        EXPECT_EQ(p.Panel->Lines()->ToVector(), p.Lines);
        // Only the upgrade panel has no OnEnter handler.
        EXPECT_EQ(p.Panel->OnEnter.Assigned(), p.HasEnterHandler);
        // Every panel starts hidden and is shown only after a popup takes it as its child.
        EXPECT_FALSE(p.Panel->Visible());
        EXPECT_EQ(p.Panel->BevelOuter(), bvNone);
        EXPECT_EQ(p.Panel->Color(), clBtnFace);
        EXPECT_FALSE(p.Panel->RadioEnabled());
        // The popup-size test adds this 58 to the panel height when checking a popup's client
        // height.
        EXPECT_EQ(p.Panel->MemoHeight(), 58);
    }
}

TEST_F(SettingsDescription, TheInterruptJumpersAndTheirLabels)
{
    struct TRow {
        TTwoJumper* Jumper;
        int JumperTop;
        TLabel* Label;
        int LabelTop;
        std::string Caption;
    };
    // Jumper tops step by 18 from 6. Each label sits 2 to 4 pixels below its jumper, e.g. IRQ8 at
    // 150 with Label3 at 153. The label names run out of order, and the captions skip 8 and 13.
    const TRow rows[] = {
        {form->IRQ0, 6, form->Label36, 10, "3"},     {form->IRQ1, 24, form->Label35, 26, "4"},
        {form->IRQ2, 42, form->Label34, 44, "5"},    {form->IRQ3, 60, form->Label33, 62, "6"},
        {form->IRQ4, 78, form->Label32, 80, "7"},    {form->IRQ5, 96, form->Label37, 98, "9"},
        {form->IRQ6, 114, form->Label5, 116, "10"},  {form->IRQ7, 132, form->Label4, 134, "11"},
        {form->IRQ8, 150, form->Label3, 153, "12"},  {form->IRQ9, 168, form->Label2, 171, "14"},
        {form->IRQ10, 186, form->Label1, 188, "15"},
    };
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.Jumper->Name());
        EXPECT_EQ(r.Jumper->Parent(), form->IRQPanel);
        // At left 24 and 34 wide, each jumper ends at 58. Being 18 high with tops 18 apart, the
        // rows touch without overlapping.
        EXPECT_EQ(Bounds(r.Jumper), (std::vector<int>{24, r.JumperTop, 34, 18}));
        EXPECT_EQ(r.Jumper->Orientation(), otUp);
        EXPECT_TRUE(r.Jumper->OnClick.Assigned());
        EXPECT_EQ(r.Label->Parent(), form->IRQPanel);
        // Left 60 puts each label two pixels right of its jumper's edge.
        EXPECT_EQ(Bounds(r.Label), (std::vector<int>{60, r.LabelTop, 25, 13}));
        EXPECT_FALSE(r.Label->AutoSize());
        EXPECT_EQ(r.Label->Caption(), r.Caption);
    }
}

}   // namespace
}   // namespace settings_test
