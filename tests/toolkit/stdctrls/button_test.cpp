// SPDX-License-Identifier: MIT
// Push buttons as a user presses them: clicks by mouse, Space and Enter,
// the form's default and cancel buttons, modal results, the pushed look, and
// the focus moving with Tab in tab order.
#include "tests/toolkit/stdctrls/stdctrls_fixture.h"
#include "toolkit/streaming/Streaming.h"

#include <gtest/gtest.h>

using namespace stdctrls_test;

namespace {

// AddButton places a button whose name and caption are both `name`, and sends its clicks to the
// shared recorder. Clicks counts the recorder's entries for "OnClick " followed by that name.
struct StdCtrlsButton : ::testing::Test, TFormFixture {
    TButton* AddButton(const std::string& name, int left, int top)
    {
        auto* button = Place<TButton>(name, left, top);
        button->SetCaption(name);
        button->OnClick = TNotifyEvent::Of<&TRecorder::Clicked>(&Events);
        return button;
    }
    int Clicks(const std::string& name) const { return Events.Count("OnClick " + name); }
};

TEST_F(StdCtrlsButton, ANewButtonIs75By25AndATabStop)
{
    auto* button = new TButton(Form);
    EXPECT_EQ(button->Width(), 75);
    EXPECT_EQ(button->Height(), 25);
    EXPECT_TRUE(button->TabStop());
}

// Moving the clock on 1000 between attempts stops a press from pairing with the previous one as a
// double click. A double click counts two clicks, so "Go" goes from 1 to 3.
TEST_F(StdCtrlsButton, TheMouseClicksOnReleaseInsideAndEveryPressOfADoubleClickCounts)
{
    auto* go = AddButton("Go", 10, 10);
    auto* other = AddButton("Other", 100, 10);
    Show();

    Robot.MoveOver(go);
    Robot.Press();
    EXPECT_EQ(Clicks("Go"), 0) << "nothing happens before the release";
    Robot.Release();
    EXPECT_EQ(Clicks("Go"), 1);

    Robot.AdvanceClock(1000);
    Robot.MoveOver(go);
    Robot.Press();
    Robot.MoveOver(other);
    Robot.Release();
    EXPECT_EQ(Clicks("Go"), 1) << "released outside: no click";
    EXPECT_EQ(Clicks("Other"), 0);

    Robot.AdvanceClock(1000);
    Robot.DoubleClick(go);
    EXPECT_EQ(Clicks("Go"), 3);
}

// The first button in the form has focus after Show. Space clicks only on its release. Tab then
// moves the focus to "Second", and Enter clicks that focused button, not the first.
TEST_F(StdCtrlsButton, SpaceClicksOnReleaseAndEnterClicksTheFocusedButton)
{
    auto* first = AddButton("First", 10, 10);
    AddButton("Second", 100, 10);
    Show();
    ASSERT_TRUE(first->Focused());

    Robot.Display().PressKey(VK_SPACE);
    Robot.RunUntilIdle();
    EXPECT_EQ(Clicks("First"), 0);
    Robot.Display().ReleaseKey(VK_SPACE);
    Robot.RunUntilIdle();
    EXPECT_EQ(Clicks("First"), 1);

    Robot.Key(VK_TAB);
    Robot.Key(VK_RETURN);
    EXPECT_EQ(Clicks("Second"), 1);
    EXPECT_EQ(Clicks("First"), 1);
}

// Mouse, Space and Enter all leave a disabled button unclicked, and it never takes the focus.
TEST_F(StdCtrlsButton, ADisabledButtonTakesNoClicks)
{
    auto* go = AddButton("Go", 10, 10);
    AddButton("Other", 100, 10);
    go->SetEnabled(false);
    Show();
    Robot.Click(go);
    Robot.Key(VK_SPACE);
    Robot.Key(VK_RETURN);
    EXPECT_EQ(Clicks("Go"), 0);
    EXPECT_FALSE(go->Focused());
}

// With the focus on the edit and then on the check box, Enter reaches OK and Escape reaches
// Cancel, two clicks each. The edit's text stays empty, so Enter was not typed into it.
TEST_F(StdCtrlsButton, EnterAndEscapeReachTheDefaultAndCancelButtonsFromOtherControls)
{
    auto* edit = Place<TEdit>("Edit1", 10, 10);
    auto* check = Place<TCheckBox>("Check1", 10, 40);
    auto* ok = AddButton("OK", 10, 70);
    auto* cancel = AddButton("Cancel", 100, 70);
    auto* other = AddButton("Other", 190, 70);
    ok->SetDefault(true);
    cancel->SetCancel(true);
    Show();

    ASSERT_TRUE(edit->Focused());
    Robot.Key(VK_RETURN);
    Robot.Key(VK_ESCAPE);
    check->SetFocus();
    Robot.Key(VK_RETURN);
    Robot.Key(VK_ESCAPE);
    EXPECT_EQ(Clicks("OK"), 2);
    EXPECT_EQ(Clicks("Cancel"), 2);
    EXPECT_EQ(edit->Text(), "");

    // A focused button takes Enter itself; Escape still goes to the cancel button.
    other->SetFocus();
    Robot.Key(VK_RETURN);
    Robot.Key(VK_ESCAPE);
    EXPECT_EQ(Clicks("Other"), 1);
    EXPECT_EQ(Clicks("OK"), 2);
    EXPECT_EQ(Clicks("Cancel"), 3);

    // Neither once they give up the role.
    edit->SetFocus();
    ok->SetDefault(false);
    cancel->SetCancel(false);
    Robot.Key(VK_RETURN);
    Robot.Key(VK_ESCAPE);
    EXPECT_EQ(Clicks("OK"), 2);
    EXPECT_EQ(Clicks("Cancel"), 3);
}

// The default flag is set while the button has no parent. It registers once the button lands on a
// panel inside the form, and Enter from the edit then reaches it.
TEST_F(StdCtrlsButton, ADefaultButtonRegistersWhenItComesToAFormLater)
{
    auto* panel = Place<TGroupBox>("Group", 10, 10);
    auto* ok = new TButton(Form);
    ok->SetName("OK");
    ok->OnClick = TNotifyEvent::Of<&TRecorder::Clicked>(&Events);
    ok->SetDefault(true);
    ok->SetParent(panel);
    Place<TEdit>("Edit1", 10, 150);
    Show();
    Robot.Key(VK_RETURN);
    EXPECT_EQ(Clicks("OK"), 1);
    EXPECT_EQ(Form->DefaultButton(), ok);
}

// The Default and Cancel flags read from the description register both buttons with the form. The
// click handler is attached only after reading.
TEST_F(StdCtrlsButton, ADefaultButtonReadFromADescriptionAnswersEnter)
{
    ReadDescription(Form, R"(object TestForm: TForm
  object Edit1: TEdit
    Left = 8
    Top = 8
  end
  object OK: TButton
    Left = 8
    Top = 40
    Caption = 'OK'
    Default = True
    ModalResult = 1
  end
  object Cancel: TButton
    Left = 90
    Top = 40
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
  end
end
)",
                    "Test", nullptr);
    auto* ok = Robot.Find<TButton>("OK");
    ok->OnClick = TNotifyEvent::Of<&TRecorder::Clicked>(&Events);
    Show();
    Robot.Key(VK_RETURN);
    EXPECT_EQ(Clicks("OK"), 1);
    EXPECT_EQ(Form->DefaultButton(), ok);
    EXPECT_EQ(Form->CancelButton(), Robot.Find<TButton>("Cancel"));
}

