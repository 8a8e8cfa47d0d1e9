// SPDX-License-Identifier: MIT
// Forms with every standard control in its states, checked for the classic
// look's landmarks. (The gallery tool shows the same controls to a person.)
#include "tests/toolkit/graphics/graphics_fixture.h"
#include "tests/toolkit/stdctrls/stdctrls_fixture.h"

#include <gtest/gtest.h>

using namespace stdctrls_test;

namespace {

uint32_t PixelAt(TBitmap& bitmap, TControl* control, int x, int y)
{
    RECT r = control->SurfaceRect();
    return bitmap.ScanLine(r.top + y)[r.left + x] & 0xFFFFFFu;
}

TEST(StdCtrlsLook, EveryControlOnOneFormLooksClassic)
{
    TFormFixture f(430, 290);
    f.Form->SetCaption("Standard controls");

    f.Place<TLabel>("NameLabel", 12, 15)->SetCaption("&Name:");
    auto* name = f.Place<TEdit>("NameEdit", 80, 12);
    name->SetWidth(150);
    name->SetText("Hello, world");
    auto* disabledEdit = f.Place<TEdit>("DisabledEdit", 240, 12);
    disabledEdit->SetWidth(170);
    disabledEdit->SetText("Disabled edit box");
    disabledEdit->SetEnabled(false);

    auto* wrapped = f.Place<TLabel>("WrapLabel", 12, 44);
    wrapped->SetWordWrap(true);
    wrapped->SetWidth(200);
    wrapped->SetCaption("A long label that wraps at blanks within its width, && shows one ampersand.");

    auto* memo = f.Place<TMemo>("Notes", 12, 80);
    memo->SetBounds(12, 80, 200, 110);
    memo->SetScrollBars(ssVertical);
    for (int i = 1; i <= 12; ++i)
        memo->Lines()->Add("Line " + std::to_string(i) + " of the memo");

    auto* group = f.Place<TGroupBox>("Options", 230, 44);
    group->SetBounds(230, 44, 185, 105);
    group->SetCaption("Options");
    auto* check1 = f.Place<TCheckBox>("CheckOne", 12, 22, group);
    check1->SetCaption("&Checked option");
    check1->SetWidth(150);
    check1->SetChecked(true);
    auto* check2 = f.Place<TCheckBox>("CheckTwo", 12, 46, group);
    check2->SetCaption("Unchecked option");
    check2->SetWidth(150);
    auto* check3 = f.Place<TCheckBox>("CheckThree", 12, 70, group);
    check3->SetCaption("Disabled option");
    check3->SetWidth(150);
    check3->SetChecked(true);
    check3->SetEnabled(false);

    auto* ok = f.Place<TButton>("OKButton", 175, 250);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    auto* cancel = f.Place<TButton>("CancelButton", 260, 250);
    cancel->SetCaption("&Cancel");
    cancel->SetCancel(true);
    auto* disabled = f.Place<TButton>("DisabledButton", 345, 250);
    disabled->SetCaption("&Disabled");
    disabled->SetEnabled(false);

    f.Show();
    // The focus in the edit box with its last word selected.
    name->SetFocus();
    name->SetSelStart(7);
    name->SetSelLength(5);

    std::unique_ptr<TBitmap> shot = f.Robot.Snapshot(f.Form);
    // The default button's black frame, a plain button's white top-left highlight.
    EXPECT_EQ(PixelAt(*shot, ok, 0, 0), ColorToPixel(clBlack));
    EXPECT_EQ(PixelAt(*shot, cancel, 0, 0), ColorToPixel(clBtnHighlight));
    EXPECT_EQ(PixelAt(*shot, cancel, 10, 3), ColorToPixel(clBtnFace));
    // Sunken edit and memo: shadow outside, dark shadow inside, white field.
    EXPECT_EQ(PixelAt(*shot, name, 0, 0), ColorToPixel(clBtnShadow));
    EXPECT_EQ(PixelAt(*shot, name, 1, 1), ColorToPixel(cl3DDkShadow));
    EXPECT_EQ(PixelAt(*shot, name, name->Width() - 4, 3), ColorToPixel(clWhite));
    EXPECT_EQ(PixelAt(*shot, memo, memo->Width() - 10, memo->Height() / 2) == ColorToPixel(clWhite), false)
        << "the vertical scroll bar covers the right edge";
    // Check box squares: white inside, the mark in black on the checked one.
    EXPECT_EQ(PixelAt(*shot, check2, 6, 8), ColorToPixel(clWhite));
    EXPECT_EQ(PixelAt(*shot, check1, 4, 8), ColorToPixel(clBlack));
    // The selected word on the highlight colour.
    int highlighted = 0;
    for (int x = 0; x < name->Width(); ++x)
        highlighted += PixelAt(*shot, name, x, name->Height() / 2) == ColorToPixel(clHighlight);
    EXPECT_GT(highlighted, 10);
    // The group box's etched frame.
    EXPECT_EQ(PixelAt(*shot, group, 0, group->Height() / 2), ColorToPixel(clBtnShadow));
    EXPECT_EQ(PixelAt(*shot, group, 1, group->Height() / 2), ColorToPixel(clBtnHighlight));
}

}   // namespace

