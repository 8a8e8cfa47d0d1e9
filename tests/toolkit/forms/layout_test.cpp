// SPDX-License-Identifier: MIT
#include "tests/toolkit/forms/forms_fixture.h"
#include "testing/Robot.h"
#include "toolkit/streaming/Streaming.h"

#include <gtest/gtest.h>

namespace {

struct LayoutFixture : ::testing::Test {
    TRobot robot;
    TForm* form = nullptr;
    void SetUp() override
    {
        form = new TForm(Application);
        form->SetPosition(poDesigned);
    }
    TPanel* Panel(TWinControl* parent, int l, int t, int w, int h)
    {
        // Panels are always owned by the form, whatever parent they are placed in.
        auto* p = new TPanel(form);
        p->SetBounds(l, t, w, h);
        p->SetParent(parent);
        return p;
    }
};

TEST_F(LayoutFixture, OuterAndClientSizesFollowTheFrameOfEachBorderStyle)
{
    struct Case {
        TFormBorderStyle style;
        int clientWidth, clientHeight;
    };
    // A 352 x 283 window: sizeable 344 x 256, dialog 346 x 258, sizing tool window 344 x 259, none 352 x 283.
    for (Case c : {Case{bsSizeable, 344, 256}, Case{bsDialog, 346, 258}, Case{bsSizeToolWin, 344, 259},
                   Case{bsToolWindow, 346, 261}, Case{bsNone, 352, 283}}) {
        // The style is set before the bounds on each pass, so the same 352 x 283 outer size is
        // measured against each frame; for example, sizeable keeps 8 fewer pixels across and 27
        // fewer down.
        form->SetBorderStyle(c.style);
        form->SetBounds(0, 0, 352, 283);
        // Streaming the style labels a failure with the case it belongs to.
        EXPECT_EQ(form->ClientWidth(), c.clientWidth) << c.style;
        EXPECT_EQ(form->ClientHeight(), c.clientHeight) << c.style;
    }
}

TEST_F(LayoutFixture, AFormMadeInCodeStarts320WideAndClientSizesAreSettable)
{
    EXPECT_EQ(form->Width(), 320);
    form->SetClientWidth(305);
    form->SetClientHeight(138);
    EXPECT_EQ(form->ClientWidth(), 305);
    EXPECT_EQ(form->ClientHeight(), 138);
    // 313 is the client width of 305 plus the 8 pixels of the default frame; the height likewise
    // adds the 8-pixel borders and a 19-pixel caption.
    EXPECT_EQ(form->Width(), 313);
    EXPECT_EQ(form->Height(), 138 + 8 + 19);
}

TEST_F(LayoutFixture, AnchorsFollowTheParentsResize)
{
    form->SetClientWidth(300);
    form->SetClientHeight(200);
    TPanel* stretch = Panel(form, 10, 10, 100, 50);
    // With all four sides anchored, the gaps to each edge stay fixed: the right gap of 190 gives a
    // right edge of 210 at width 400, and the bottom gap of 140 gives height 260 - 140 - 10 = 110.
    stretch->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    TPanel* corner = Panel(form, 250, 150, 40, 40);
    corner->SetAnchors(TAnchors{akRight, akBottom});
    TPanel* centred = Panel(form, 110, 170, 80, 20);   // centre at 150 of 300
    // With neither left nor right anchored, the horizontal centre keeps its share of the width:
    // 150 of 300 becomes 200 of 400, so left = 200 - 40 = 160; the bottom anchor moves the top
    // from 170 to 230.
    centred->SetAnchors(TAnchors{akBottom});
    // No anchors are set here, so the panel keeps its left and top.
    TPanel* still = Panel(form, 5, 5, 10, 10);

    form->SetClientWidth(400);
    form->SetClientHeight(260);

    EXPECT_EQ(stretch->BoundsRect().right, 210);
    EXPECT_EQ(stretch->Height(), 110);
    EXPECT_EQ(corner->Left(), 350);
    EXPECT_EQ(corner->Top(), 210);
    EXPECT_EQ(centred->Left(), 160);   // centre 200 of 400
    EXPECT_EQ(centred->Top(), 230);
    EXPECT_EQ(still->Left(), 5);
    EXPECT_EQ(still->Top(), 5);
}

TEST_F(LayoutFixture, ConstraintsLimitTheSize)
{
    form->Constraints()->SetMinWidth(194);
    form->Constraints()->SetMinHeight(122);
    // The minimums apply to a size given through SetBounds, raising 100 x 100 to 194 x 122.
    form->SetBounds(0, 0, 100, 100);
    EXPECT_EQ(form->Width(), 194);
    EXPECT_EQ(form->Height(), 122);
    form->Constraints()->SetMaxWidth(300);
    form->SetWidth(500);
    EXPECT_EQ(form->Width(), 300);
}

TEST_F(LayoutFixture, AlignedControlsOfADescriptionStackByTheirDesignedPositions)
{
    // The panels are listed out of order; alTop stacks them by their designed Top, so Third (Top
    // 125) goes below First and Second at 45 + 40 = 85, and Rest fills what is left.
    const char* text = R"(object LayoutForm: TForm
  Width = 352
  Height = 283
  object Third: TPanel
    Top = 125
    Height = 40
    Align = alTop
  end
  object First: TPanel
    Top = 0
    Height = 45
    Align = alTop
  end
  object Second: TPanel
    Top = 45
    Height = 40
    Align = alTop
  end
  object Rest: TPanel
    Align = alClient
  end
end
)";
    form->SetName("LayoutForm");
    ReadDescription(form, text, "LayoutForm", nullptr);
    auto top = [&](const char* name) { return static_cast<TControl*>(form->FindComponent(name))->Top(); };
    EXPECT_EQ(top("First"), 0);
    EXPECT_EQ(top("Second"), 45);
    EXPECT_EQ(top("Third"), 85);
    // 344 is the client width of a sizeable 352-wide form, which each top-aligned panel spans.
    EXPECT_EQ(static_cast<TControl*>(form->FindComponent("Third"))->Width(), 344);
    EXPECT_EQ(top("Rest"), 125);
    EXPECT_EQ(static_cast<TControl*>(form->FindComponent("Rest"))->Height(), form->ClientHeight() - 125);
}

