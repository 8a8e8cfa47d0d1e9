// SPDX-License-Identifier: MIT
// A form with an open combo list, a rich-text box with formatted text and a
// status bar, checked on the composed screen for the landmarks of the
// classic look.
#include "testing/Robot.h"
#include "toolkit/comctrls/ComCtrls.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <gtest/gtest.h>

namespace {

const char* const HelpText =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
    "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;\\red255\\green64"
    "\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n{\\b Quarrow-A Settings Program}\\par\\par\\fs24\r\n"
    "This program helps you set the jumpers of the card.\\par\\par\r\n"
    "{\\cf1\\fs24\\b Yellow circles} set up jumpers, {\\cf2\\b blue circles} inform, and "
    "{\\cf3\\b red circles} calibrate.\\par\\par\r\n"
    "{\\fs32\\b Note:} set the jumpers of each group \\emdash  they are handled alike.\\par\\par\r\n}";

uint32_t ScreenPixel(const std::vector<uint32_t>& screen, int width, POINT p)
{
    return screen[static_cast<size_t>(p.y) * width + p.x] & 0xFFFFFFu;
}

TEST(ComboLook, AnOpenComboListAStatusBarAndRichTextLookClassic)
{
    TRobot robot(480, 360);
    auto* form = new TForm(Application);
    form->SetPosition(poDesigned);
    form->SetBounds(20, 20, 440, 320);
    form->SetCaption("Combo list, rich text and status bar");

    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetBounds(12, 15, 40, 13);
    label->SetCaption("&Card:");

    auto* combo = new TComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(56, 12, 240, 21);
    combo->SetStyle(csDropDownList);
    combo->Items()->SetStrings({"Quarrow-A [00FF] @1", "Quarrow-A [0100] @2", "Quarrow-B [1A2B] @3", "Channel 3\tgood",
                                "Channel 4\tbad", "Loopback [0007] @5", "Spare [0008] @6", "Spare [0009] @7",
                                "Spare [000A] @8", "Spare [000B] @9"});
    combo->SetItemIndex(1);

    auto* edit = new TComboBox(form);
    edit->SetParent(form);
    edit->SetBounds(306, 12, 110, 21);
    edit->Items()->SetStrings({"100 ms", "250 ms"});
    edit->SetText("250 ms");

    auto* rich = new TRichEdit(form);
    rich->SetParent(form);
    rich->SetBounds(12, 44, 404, 200);
    rich->SetReadOnly(true);
    rich->SetScrollBars(ssVertical);
    rich->SetColor(TColor(0x00DDDDDD));
    rich->LoadRtf(HelpText);

    auto* bar = new TStatusBar(form);
    bar->SetParent(form);
    bar->Panels()->Add()->SetText("Ready");
    bar->Panels()->Items(0)->SetWidth(120);
    bar->Panels()->Add()->SetText("Card 2 of 3");

    form->Show();
    robot.RunUntilIdle();
    robot.MoveTo(robot.ScreenPointOf(combo, combo->Width() - 10, 10));
    robot.Click();
    ASSERT_TRUE(combo->DroppedDown());
    TCustomForm* list = Application->DropDown();
    robot.MoveTo(list->ClientToScreen(POINT{60, 1 + 3 * 13 + 6}));   // hot-tracks the fourth item

    auto screen = robot.Display().ComposeScreen();
    int width = 480;
    // The list lies over the rich-text box: black frame, white rows, the hot row in the highlight colour.
    POINT listOrigin = list->ClientToScreen(POINT{0, 0});
    EXPECT_EQ(ScreenPixel(screen, width, listOrigin), 0x000000u);
    EXPECT_EQ(ScreenPixel(screen, width, POINT{listOrigin.x + 3, listOrigin.y + 1 + 13 + 1}), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(screen, width, POINT{listOrigin.x + 3, listOrigin.y + 1 + 3 * 13 + 1}), 0x000080u);
    // The combo's field: sunken edge and the button face.
    POINT comboOrigin = combo->ClientToScreen(POINT{0, 0});
    EXPECT_EQ(ScreenPixel(screen, width, comboOrigin), 0x808080u);
    EXPECT_EQ(ScreenPixel(screen, width, POINT{comboOrigin.x + combo->Width() - 6, comboOrigin.y + 4}), 0xC0C0C0u);
    // The rich-text box's background where no text is, below the list.
    POINT richPoint = rich->ClientToScreen(POINT{300, rich->Height() - 8});
    EXPECT_EQ(ScreenPixel(screen, width, richPoint), 0xDDDDDDu);
    // The status bar's face.
    EXPECT_EQ(ScreenPixel(screen, width, bar->ClientToScreen(POINT{1, 1})), 0xC0C0C0u);
}

}   // namespace
