// SPDX-License-Identifier: MIT
// Labels: auto-size, word wrap, alignment and the other looks; group boxes'
// room for aligned children; what the standard controls publish; and that
// setting a property to its value repaints nothing.
#include "tests/toolkit/stdctrls/stdctrls_fixture.h"
#include "toolkit/streaming/Streaming.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace stdctrls_test;

namespace {

// Fixture that joins a gtest test with the form fixture, so each test gets its own Form, Robot and
// Place helper.
struct StdCtrlsLabel : ::testing::Test, TFormFixture {
    // Measures text in the label's current font, passing the DrawText-style flags and width
    // straight to MeasureText, so expected sizes follow whatever font the label ends up with.
    TSize TextSize(TLabel* label, const std::string& text, unsigned flags = 0, int width = 0)
    {
        return MeasureText(label->Font(), text, flags, width);
    }
};

TEST_F(StdCtrlsLabel, ANewLabelIs65By17AndThenFollowsItsText)
{
    // The 65 by 17 size and AutoSize on hold before the label has a parent or a caption.
    auto* label = new TLabel(Form);
    EXPECT_EQ(label->Width(), 65);
    EXPECT_EQ(label->Height(), 17);
    EXPECT_TRUE(label->AutoSize());
    label->SetParent(Form);
    // The single ampersand marks the accelerator and takes no room, so the expected size is that
    // of "Port address:" without it.
    label->SetCaption("&Port address:");
    TSize size = TextSize(label, "Port address:");
    EXPECT_EQ(label->Width(), size.cx);
    EXPECT_EQ(label->Height(), size.cy);
    label->SetCaption("&&");
    // DT_NOPREFIX keeps MeasureText from treating the ampersand as a prefix, so this is the width
    // of one visible ampersand.
    EXPECT_EQ(label->Width(), TextSize(label, "&", DT_NOPREFIX).cx) << "&& shows one ampersand";
    // With ShowAccelChar off, prefix handling stops and both ampersands are drawn and measured.
    label->SetShowAccelChar(false);
    EXPECT_EQ(label->Width(), TextSize(label, "&&", DT_NOPREFIX).cx) << "shown literally";
}

TEST_F(StdCtrlsLabel, WithoutAutoSizeALabelKeepsItsSize)
{
    auto* label = Place<TLabel>("Label1", 10, 10);
    // AutoSize is turned off before SetBounds, so the 30 by 40 bounds survive the long caption.
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 30, 40);
    label->SetCaption("a caption far wider than thirty pixels");
    EXPECT_EQ(label->Width(), 30);
    EXPECT_EQ(label->Height(), 40);
}

TEST_F(StdCtrlsLabel, AWrappingLabelKeepsItsWidthAndGrowsDown)
{
    auto* label = Place<TLabel>("Label1", 10, 10);
    // With WordWrap on, auto-size keeps the width and only the height follows the text.
    label->SetWordWrap(true);
    label->SetWidth(100);
    label->SetCaption("several words that cannot share one line of a hundred pixels");
    EXPECT_EQ(label->Width(), 100);
    int lineHeight = TextSize(label, "x").cy;
    // At 100 pixels the caption needs at least three rows, and the height must be a whole number
    // of rows.
    EXPECT_GE(label->Height(), 3 * lineHeight);
    EXPECT_EQ(label->Height() % lineHeight, 0);
    // Turning wrap off again puts the caption on one row, and auto-size widens the label past 100.
    label->SetWordWrap(false);
    EXPECT_EQ(label->Height(), lineHeight);
    EXPECT_GT(label->Width(), 100);
}

TEST_F(StdCtrlsLabel, AnAlignedLabelStretchesOverItsParentAndAutoSizeKeepsThatWidth)
{
    auto* label = Place<TLabel>("Label1", 0, 0);
    // alTop stretches the label over the client width; after that, auto-size only changes its
    // height.
    label->SetAlign(alTop);
    EXPECT_EQ(label->Width(), Form->ClientWidth());
    label->SetCaption("short");
    EXPECT_EQ(label->Width(), Form->ClientWidth());
    EXPECT_EQ(label->Height(), TextSize(label, "short").cy);
    // Resizing the form's client area re-aligns the label to the new width.
    Form->SetClientWidth(250);
    EXPECT_EQ(label->Width(), 250);
}