namespace {

TEST(StdCtrlsLook, StatesOfTheControlsLookClassic)
{
    TFormFixture f(430, 200);
    f.Form->SetCaption("Control states");

    auto* memo = f.Place<TMemo>("Wide", 10, 10);
    memo->SetBounds(10, 10, 200, 100);
    memo->SetScrollBars(ssBoth);
    memo->SetWordWrap(false);
    memo->SetText("A memo without word wrap, whose lines run on past its right edge\r\nsecond line\r\n"
                  "third line\r\nfourth line\r\nfifth line\r\nsixth line\r\nseventh line");
    auto* centred = f.Place<TMemo>("Centred", 10, 118);
    centred->SetBounds(10, 118, 200, 70);
    centred->SetAlignment(taCenter);
    centred->SetText("Centred lines\r\nin a memo\r\nthat wraps");

    auto* grayed = f.Place<TCheckBox>("Grayed", 225, 10);
    grayed->SetCaption("Grayed state");
    grayed->SetWidth(120);
    grayed->SetAllowGrayed(true);
    grayed->SetState(cbGrayed);
    auto* left = f.Place<TCheckBox>("LeftText", 225, 34);
    left->SetCaption("Text on the left");
    left->SetWidth(120);
    left->SetAlignment(lrLeftJustify);
    auto* focused = f.Place<TButton>("Focused", 225, 60);
    focused->SetCaption("&Focused");
    auto* plain = f.Place<TButton>("Plain", 310, 60);
    plain->SetCaption("Plain");
    auto* disabledLabel = f.Place<TLabel>("DisabledLabel", 225, 100);
    disabledLabel->SetCaption("A disabled label");
    disabledLabel->SetEnabled(false);
    auto* group = f.Place<TGroupBox>("Group", 225, 120);
    group->SetBounds(225, 120, 195, 70);
    group->SetCaption("&Group with a panel colour");
    group->SetColor(clWhite);
    auto* transparent = f.Place<TLabel>("OnWhite", 10, 25, group);
    transparent->SetCaption("A transparent label");
    transparent->SetTransparent(true);

    f.Show();
    focused->SetFocus();

    std::unique_ptr<TBitmap> shot = f.Robot.Snapshot(f.Form);
    // Both bars and the square where they meet.
    EXPECT_EQ(PixelAt(*shot, memo, memo->Width() - 10, memo->Height() - 10), ColorToPixel(clBtnFace));
    // The grayed square is dithered: neighbours differ.
    int squareTop = (grayed->Height() - 13) / 2;
    EXPECT_NE(PixelAt(*shot, grayed, 3, squareTop + 2), PixelAt(*shot, grayed, 4, squareTop + 2));
    // With the text on the left the square is at the right.
    EXPECT_EQ(PixelAt(*shot, left, left->Width() - 4, left->Height() / 2), ColorToPixel(clWhite));
    // The group's own colour shows through the transparent label.
    EXPECT_EQ(PixelAt(*shot, transparent, transparent->Width() - 1, 0), ColorToPixel(clWhite));
}

}   // namespace
