// Pictures of what a user sees, saved for a person to look at: a board with
// circles in their three states and open popups with jumpers in every
// orientation. The test checks only that they were written and that the
// three states look different on screen.
#include "ControlsFixture.h"

#include "toolkit/StdCtrls.h"

#include <filesystem>

namespace controls_test {
namespace {

using SnapshotTest = TControlsTest;

TEST_F(SnapshotTest, ABoardWithCirclesInTheirThreeStatesAndOpenPopups)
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

    std::filesystem::path folder = std::filesystem::temp_directory_path() / "setupctrls-snapshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(robot.SavePng(form, (folder / "board.png").string()));
    EXPECT_TRUE(robot.SavePng(hot->Popup(), (folder / "jumper-popup.png").string()));
    EXPECT_TRUE(robot.Display().SaveScreenPng((folder / "screen.png").string()));
}

}  // namespace
}  // namespace controls_test