TEST_F(StdCtrlsLabel, ARightJustifiedLabelKeepsItsRightEdge)
{
    auto* label = Place<TLabel>("Label1", 10, 10);
    // A right-justified auto-size label shrinks towards its right edge. The edge is taken after
    // the long caption and compared after the short one.
    label->SetAlignment(taRightJustify);
    label->SetCaption("a longer caption");
    int right = label->Left() + label->Width();
    label->SetCaption("short");
    EXPECT_EQ(label->Left() + label->Width(), right);
    EXPECT_EQ(label->Width(), TextSize(label, "short").cx);
}

TEST_F(StdCtrlsLabel, ALabelTakesItsParentsColourAndATransparentOneLetsItShowThrough)
{
    auto* label = Place<TLabel>("Label1", 10, 10);
    // Fixed 60 by 20 bounds keep the sample point (50, 15) inside the label.
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 60, 20);
    // The label follows its parent's colour until SetColor gives it its own.
    EXPECT_EQ(label->Color(), Form->Color());
    Form->SetColor(clTeal);
    EXPECT_EQ(label->Color(), clTeal);
    label->SetColor(clRed);
    Show();
    // Samples the snapshot at (50, 15) inside the label's surface rectangle and masks off the top
    // byte, so only the colour bits are compared.
    auto pixel = [&] {
        std::unique_ptr<TBitmap> shot = Robot.Snapshot(Form);
        RECT r = label->SurfaceRect();
        return shot->ScanLine(r.top + 15)[r.left + 50] & 0xFFFFFFu;
    };
    EXPECT_EQ(pixel(), ColorToPixel(clRed));
    // Once the label is transparent, the form's teal shows through instead of the label's red.
    label->SetTransparent(true);
    EXPECT_EQ(pixel(), ColorToPixel(clTeal));
}

TEST_F(StdCtrlsLabel, LayoutPutsTheTextAtTheTopMiddleOrBottom)
{
    auto* label = Place<TLabel>("Label1", 10, 10);
    // The fixed 80 by 60 box leaves room for the text to move down.
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 80, 60);
    label->SetCaption("Text");
    Show();
    // Returns the offset, from the label's top, of the first row with a pixel unlike clBtnFace,
    // the background here. It returns -1 when no row has ink.
    auto inkTop = [&] {
        std::unique_ptr<TBitmap> shot = Robot.Snapshot(Form);
        RECT r = label->SurfaceRect();
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if ((shot->ScanLine(y)[x] & 0xFFFFFFu) != ColorToPixel(clBtnFace))
                    return y - r.top;
        return -1;
    };
    int top = inkTop();
    label->SetLayout(tlCenter);
    int middle = inkTop();
    label->SetLayout(tlBottom);
    int bottom = inkTop();
    // The ASSERT comes after all three snapshots. If no ink was found, the arithmetic below is
    // skipped.
    ASSERT_GE(top, 0);
    // The room is the box height less one text row. With a 13-pixel row, room is 47, the centred
    // text sits 23 lower (integer halving) and the bottom text sits 47 lower.
    int room = 60 - TextSize(label, "Text").cy;
    EXPECT_EQ(middle - top, room / 2);
    EXPECT_EQ(bottom - top, room);
}

TEST_F(StdCtrlsLabel, AGroupBoxAlignsItsChildrenInsideTheFrameUnderTheCaption)
{
    // A caption-bearing group box, with an alTop label and an alClient edit inside it, checks
    // where aligned children may go.
    auto* group = Place<TGroupBox>("Group", 10, 10);
    group->SetCaption("Inputs");
    auto* top = Place<TLabel>("Top", 0, 0, group);
    top->SetAlign(alTop);
    auto* rest = Place<TEdit>("Rest", 0, 0, group);
    rest->SetAlign(alClient);
    // AlignRect is the area given to aligned children. It must start below the caption's height
    // and sit at least 2 pixels inside the frame on each side.
    RECT inside = group->AlignRect();
    EXPECT_GE(inside.top, TextSize(top, "Inputs").cy);
    EXPECT_GE(inside.left, 2);
    EXPECT_EQ(top->Top(), inside.top);
    EXPECT_EQ(top->Left(), inside.left);
    EXPECT_EQ(top->Width(), inside.right - inside.left);
    // The alClient edit fills what is left, from under the label down to the bottom of the aligned
    // area.
    EXPECT_EQ(rest->Top(), inside.top + top->Height());
    EXPECT_EQ(rest->Top() + rest->Height(), inside.bottom);
    EXPECT_LE(inside.right, group->Width() - 2);
    EXPECT_LE(inside.bottom, group->Height() - 2);
}

