// SPDX-License-Identifier: MIT
// What a user sees of a whole board: circles in their three states at once,
// and an open popup with jumpers lying and standing, open and closed, as
// the windows show them.
#include "tests/controls/controls_fixture.h"

#include "toolkit/stdctrls/StdCtrls.h"

namespace controls_test {
namespace {

using BoardSceneTest = TControlsTest;

TEST_F(BoardSceneTest, CirclesInTheirThreeStatesAndAPopupWithJumpersInEveryOrientation)
{
    TForm* form = MakeForm("Main", 0, 0, 640, 460);
    form->SetCaption("Setup");
    MakeMenu(form, {"&File", "&Help"});
    auto board = MakePicture(400, 300, [](int x, int y) {
        uint32_t green = 0x60 + (x + y) % 40;
        return (0x10u << 16) | (green << 8) | static_cast<uint32_t>(0x30 + (x * 3 / 7) % 30);
    });
    TBoardImage* image = MakeImage(form, 0, 0, *board, true);
    image->SetMenu(form->Menu());

    TRadioPanel* jumpers = AddPanel(form, "JumperPanel", 640, 0, 230, 110);
    jumpers->Lines()->SetStrings({"Jumpers lying and standing, open and closed."});
    TOrientationType orientations[] = {otUp, otDown, otLeft, otRight};
    for (int i = 0; i < 4; ++i) {
        TTwoJumper* j = AddJumper(jumpers, "J" + std::to_string(i), 16 + 50 * i, 20);
        if (i >= 2)
            j->SetBounds(j->Left(), j->Top(), 18, 34);
        j->SetOrientation(orientations[i]);
        j->SetClosed(i % 2 == 1);
    }
    auto* label = new TLabel(form);
    label->SetParent(jumpers);
    label->SetBounds(16, 70, 200, 17);
    label->SetCaption("Up, down (closed), left, right (closed)");
    TRadioPanel* other = AddPanel(form, "OtherPanel", 640, 300, 194, 60);
    other->Lines()->SetStrings({"An open popup that is not the active window."});

    TBoardHighlight* hot = AddHighlight(image, "HotCircle", 40, 40, 65, 65, "&Jumpers");
    hot->SetRadioPanel(jumpers);
    TBoardHighlight* lit = AddHighlight(image, "LitCircle", 160, 60, 120, 40, "&Other");
    lit->SetRadioPanel(other);
    TBoardHighlight* idle = AddHighlight(image, "IdleCircle", 120, 180, 60, 90, "&Idle", htCalibration);
    ShowAndPaint(form);
    robot.Click(lit);
    robot.Click(hot);
    ASSERT_TRUE(hot->PopupActive() && hot->Lit());
    ASSERT_TRUE(lit->Lit() && !lit->PopupActive());
    ASSERT_FALSE(idle->Lit());
    robot.MoveTo(robot.ScreenPointOf(image, 390, 290));

    // Ring pixels on screen: each state shows its own image.
    EXPECT_EQ(ShownPixel(hot, 3, 32), RgbOf(hot->HotBitmap()->ScanLine(32)[3]));
    EXPECT_EQ(ShownPixel(lit, 3, 20), RgbOf(lit->LitBitmap()->ScanLine(20)[3]));
    EXPECT_EQ(ShownPixel(idle, 3, 45), RgbOf(idle->IdleBitmap()->ScanLine(45)[3]));

    // The jumpers in the popup: frame or outline at the corner, and the two
    // yellow pins where each turn puts them (lying pins at (11, 9) and (23, 9)).
    const TRgb face{0xC0, 0xC0, 0xC0}, black{0, 0, 0}, yellow{0xFF, 0xFF, 0};
    struct TShown {
        const char* Name;
        int Width, Height;
        TRgb Corner;
        POINT Pins[2];
    };
    const TShown shown[] = {
        {"J0", 34, 18, face, {{11, 9}, {23, 9}}},
        {"J1", 34, 18, black, {{22, 8}, {10, 8}}},
        {"J2", 18, 34, face, {{9, 22}, {9, 10}}},
        {"J3", 18, 34, black, {{8, 11}, {8, 23}}},
    };
    for (const TShown& s : shown) {
        SCOPED_TRACE(s.Name);
        auto* jumper = robot.Find<TTwoJumper>(s.Name);
        ASSERT_EQ(jumper->ParentForm(), hot->Popup());
        EXPECT_EQ((std::vector<int>{jumper->Width(), jumper->Height()}), (std::vector<int>{s.Width, s.Height}));
        EXPECT_EQ(ShownPixel(jumper, 0, 0), s.Corner);
        for (POINT pin : s.Pins)
            EXPECT_EQ(ShownPixel(jumper, pin.x, pin.y), yellow) << pin.x << ", " << pin.y;
    }
    EXPECT_EQ(ShownPixel(robot.Find<TTwoJumper>("J1"), 1, 1), (TRgb{0x80, 0, 0}));
    EXPECT_TRUE(lit->Popup()->Visible());
}

}   // namespace
}   // namespace controls_test