TEST_F(StdCtrlsButton, AButtonWithAModalResultEndsTheModalLoopWithIt)
{
    auto* ok = AddButton("OK", 10, 70);
    auto* cancel = AddButton("Cancel", 100, 70);
    Place<TEdit>("Edit1", 10, 10);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);

    // The hook presses the key once, on the first idle call of each modal loop; `pressed` is reset
    // for every key. Enter ends the loop with mrOk and Escape with mrCancel.
    for (WORD key : {VK_RETURN, VK_ESCAPE}) {
        bool pressed = false;
        Application->ModalIdleHook = [&](TCustomForm*) {
            if (!pressed) {
                pressed = true;
                Robot.Key(key);
            }
        };
        TModalResult result = Form->ShowModal();
        EXPECT_EQ(result, key == VK_RETURN ? mrOk : mrCancel);
    }
    // Application is shared between tests, so the hook is cleared before later modal loops run.
    Application->ModalIdleHook = nullptr;
    // The click handler runs after the result is set.
    EXPECT_EQ(Clicks("OK"), 1);
    EXPECT_EQ(Clicks("Cancel"), 1);
}

// The first click swaps the button's handler for Second. Button must be set before the first
// click.
class TSwitcher : public TObject {
public:
    TButton* Button = nullptr;
    std::vector<std::string> Log;
    void First(TObject*)
    {
        Log.push_back("first");
        Button->OnClick = TNotifyEvent::Of<&TSwitcher::Second>(this);
    }
    void Second(TObject*) { Log.push_back("second"); }
};

TEST_F(StdCtrlsButton, TheClickHandlerMayBeChangedAtAnyTime)
{
    TSwitcher switcher;
    switcher.Button = AddButton("Go", 10, 10);
    switcher.Button->OnClick = TNotifyEvent::Of<&TSwitcher::First>(&switcher);
    Show();
    Robot.Click(switcher.Button);
    Robot.AdvanceClock(1000);
    Robot.Click(switcher.Button);
    EXPECT_EQ(switcher.Log, (std::vector<std::string>{"first", "second"}));
}