TEST_F(StdCtrlsLabel, SettingPropertiesToTheirValuesRepaintsNothing)
{
    // Each setter below passes the value the control already holds: the "Same" caption set here,
    // or the defaults the test relies on. Any repaint would raise a PaintCount.
    auto* label = Place<TLabel>("Label1", 10, 10);
    label->SetCaption("Same");
    auto* check = Place<TCheckBox>("Check1", 10, 40);
    auto* button = Place<TButton>("Button1", 10, 70);
    auto* group = Place<TGroupBox>("Group1", 120, 10);
    auto* memo = Place<TMemo>("Memo1", 120, 130);
    Show();
    std::vector<TControl*> all{label, check, button, group, memo};
    std::vector<int> before;
    for (TControl* c : all)
        before.push_back(c->PaintCount());
    label->SetCaption("Same");
    label->SetAlignment(taLeftJustify);
    label->SetLayout(tlTop);
    label->SetWordWrap(false);
    label->SetTransparent(false);
    label->SetShowAccelChar(true);
    check->SetChecked(false);
    check->SetAlignment(lrRightJustify);
    button->SetDefault(false);
    button->SetCaption("");
    group->SetCaption("");
    memo->SetScrollBars(ssNone);
    memo->SetWordWrap(true);
    memo->SetTopLine(0);
    memo->SetAlignment(taLeftJustify);
    // Flushes deferred invalidations, so any repaint caused by the setters is counted before the
    // comparison.
    Robot.RunUntilIdle();
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->PaintCount(), before[i]) << all[i]->Name();
}

// Lists the names of a class's published properties and events from the class registry. The class
// must be registered, because the entry is used without a null check.
std::vector<std::string> Published(const char* className)
{
    std::vector<std::string> names;
    for (const TPropInfo& p : FindClassEntry(className)->Props.Props())
        names.push_back(p.Name);
    return names;
}

// Linear search; the lists are short.
bool Has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(StdCtrlsClasses, EachClassPublishesWhatItHasAndNotWhatItLacks)
{
    TRobot robot;
    struct TExpectation {
        const char* Class;
        std::vector<std::string> Present, Absent;
    };
    // Each entry names a class, names it must publish and names it must not publish.
    const TExpectation expectations[] = {
        {"TLabel",
         {"Align",       "Alignment",      "Anchors",       "AutoSize",    "Caption",     "Color",
          "Constraints", "Enabled",        "FocusControl",  "Font",        "Layout",      "ParentColor",
          "ParentFont",  "ParentShowHint", "ShowAccelChar", "ShowHint",    "Transparent", "Visible",
          "WordWrap",    "OnClick",        "OnDblClick",    "OnMouseDown", "OnMouseMove", "OnMouseUp"},
         {"TabOrder", "TabStop", "OnEnter", "OnKeyPress", "OnResize"}},
        {"TEdit",
         {"Anchors",   "AutoSelect", "BorderStyle", "CharCase",   "Color",    "Constraints", "Enabled",
          "Font",      "MaxLength",  "ParentColor", "ParentFont", "ReadOnly", "ShowHint",    "TabOrder",
          "TabStop",   "Text",       "Visible",     "OnChange",   "OnClick",  "OnEnter",     "OnExit",
          "OnKeyDown", "OnKeyPress", "OnKeyUp",     "OnMouseDown"},
         {"Caption"}},
        {"TMemo",
         {"Lines", "ScrollBars", "WordWrap", "Alignment", "WantReturns", "ReadOnly", "MaxLength", "OnChange"},
         {"Caption"}},
        {"TButton",
         {"Cancel", "Caption", "Default", "Enabled", "Font", "ModalResult", "ParentFont", "TabOrder", "TabStop",
          "Visible", "Anchors", "Constraints", "ShowHint", "OnClick", "OnEnter", "OnExit", "OnKeyDown", "OnMouseUp"},
         {"Color", "ParentColor"}},
        {"TCheckBox",
         {"Alignment", "AllowGrayed", "Caption", "Checked", "Color", "Enabled", "Font", "ParentColor", "ParentFont",
          "State", "TabOrder", "TabStop", "Visible", "OnClick", "OnEnter", "OnKeyPress"},
         {}},
        {"TGroupBox",
         {"Align", "Anchors", "Caption", "Color", "Constraints", "Enabled", "Font", "ParentColor", "ParentFont",
          "TabOrder", "TabStop", "Visible", "OnClick", "OnEnter", "OnExit"},
         {}},
    };
    for (const TExpectation& e : expectations) {
        // Tags every failure in this pass with the class name.
        SCOPED_TRACE(e.Class);
        // Stops the test before Published would use a missing entry.
        ASSERT_NE(FindClassEntry(e.Class), nullptr);
        std::vector<std::string> names = Published(e.Class);
        for (const std::string& name : e.Present)
            EXPECT_TRUE(Has(names, name)) << name;
        for (const std::string& name : e.Absent)
            EXPECT_FALSE(Has(names, name)) << name;
    }
    // TComboBox only has to be registered; its properties are not checked.
    EXPECT_NE(FindClassEntry("TComboBox"), nullptr);
}

