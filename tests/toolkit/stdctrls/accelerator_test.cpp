// SPDX-License-Identifier: MIT
// Alt with a caption's marked letter acts on that control.
#include "testing/Robot.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <gtest/gtest.h>

namespace {

struct TClicks : TObject {
    int Count = 0;
    void Clicked(TObject*) { ++Count; }
};

TEST(Accelerators, AltWithAMarkedLetterClicksTogglesOrFocuses)
{
    TRobot robot;
    auto* form = new TForm(Application);
    auto place = [form](TControl* c, int top) {
        c->SetBounds(10, top, 120, 24);
        c->SetParent(form);
    };
    auto* edit = new TEdit(form);
    place(edit, 10);
    auto* label = new TLabel(form);
    label->SetCaption("&Name:");
    label->SetFocusControl(edit);
    place(label, 40);
    auto* check = new TCheckBox(form);
    check->SetCaption("&Wrap lines");
    place(check, 70);
    auto* button = new TButton(form);
    button->SetCaption("&Apply");
    place(button, 100);
    TClicks clicks;
    button->OnClick = TNotifyEvent::Of<&TClicks::Clicked>(&clicks);
    form->Show();
    robot.RunUntilIdle();
    button->SetFocus();

    robot.Key('A', TShiftState{ssAlt});
    EXPECT_EQ(clicks.Count, 1);
    robot.Key('W', TShiftState{ssAlt});
    EXPECT_TRUE(check->Checked());
    EXPECT_TRUE(check->Focused());
    robot.Key('N', TShiftState{ssAlt});
    EXPECT_TRUE(edit->Focused());
    robot.Key('Q', TShiftState{ssAlt});   // no such letter: nothing happens
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(clicks.Count, 1);
}

}   // namespace

namespace {

TEST(Accelerators, AltF4ClosesTheActiveWindow)
{
    TRobot robot;
    TForm* main = nullptr;
    Application->CreateForm(main);   // the first form made this way is the main form
    auto* other = new TForm(Application);
    main->Show();
    other->SetPosition(poScreenCenter);
    other->Show();
    robot.RunUntilIdle();
    ASSERT_TRUE(other->Active());
    robot.Key(VK_F4, TShiftState{ssAlt});
    EXPECT_FALSE(other->Visible());   // a secondary window hides
    EXPECT_FALSE(Application->Terminated());
    robot.Key(VK_F4, TShiftState{ssAlt});
    EXPECT_TRUE(Application->Terminated());   // the main window ends the program
}

}   // namespace