TEST_F(LayoutFixture, WritingAnEqualValueRepaintsNothing)
{
    TPanel* panel = Panel(form, 10, 10, 50, 50);
    form->Show();
    robot.RunUntilIdle();
    // Showing the form paints the panel; the count is taken once that first paint is out of the
    // way.
    int before = panel->PaintCount();
    panel->SetBounds(10, 10, 50, 50);
    panel->SetColor(panel->Color());
    panel->SetVisible(true);
    panel->SetCaption(panel->Caption());
    robot.RunUntilIdle();
    EXPECT_EQ(panel->PaintCount(), before);
    panel->SetColor(clRed);
    robot.RunUntilIdle();
    // A real change of colour costs exactly one repaint.
    EXPECT_EQ(panel->PaintCount(), before + 1);
}

TEST_F(LayoutFixture, BringToFrontMovesAControlToTheEndOfItsParentsList)
{
    auto* a = new TGraphicControl(form);
    auto* b = new TGraphicControl(form);
    auto* c = new TGraphicControl(form);
    for (auto* g : {a, b, c})
        g->SetParent(form);
    // The three controls start at indexes 0, 1 and 2; a moves to the end and the others move up
    // one.
    a->BringToFront();
    EXPECT_EQ(form->Controls(0), b);
    EXPECT_EQ(form->Controls(1), c);
    EXPECT_EQ(form->Controls(2), a);
}

TEST_F(LayoutFixture, AMaximisedFormCoversTheWorkArea)
{
    robot.Display().SetWorkArea(Rect(0, 0, 1024, 740));
    form->SetWindowState(wsMaximized);
    form->Show();
    robot.RunUntilIdle();
    // The sizing border lies just outside the work area; the client area spans its width.
    EXPECT_EQ(form->Left(), -4);
    EXPECT_EQ(form->ClientWidth(), 1024);
    // 748 is the work area's 740 plus the 4-pixel sizing border above and below.
    EXPECT_EQ(form->Height(), 740 + 8);
}

}   // namespace