// Takes a fresh snapshot on every call, so the result shows the form as drawn at that moment. The
// point (x, y) is relative to the control's rectangle within the snapshot, and the mask drops the
// top byte.
uint32_t PixelOf(TRobot& robot, TForm* form, TControl* control, int x, int y)
{
    std::unique_ptr<TBitmap> shot = robot.Snapshot(form);
    RECT r = control->SurfaceRect();
    return shot->ScanLine(r.top + y)[r.left + x] & 0xFFFFFFu;
}

// Dragging out to 20 pixels left of the button while holding the mouse restores the raised look,
// and coming back pushes it again.
TEST_F(StdCtrlsButton, AButtonLooksPushedOnlyWhileTheMouseHoldsItInside)
{
    auto* go = AddButton("Go", 10, 10);
    AddButton("Other", 100, 10);
    Show();
    // Inside the black frame of the focused button: the highlight, or the shadow when pushed.
    EXPECT_EQ(PixelOf(Robot, Form, go, 1, 1), ColorToPixel(clBtnHighlight));
    Robot.MoveOver(go);
    Robot.Press();
    EXPECT_EQ(PixelOf(Robot, Form, go, 1, 1), ColorToPixel(clBtnShadow));
    Robot.MoveTo(Robot.ScreenPointOf(go, -20, 5));
    EXPECT_EQ(PixelOf(Robot, Form, go, 1, 1), ColorToPixel(clBtnHighlight));
    Robot.MoveOver(go);
    EXPECT_EQ(PixelOf(Robot, Form, go, 1, 1), ColorToPixel(clBtnShadow));
    Robot.Release();
    EXPECT_EQ(PixelOf(Robot, Form, go, 1, 1), ColorToPixel(clBtnHighlight));
}

// The black frame at the button's corner shows which button answers Enter. It sits on the default
// button while a non-button has the focus, moves to a clicked button, and comes back when the
// focus returns to the edit.
TEST_F(StdCtrlsButton, TheBlackFrameGoesToTheFocusedButtonOrElseTheDefaultOne)
{
    auto* edit = Place<TEdit>("Edit1", 10, 40);
    auto* ok = AddButton("OK", 10, 10);
    auto* other = AddButton("Other", 100, 10);
    ok->SetDefault(true);
    Show();
    edit->SetFocus();
    const uint32_t black = ColorToPixel(clBlack);
    EXPECT_EQ(PixelOf(Robot, Form, ok, 0, 0), black);
    EXPECT_NE(PixelOf(Robot, Form, other, 0, 0), black);
    Robot.Click(other);
    EXPECT_NE(PixelOf(Robot, Form, ok, 0, 0), black);
    EXPECT_EQ(PixelOf(Robot, Form, other, 0, 0), black);
    edit->SetFocus();
    Robot.RunUntilIdle();
    EXPECT_EQ(PixelOf(Robot, Form, ok, 0, 0), black);
}

// A 3-pixel border is skipped so that only the face and caption are counted. Grey caption pixels
// must appear, and black ones must not.
TEST_F(StdCtrlsButton, DisabledButtonsDrawGreyText)
{
    auto* go = AddButton("Disabled", 10, 10);
    go->SetEnabled(false);
    Show();
    std::unique_ptr<TBitmap> shot = Robot.Snapshot(Form);
    RECT r = go->SurfaceRect();
    int grey = 0, black = 0;
    for (int y = r.top + 3; y < r.bottom - 3; ++y)
        for (int x = r.left + 3; x < r.right - 3; ++x) {
            uint32_t p = shot->ScanLine(y)[x] & 0xFFFFFFu;
            grey += p == ColorToPixel(clGrayText);
            black += p == ColorToPixel(clBlack);
        }
    EXPECT_GT(grey, 10);
    EXPECT_EQ(black, 0);
}

// C is created first but placed third in tab order. The disabled Off and the label are skipped, so
// Tab runs B, C and then wraps to A and B. Shift+Tab from B goes back to A.
TEST_F(StdCtrlsButton, TabMovesTheFocusInTabOrderSkippingWhatCannotTakeIt)
{
    auto* c = AddButton("C", 10, 70);
    auto* a = Place<TEdit>("A", 10, 10);
    auto* b = Place<TCheckBox>("B", 10, 40);
    auto* off = AddButton("Off", 100, 70);
    auto* label = Place<TLabel>("Label1", 200, 10);
    a->SetTabOrder(0);
    b->SetTabOrder(1);
    c->SetTabOrder(2);
    off->SetTabOrder(3);
    off->SetEnabled(false);
    label->SetCaption("not focusable");
    Show();
    ASSERT_TRUE(a->Focused());
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        Robot.Key(VK_TAB);
        order.push_back(Form->ActiveControl()->Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "A", "B"}));
    Robot.Key(VK_TAB, {ssShift});
    EXPECT_EQ(Form->ActiveControl(), a);
}

}   // namespace
