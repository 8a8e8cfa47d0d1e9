// SPDX-License-Identifier: MIT
// Check boxes: OnClick follows every change of state, from code and from
// the user's clicks, double clicks and Space; disabled boxes do not toggle.
#include "tests/toolkit/stdctrls/stdctrls_fixture.h"
#include "toolkit/streaming/Streaming.h"

#include <gtest/gtest.h>

using namespace stdctrls_test;

namespace {

// Box has a caption and a recorded OnClick, while Other has neither and serves only as a place to
// release the mouse. Clicks counts the "OnClick Box" entries.
struct StdCtrlsCheckBox : ::testing::Test, TFormFixture {
    TCheckBox* Box = nullptr;
    TCheckBox* Other = nullptr;

    void ShowBoxes()
    {
        Box = Place<TCheckBox>("Box", 10, 10);
        Box->SetCaption("&Option");
        Box->OnClick = TNotifyEvent::Of<&TRecorder::Clicked>(&Events);
        Other = Place<TCheckBox>("Other", 10, 40);
        Show();
    }
    int Clicks() const { return Events.Count("OnClick Box"); }
};

TEST_F(StdCtrlsCheckBox, ANewBoxIs97By17UncheckedWithTheTextOnTheRight)
{
    auto* box = new TCheckBox(Form);
    EXPECT_EQ(box->Width(), 97);
    EXPECT_EQ(box->Height(), 17);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(box->Alignment(), lrRightJustify);
    EXPECT_TRUE(box->TabStop());
}

// Setting a state the box already has raises nothing. For example, checked to checked stays at 1,
// while checked to grayed goes to 2 and grayed to unchecked to 3.
TEST_F(StdCtrlsCheckBox, CodeRaisesOnClickOnlyWhenTheStateChanges)
{
    ShowBoxes();
    Box->SetChecked(true);
    EXPECT_EQ(Clicks(), 1);
    Box->SetChecked(true);
    EXPECT_EQ(Clicks(), 1);
    Box->SetState(cbGrayed);
    EXPECT_EQ(Clicks(), 2);
    Box->SetChecked(false);
    EXPECT_EQ(Clicks(), 3);
    Box->SetState(cbUnchecked);
    EXPECT_EQ(Clicks(), 3);
    EXPECT_EQ(Box->State(), cbUnchecked);
}

// A click checks the box and gives it the focus. Space toggles on release. A double click toggles
// twice, so the box ends unchecked with the count at 4.
TEST_F(StdCtrlsCheckBox, TheUserTogglesByClickAndSpaceAndTwiceByDoubleClick)
{
    ShowBoxes();
    Robot.Click(Box);
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(Box->Focused());

    Robot.Display().PressKey(VK_SPACE);
    Robot.RunUntilIdle();
    EXPECT_TRUE(Box->Checked()) << "Space acts on release";
    Robot.Display().ReleaseKey(VK_SPACE);
    Robot.RunUntilIdle();
    EXPECT_FALSE(Box->Checked());
    EXPECT_EQ(Clicks(), 2);

    Robot.AdvanceClock(1000);
    Robot.DoubleClick(Box);
    EXPECT_FALSE(Box->Checked());
    EXPECT_EQ(Clicks(), 4);

    // Pressed on the box, released elsewhere: nothing.
    Robot.AdvanceClock(1000);
    Robot.MoveOver(Box);
    Robot.Press();
    Robot.MoveOver(Other);
    Robot.Release();
    EXPECT_EQ(Clicks(), 4);
    EXPECT_FALSE(Other->Checked());
}

TEST_F(StdCtrlsCheckBox, ADisabledBoxDoesNotToggle)
{
    ShowBoxes();
    Box->SetEnabled(false);
    Robot.Click(Box);
    Robot.Key(VK_SPACE);
    EXPECT_FALSE(Box->Checked());
    EXPECT_EQ(Clicks(), 0);
}

// Starting unchecked, each click steps on to grayed, then checked, then back to unchecked, and
// every step raises OnClick.
TEST_F(StdCtrlsCheckBox, AllowGrayedPutsTheGrayedStateIntoTheCycle)
{
    ShowBoxes();
    Box->SetAllowGrayed(true);
    std::vector<TCheckBoxState> seen;
    for (int i = 0; i < 3; ++i) {
        Robot.Click(Box);
        Robot.AdvanceClock(1000);
        seen.push_back(Box->State());
    }
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
    EXPECT_EQ(Clicks(), 3);
}

// The overridden ClassName matches the registered class that the description names, and BoxClick
// counts the clicks it receives.
class TCheckForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TCheckForm"; }
    int Clicks = 0;
    void BoxClick(TObject*) { ++Clicks; }
};

// The class is registered only if no earlier test has done it. The bindings connect the
// description's "BoxClick" to the form's method.
TEST(StdCtrlsCheckBoxReading, ACheckedBoxReadFromADescriptionRaisesNoOnClick)
{
    TRobot robot;
    if (!FindClassEntry("TCheckForm"))
        RegisterClass("TCheckForm", "TForm", nullptr, nullptr);
    auto* form = new TCheckForm(Application);
    TFormBindings bindings;
    bindings.Handler<&TCheckForm::BoxClick>("BoxClick");
    ReadDescription(form, R"(object CheckForm: TCheckForm
  object Box: TCheckBox
    OnClick = BoxClick
    Caption = 'Read'
    Checked = True
  end
end
)",
                    "Test", &bindings);
    auto* box = robot.Find<TCheckBox>("Box");
    EXPECT_TRUE(box->Checked());
    // Checked = True set while reading fires no OnClick, but a change from code afterwards fires
    // it once.
    EXPECT_EQ(form->Clicks, 0);
    box->SetChecked(false);
    EXPECT_EQ(form->Clicks, 1);
}

uint32_t PixelOf(TRobot& robot, TForm* form, TControl* control, int x, int y)
{
    std::unique_ptr<TBitmap> shot = robot.Snapshot(form);
    RECT r = control->SurfaceRect();
    return shot->ScanLine(r.top + y)[r.left + x] & 0xFFFFFFu;
}

// Sample points sit 3 pixels in from the left and 4 in from the right, halfway down the box. The
// white interior of the square shows at the end away from the text: on the left for the default
// right-justified text, and on the right once the alignment is set to lrLeftJustify.
TEST_F(StdCtrlsCheckBox, TheSquareSitsOnTheSideTheAlignmentLeaves)
{
    ShowBoxes();
    Box->SetWidth(120);
    const uint32_t white = ColorToPixel(clWhite);
    int middle = Box->Height() / 2;
    EXPECT_EQ(PixelOf(Robot, Form, Box, 3, middle), white);
    EXPECT_NE(PixelOf(Robot, Form, Box, Box->Width() - 4, middle), white);
    Box->SetAlignment(lrLeftJustify);
    EXPECT_NE(PixelOf(Robot, Form, Box, 3, middle), white);
    EXPECT_EQ(PixelOf(Robot, Form, Box, Box->Width() - 4, middle), white);
}

}   // namespace
