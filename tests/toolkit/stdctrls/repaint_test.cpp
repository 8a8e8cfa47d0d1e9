// SPDX-License-Identifier: MIT
// A change of what a control shows reaches the screen by itself: after the
// change the window shows what a full repaint would show, and that differs
// from what it showed before.
#include "tests/toolkit/stdctrls/stdctrls_fixture.h"
#include "toolkit/comctrls/ComCtrls.h"
#include "toolkit/stdctrls/ExtCtrls.h"

#include <gtest/gtest.h>

#include <functional>

using namespace stdctrls_test;

namespace {

// One parameter row: Name labels the instantiated test and is what failure output prints, Make
// places and prepares a control on the fixture's form before the form is shown, and Change alters
// that control once it is on screen.
struct TRepaintCase {
    const char* Name;
    std::function<TControl*(TFormFixture&)> Make;
    std::function<void(TControl*)> Change;
};

// gtest calls this to print a parameter; printing only Name keeps failure output to the case label
// instead of the bytes of the two std::function members.
void PrintTo(const TRepaintCase& c, std::ostream* out) { *out << c.Name; }

template <class T>
std::function<TControl*(TFormFixture&)> Placed(std::function<void(T*)> setUp = {})
{
    // Every control type gets the same name "Probe" and the same 160 by 60 bounds at 20,20, so
    // each case compares an area of equal size. The optional setUp runs after sizing and before
    // Show, so what it sets is part of the "before" pixels.
    return [setUp](TFormFixture& f) -> TControl* {
        auto* control = f.Place<T>("Probe", 20, 20);
        control->SetBounds(20, 20, 160, 60);
        if (setUp)
            setUp(control);
        return control;
    };
}

template <class T>
std::function<void(TControl*)> Changing(std::function<void(T*)> change)
{
    // The static_cast is only right when the row's Make built a T through Placed<T> with the same
    // T.
    return [change](TControl* control) { change(static_cast<T*>(control)); };
}

std::function<void(TControl*)> CaptionTo(const std::string& caption)
{
    // SetCaption goes through TControl, so the same helper also serves the TEdit, TMemo and
    // TComboBox rows whose setup set Text.
    return [caption](TControl* control) { control->SetCaption(caption); };
}

void BoldFont(TControl* control)
{
    // Both the style and the height change, so the text is drawn with a different font even if one
    // of the two settings makes no visible difference for a given control.
    control->Font()->SetStyle(TFontStyles{fsBold});
    control->Font()->SetHeight(-16);
}

void Disable(TControl* control) { control->SetEnabled(false); }

void Yellow(TControl* control) { control->SetColor(clYellow); }

// The pixels of a control's place on its window.
std::vector<uint32_t> PixelsOf(TBitmap& shot, TControl* control)
{
    // Rows run from top to bottom - 1 and columns from left to right - 1, so a rectangle of 160 by
    // 60 gives 9600 entries in row order.
    RECT r = control->SurfaceRect();
    std::vector<uint32_t> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            out.push_back(shot.ScanLine(y)[x] & 0xFFFFFF);
    return out;
}

class ControlRepaint : public ::testing::TestWithParam<TRepaintCase> {};

TEST_P(ControlRepaint, AChangeShowsAtOnceAsAFullRepaintWouldShowIt)
{
    TFormFixture f;
    TControl* control = GetParam().Make(f);
    f.Show();
    // Show has already run until idle, so this shot holds the first full paint.
    std::vector<uint32_t> before = PixelsOf(*f.Robot.Snapshot(f.Form), control);

    GetParam().Change(control);
    // Only what the change itself queued is processed here; nothing else asks for a repaint before
    // the "after" shot.
    f.Robot.RunUntilIdle();
    std::vector<uint32_t> after = PixelsOf(*f.Robot.Snapshot(f.Form), control);

    // Invalidating the whole form and running until idle gives the reference: what a full repaint
    // draws in the control's new state.
    f.Form->Invalidate();
    f.Robot.RunUntilIdle();
    std::vector<uint32_t> repainted = PixelsOf(*f.Robot.Snapshot(f.Form), control);

    // This is an ASSERT on purpose of the check: if the change did not alter a full repaint,
    // "after" would equal "repainted" even with no repaint at all, and the test would prove
    // nothing.
    ASSERT_NE(repainted, before) << "the change is not one that shows";
    // Equality means the change reached the screen without any outside Invalidate and left no
    // stale pixels in the control's area.
    EXPECT_EQ(after, repainted);
}

// Each row pairs a control and its starting content with exactly one change; rows whose change
// draws nothing new are stopped by the first assertion of the test.
const TRepaintCase RepaintCases[] = {
    {"ButtonCaption", Placed<TButton>([](TButton* b) { b->SetCaption("Start"); }), CaptionTo("Stop")},
    {"ButtonFont", Placed<TButton>([](TButton* b) { b->SetCaption("Start"); }), BoldFont},
    {"ButtonEnabled", Placed<TButton>([](TButton* b) { b->SetCaption("Start"); }), Disable},
    {"CheckBoxCaption", Placed<TCheckBox>([](TCheckBox* c) { c->SetCaption("Filter 0"); }), CaptionTo("Filter 15")},
    {"CheckBoxChecked", Placed<TCheckBox>([](TCheckBox* c) { c->SetCaption("Filter 0"); }),
     Changing<TCheckBox>([](TCheckBox* c) { c->SetChecked(true); })},
    {"CheckBoxEnabled", Placed<TCheckBox>([](TCheckBox* c) { c->SetCaption("Filter 0"); }), Disable},
    {"CheckBoxColor", Placed<TCheckBox>([](TCheckBox* c) { c->SetCaption("Filter 0"); }), Yellow},
    {"CheckBoxFont", Placed<TCheckBox>([](TCheckBox* c) { c->SetCaption("Filter 0"); }), BoldFont},
    {"LabelCaption", Placed<TLabel>([](TLabel* l) { l->SetCaption("ADDR"); }), CaptionTo("IRQ")},
    {"LabelFont", Placed<TLabel>([](TLabel* l) { l->SetCaption("ADDR"); }), BoldFont},
    {"LabelColor", Placed<TLabel>([](TLabel* l) { l->SetCaption("ADDR"); }), Yellow},
    {"LabelEnabled", Placed<TLabel>([](TLabel* l) { l->SetCaption("ADDR"); }), Disable},
    {"EditText", Placed<TEdit>([](TEdit* e) { e->SetText("300"); }), CaptionTo("3F8")},
    {"EditColor", Placed<TEdit>([](TEdit* e) { e->SetText("300"); }), Yellow},
    {"EditFont", Placed<TEdit>([](TEdit* e) { e->SetText("300"); }), BoldFont},
    {"EditEnabled", Placed<TEdit>([](TEdit* e) { e->SetText("300"); }), Disable},
    {"MemoText", Placed<TMemo>(), CaptionTo("A line\r\nand another")},
    {"MemoColor", Placed<TMemo>(), Yellow},
    {"ComboBoxText", Placed<TComboBox>(), CaptionTo("IRQ5")},
    {"ComboBoxItem", Placed<TComboBox>([](TComboBox* c) {
         // The combo box starts with items but no selection; SetItemIndex(1) selects "IRQ3", which
         // changes the text the box shows.
         c->Items()->SetStrings({"None", "IRQ3"});
     }),
     Changing<TComboBox>([](TComboBox* c) { c->SetItemIndex(1); })},
    {"ComboBoxEnabled", Placed<TComboBox>([](TComboBox* c) { c->SetText("IRQ3"); }), Disable},
    {"GroupBoxCaption", Placed<TGroupBox>([](TGroupBox* g) { g->SetCaption("Options"); }), CaptionTo("Settings")},
    {"GroupBoxColor", Placed<TGroupBox>(), Yellow},
    {"PanelCaption", Placed<TPanel>([](TPanel* p) { p->SetCaption("Ready"); }), CaptionTo("Running")},
    {"PanelColor", Placed<TPanel>(), Yellow},
    {"StatusBarText", Placed<TStatusBar>([](TStatusBar* s) { s->Panels()->Add()->SetWidth(150); }),
     Changing<TStatusBar>([](TStatusBar* s) { s->Panels()->Items(0)->SetText("Card 2 of 3"); })},
};

// The name generator turns each row into a test such as
// StandardControls/ControlRepaint.AChangeShowsAtOnceAsAFullRepaintWouldShowIt/ButtonCaption, so
// Name values must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(StandardControls, ControlRepaint, ::testing::ValuesIn(RepaintCases),
                         [](const ::testing::TestParamInfo<TRepaintCase>& info) { return info.param.Name; });

}   // namespace
