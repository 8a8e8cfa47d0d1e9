// SPDX-License-Identifier: MIT
// Handlers that free controls while the toolkit is still dispatching to them:
// the control the pointer moves onto, the control about to be focused, the
// focused control, the control pressed on and the form's own default button.
// Nothing may read a freed control afterwards (the sanitizer run sees to
// that), and the form goes on working.
#include "tests/toolkit/forms/forms_fixture.h"
#include "testing/Robot.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A windowless control that runs a test's action when the pointer leaves it.
class TLeaveAction : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    const char* ClassName() const override { return "TLeaveAction"; }
    std::function<void()> OnLeave;
    void WndProc(TMessage& m) override
    {
        TGraphicControl::WndProc(m);
        if (m.Msg == CM_MOUSELEAVE && m.LParam == 0 && OnLeave)
            OnLeave();
    }
};

// Runs a test's action from an event handler.
struct TAction : TObject {
    std::function<void(TObject*)> Run;
    void Notify(TObject* sender) { Run(sender); }
    void Key(TObject* sender, WORD& key, TShiftState) { Run(sender); }
    void Mouse(TObject* sender, TMouseButton, TShiftState, int, int) { Run(sender); }
};

struct FreedDuringDispatch : ::testing::Test {
    TRobot robot;
    TLog log;
    TForm* form = nullptr;

    FreedDuringDispatch()
    {
        form = new TForm(Application);
        form->SetPosition(poDesigned);
        form->SetBounds(0, 0, 400, 300);
    }
    template <class T>
    T* Add(const std::string& name, int left, int top)
    {
        auto* c = new T(form);
        c->SetName(name);
        c->SetBounds(left, top, 80, 30);
        c->SetParent(form);
        return c;
    }
    void Show()
    {
        form->Show();
        robot.RunUntilIdle();
    }
    // The form still takes input: a new button can be clicked.
    void ExpectTheFormStillWorks()
    {
        TLog clicks;
        auto* button = Add<TButton>("Afterwards", 300, 250);
        TAction note;
        note.Run = [&](TObject*) { clicks.push_back("click"); };
        button->OnClick = TNotifyEvent::Of<&TAction::Notify>(&note);
        robot.RunUntilIdle();
        robot.AdvanceClock(1000);
        robot.Click(button);
        EXPECT_EQ(clicks, TLog{"click"});
    }
};

TEST_F(FreedDuringDispatch, ALeaveHandlerFreesTheControlThePointerMovesOnto)
{
    auto* first = Add<TLeaveAction>("First", 10, 10);
    Add<TLeaveAction>("Next", 90, 10);
    first->OnLeave = [&] {
        if (auto* c = form->FindComponent("Next"))
            static_cast<TComponent*>(c)->Free();
    };
    Show();
    robot.MoveOver(first);
    robot.MoveTo(robot.ScreenPointOf(first, 110, 15));   // onto Next

    EXPECT_EQ(form->FindComponent("Next"), nullptr);
    robot.MoveTo(robot.ScreenPointOf(first, 200, 100));
    ExpectTheFormStillWorks();
}

TEST_F(FreedDuringDispatch, AnExitHandlerFreesTheControlBeingFocused)
{
    auto* first = Add<TEdit>("First", 10, 10);
    Add<TEdit>("Second", 10, 60);
    TAction freeSecond;
    freeSecond.Run = [&](TObject*) {
        if (auto* c = form->FindComponent("Second"))
            c->Free();
    };
    first->OnExit = TNotifyEvent::Of<&TAction::Notify>(&freeSecond);
    Show();
    first->SetFocus();
    robot.Click(robot.Find<TEdit>("Second"));

    EXPECT_EQ(form->FindComponent("Second"), nullptr);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    ExpectTheFormStillWorks();
}

TEST_F(FreedDuringDispatch, AnEnterHandlerFreesTheControlItEnters)
{
    Add<TEdit>("First", 10, 10);
    auto* second = Add<TEdit>("Second", 10, 60);
    TAction freeSender;
    freeSender.Run = [](TObject* sender) { static_cast<TComponent*>(sender)->Free(); };
    second->OnEnter = TNotifyEvent::Of<&TAction::Notify>(&freeSender);
    Show();              // First has the focus
    robot.Key(VK_TAB);   // Second, which goes

    EXPECT_EQ(form->FindComponent("Second"), nullptr);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    ExpectTheFormStillWorks();
}

TEST_F(FreedDuringDispatch, AKeyHandlerFreesTheFocusedControl)
{
    auto* edit = Add<TEdit>("Edit", 10, 10);
    TAction freeSender;
    freeSender.Run = [](TObject* sender) { static_cast<TComponent*>(sender)->Free(); };
    edit->OnKeyDown = TKeyEvent::Of<&TAction::Key>(&freeSender);
    Show();
    edit->SetFocus();
    robot.Key('B');   // its character arrives after the control has gone
    robot.Key(VK_BACK);

    EXPECT_EQ(form->FindComponent("Edit"), nullptr);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    ExpectTheFormStillWorks();
}

// The edit box's own handling of the press runs after its handler.
TEST_F(FreedDuringDispatch, AMouseHandlerFreesTheControlPressedOn)
{
    auto* edit = Add<TEdit>("Edit", 10, 10);
    TAction freeSender;
    freeSender.Run = [](TObject* sender) { static_cast<TComponent*>(sender)->Free(); };
    edit->OnMouseDown = TMouseEvent::Of<&TAction::Mouse>(&freeSender);
    Show();
    robot.Click(edit);

    EXPECT_EQ(form->FindComponent("Edit"), nullptr);
    ExpectTheFormStillWorks();
}

TEST_F(FreedDuringDispatch, TheDefaultButtonFreesItselfWhenPressed)
{
    for (bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "by the mouse" : "by Enter");
        auto* button = Add<TButton>("Ok", 10, 10);
        button->SetDefault(true);
        auto* check = Add<TCheckBox>("Check", 10, 60);
        TAction freeSender;
        freeSender.Run = [](TObject* sender) { static_cast<TComponent*>(sender)->Free(); };
        button->OnClick = TNotifyEvent::Of<&TAction::Notify>(&freeSender);
        check->OnClick = TNotifyEvent::Of<&TAction::Notify>(&freeSender);
        Show();
        if (byMouse) {
            robot.Click(button);
            robot.AdvanceClock(1000);
            robot.Click(check);   // a check box toggles itself after its click
        } else {
            robot.Key(VK_RETURN);
            robot.Key(VK_RETURN);   // no default button any more: nothing
            check->SetFocus();
            robot.Key(VK_SPACE);
        }
        EXPECT_EQ(form->FindComponent("Ok"), nullptr);
        EXPECT_EQ(form->FindComponent("Check"), nullptr);
        EXPECT_EQ(form->DefaultButton(), nullptr);
        robot.AdvanceClock(1000);
    }
    ExpectTheFormStillWorks();
}

}   // namespace