TEST(StdCtrlsClasses, ADescriptionWrittenAndReadBackGivesTheSameControls)
{
    TRobot robot;
    auto* form = new TForm(Application);
    form->SetName("Source");
    auto* label = new TLabel(form);
    label->SetName("Label1");
    label->SetParent(form);
    label->SetCaption("&Value:");
    label->SetAlignment(taRightJustify);
    auto* edit = new TEdit(form);
    edit->SetName("Edit1");
    edit->SetParent(form);
    edit->SetText("12");
    edit->SetMaxLength(4);
    auto* memo = new TMemo(form);
    memo->SetName("Memo1");
    memo->SetParent(form);
    memo->Lines()->Add("one");
    memo->Lines()->Add("two");
    memo->SetScrollBars(ssVertical);
    auto* check = new TCheckBox(form);
    check->SetName("Check1");
    check->SetParent(form);
    check->SetState(cbGrayed);
    auto* button = new TButton(form);
    button->SetName("Button1");
    button->SetParent(form);
    button->SetDefault(true);
    button->SetModalResult(mrOk);
    // Writes the form and its components as a text description.
    std::string text = WriteDescription(form, nullptr);

    auto* copy = new TForm(Application);
    copy->SetName("Copy");
    std::string renamed = text;
    // Replaces only the first "Source" (six characters) with "Copy", so the text names the form it
    // is read into.
    renamed.replace(renamed.find("Source"), 6, "Copy");
    ReadDescription(copy, renamed, "Copy", nullptr);
    auto find = [&](const char* name) { return copy->FindComponent(name); };
    EXPECT_EQ(static_cast<TLabel*>(find("Label1"))->Caption(), "&Value:");
    EXPECT_EQ(static_cast<TLabel*>(find("Label1"))->Alignment(), taRightJustify);
    EXPECT_EQ(static_cast<TEdit*>(find("Edit1"))->Text(), "12");
    EXPECT_EQ(static_cast<TEdit*>(find("Edit1"))->MaxLength(), 4);
    // The memo's two lines read back joined by CRLF.
    EXPECT_EQ(static_cast<TMemo*>(find("Memo1"))->Text(), "one\r\ntwo");
    EXPECT_EQ(static_cast<TMemo*>(find("Memo1"))->ScrollBars(), ssVertical);
    EXPECT_EQ(static_cast<TCheckBox*>(find("Check1"))->State(), cbGrayed);
    EXPECT_TRUE(static_cast<TButton*>(find("Button1"))->Default());
    // Reading Default as true makes the button the form's default button again.
    EXPECT_EQ(copy->DefaultButton(), find("Button1"));
    // Equal first and last positions mean "Text = " appears at most once, so the memo, whose text
    // is checked above, does not write it a second time.
    EXPECT_EQ(text.find("Text = "), text.rfind("Text = ")) << "only the edit box writes Text:\n" << text;
}

}   // namespace
