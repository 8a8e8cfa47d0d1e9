// SPDX-License-Identifier: MIT
// Reading window descriptions into component trees.
#include "tests/toolkit/streaming/streaming_fixture.h"

#include "toolkit/streaming/Streaming.h"

#include <gtest/gtest.h>

using namespace streamtest;

namespace {

// The bytes are registered under a name and compared whole after reading. The zero byte in the
// middle shows that the bytes arrive with their full length and are not cut short at a zero.
const unsigned char imageBytes[] = {0xFF, 0xD8, 0x00, 0x7F, 'j', 'p', 'g'};

class StreamingRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The classes, the resource and a new form are set up before each test, and TearDown frees
        // the form each test leaves.
        RegisterTestClasses();
        RegisterResource("streaming_test.bin", imageBytes, sizeof imageBytes);
        form = new TTestForm(nullptr);
    }
    void TearDown() override { form->Free(); }

    // "Test" is the resource name that messages would show. The fixture's bindings are used, so a
    // test may add fields to them before calling Read.
    void Read(const std::string& text) { ReadDescription(form, text, "Test", &bindings); }

    TTestForm* form = nullptr;
    // A copy per fixture, so the Field calls in BindingsFillTheFormsFields do not reach the other
    // tests.
    TFormBindings bindings = TTestForm::Bindings();
};

// Font.Style comes after the events, out of table order, so the log can show that values are set
// in file order. Button1.Buddy names Edit1 before Edit1 is declared, which can only work if
// references are resolved after the tree is built.
const char* const everyKind = R"(object Form1: TTestForm
  Caption = 'Main'
  Focused = Button1
  OnShow = FormShow
  object Panel1: TTestWidget
    Left = 5
    Align = taClient
    object Button1: TTestWidget
      Left = -12
      Caption = 'Go'
      Buddy = Edit1
      Font.Size = 12
      Font.Name = 'Tahoma'
      Visible = False
      Anchors = [tkRight, tkBottom]
      Color = clRed
      Lines.Strings = (
        'first'
        'second')
      Image = 'streaming_test.bin'
      OnClick = ButtonClick
      OnValue = ValueChanged
      Font.Style = [tsBold, tsUnderline]
    end
  end
  object Edit1: TTestWidget
    Buddy = Button1
  end
end
)";

TEST_F(StreamingRead, SetsPropertiesInFileOrderThenReferencesThenLoaded)
{
    Read(everyKind);
    // Each child's Parent entry comes before its own properties. The Buddy references come only
    // after Edit1 exists. The Loaded entries already show Buddy set, so references are resolved
    // before any Loaded call.
    EXPECT_EQ(form->Log, (std::vector<std::string>{
                             "Form1.Caption",
                             "Panel1.Parent",
                             "Panel1.Left",
                             "Panel1.Align",
                             "Button1.Parent",
                             "Button1.Left",
                             "Button1.Caption",
                             "Button1.Font.Size",
                             "Button1.Font.Name",
                             "Button1.Visible",
                             "Button1.Anchors",
                             "Button1.Color",
                             "Button1.Image",
                             "Button1.Font.Style",
                             "Edit1.Parent",
                             // References once the tree exists, in file order.
                             "Button1.Buddy",
                             "Edit1.Buddy",
                             // Loaded in creation order, the root last.
                             "Panel1.Loaded",
                             "Button1.Loaded Buddy=Edit1",
                             "Edit1.Loaded Buddy=Button1",
                             "Form1.Loaded",
                         }));
}

TEST_F(StreamingRead, EveryKindOfValueArrives)
{
    Read(everyKind);
    TTestWidget* button = Widget(form, "Button1");
    TTestWidget* edit = Widget(form, "Edit1");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(form->Name(), "Form1");
    EXPECT_EQ(form->Caption(), "Main");
    EXPECT_EQ(form->Focused(), button);
    EXPECT_EQ(button->Left(), -12);
    EXPECT_EQ(button->Caption(), "Go");
    EXPECT_FALSE(button->Visible());
    EXPECT_EQ(button->Anchors(), (TTestAnchors{tkRight, tkBottom}));
    EXPECT_EQ(button->Color(), clRed);
    EXPECT_EQ(button->Lines()->ToVector(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(button->Font()->Size(), 12);
    EXPECT_EQ(button->Font()->Name(), "Tahoma");
    EXPECT_EQ(button->Font()->Style(), (TTestStyles{tsBold, tsUnderline}));
    EXPECT_EQ(button->Image(), "streaming_test.bin");
    // The expected string is built with an explicit length so that the zero byte in the middle is
    // kept in the comparison.
    EXPECT_EQ(button->ImageBytes(), std::string(reinterpret_cast<const char*>(imageBytes), sizeof imageBytes));
    EXPECT_EQ(button->Buddy(), edit);
    EXPECT_EQ(edit->Buddy(), button);
    EXPECT_EQ(Widget(form, "Panel1")->Align(), taClient);

    ASSERT_TRUE(button->OnClick);
    // The handler's Data is the form, so the bound method runs on the form: calling OnClick
    // increments form->Clicks and OnValue stores 42 in LastValue.
    EXPECT_EQ(button->OnClick.Data(), form);
    button->OnClick(button);
    EXPECT_EQ(form->Clicks, 1);
    ASSERT_TRUE(button->OnValue);
    button->OnValue(button, 42);
    EXPECT_EQ(form->LastValue, 42);
    EXPECT_TRUE(form->OnShow);
    // Edit1 names no OnClick, so its OnClick stays empty.
    EXPECT_FALSE(edit->OnClick);
}

TEST_F(StreamingRead, ComponentsAreOwnedByTheRootAndNestUnderTheirParents)
{
    Read(everyKind);
    // All three components are owned by the root, Button1 included, even though it is nested
    // inside Panel1; ownership and parent are separate.
    ASSERT_EQ(form->ComponentCount(), 3);
    for (const char* name : {"Panel1", "Button1", "Edit1"}) {
        SCOPED_TRACE(name);
        TTestWidget* w = Widget(form, name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Owner(), form);
        // LoadingWhenSet shows that each widget was in its loading state while its properties were
        // set, and IsLoading shows that none of them is still loading afterwards.
        EXPECT_TRUE(w->LoadingWhenSet);
        EXPECT_FALSE(w->IsLoading());
    }
    EXPECT_EQ(Widget(form, "Panel1")->GetParentComponent(), form);
    EXPECT_EQ(Widget(form, "Button1")->GetParentComponent(), Widget(form, "Panel1"));
    EXPECT_EQ(Widget(form, "Edit1")->GetParentComponent(), form);
    EXPECT_FALSE(form->IsLoading());
}

TEST_F(StreamingRead, ValueForms)
{
    struct Case {
        const char* line;   // inside "object W: TTestWidget"
        const char* prop;   // a property of W, dotted for the font
        TPropValue expected;
    };
    using S = std::string;
    using V = std::vector<std::string>;
    // Each expected value has the kind the table stores: integers, enums, sets and colours as
    // int64_t (sets as a mask), booleans, strings, and lists as vectors. Examples: $7F is hex for
    // 127 and -$10 is -16. A doubled quote stands for one quote. #$41'B'#67 joins character codes
    // and a quoted part into "ABC". + joins strings across line ends, and // starts a comment only
    // outside quotes.
    const Case cases[] = {
        {"Left = 42", "Left", int64_t{42}},
        {"Left = -7", "Left", int64_t{-7}},
        {"Left = $7F", "Left", int64_t{127}},
        {"Left = -$10", "Left", int64_t{-16}},
        {"Visible = false", "Visible", false},
        {"Visible = TRUE", "Visible", true},
        {"Caption = 'it''s'", "Caption", S("it's")},
        {"Caption = ''", "Caption", S()},
        {"Caption = 'a'#13#10'b'", "Caption", S("a\r\nb")},
        {"Caption = #$41'B'#67", "Caption", S("ABC")},
        {"Caption = 'caf'#233", "Caption", S("caf\xE9")},
        {"Caption = 'one ' +\n    'two' + #33", "Caption", S("one two!")},
        {"Caption = 'x' // a comment with 'quotes'", "Caption", S("x")},
        {"Caption = 'no // comment'", "Caption", S("no // comment")},
        {"Align = TATOP", "Align", int64_t{taTop}},
        {"Anchors = []", "Anchors", int64_t{0}},
        {"Anchors = [ tkBottom , TKLEFT ]", "Anchors", int64_t{(TTestAnchors{tkLeft, tkBottom}).Mask()}},
        {"Color = clNavy", "Color", int64_t{clNavy}},
        {"Color = $00123456", "Color", int64_t{0x123456}},
        {"Color = -2147483633", "Color", int64_t{clBtnFace}},
        {"Lines.Strings = ()", "Lines", V{}},
        {"Lines.Strings = ('a' + 'b'\n  'c'#9 '')", "Lines", V{"ab", "c\t", ""}},
        {"lines.strings = ('x')", "Lines", V{"x"}},
        {"Font.Color = clWhite", "Font.Color", int64_t{clWhite}},
        {"font.size = 20", "Font.Size", int64_t{20}},
        {"Image = ''", "Image", S()},
        {"Tag = 9", "Tag", int64_t{9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Every case gets its own form, so the W of one case never meets the W of another.
        TTestForm* f = new TTestForm(nullptr);
        ReadDescription(f,
                        std::string("object F: TTestForm\n  object W: TTestWidget\n    ") + c.line + "\n  end\nend\n",
                        "Test", &bindings);
        TTestWidget* w = Widget(f, "W");
        ASSERT_NE(w, nullptr);
        std::string prop = c.prop;
        const TObject* target = w;
        // rfind with position 0 only matches at the start, so it works as a starts-with test.
        // "Font." is 5 characters long, so substr(5) turns "Font.Size" into "Size", which is then
        // looked up in the font's own table.
        if (prop.rfind("Font.", 0) == 0) {
            target = w->Font();
            prop = prop.substr(5);
        }
        // The value is read back through the property table, not through the widget's accessors,
        // so the comparison also checks the kind of value that was stored.
        EXPECT_EQ(PropertiesOf(*target)->Find(prop)->Get(*target), c.expected);
        f->Free();
    }
}

TEST_F(StreamingRead, ReferencesFindTheRootAndIgnoreLetterCase)
{
    // FORM1 resolves to the root itself and button1 to Button1, so reference names match without
    // regard to letter case, and the root is one of the names a reference can find.
    Read("object Form1: TTestForm\n  Link = FORM1\n  Focused = button1\n"
         "  object Button1: TTestWidget\n  end\nend");
    EXPECT_EQ(form->Link(), form);
    EXPECT_EQ(form->Focused(), Widget(form, "Button1"));
}

TEST_F(StreamingRead, UnnamedComponentsEmptyBodiesAndOtherLayouts)
{
    // A byte order mark, CR LF and lone CR line ends, everything on few lines.
    Read("\xEF\xBB\xBFobject Form1: TTestForm\r\n  object TTestWidget\r  end\n  object TTestLabel end end");
    ASSERT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(form->Components(0)->Name(), "");
    EXPECT_TRUE(form->Components(1)->ClassNameIs("TTestLabel"));
}

TEST_F(StreamingRead, BindingsFillTheFormsFields)
{
    // Field binds the form's Button1 member to the component of that name, and reading fills it
    // in.
    bindings.Field("Button1", &TTestForm::Button1);
    Read(everyKind);
    EXPECT_EQ(form->Button1, Widget(form, "Button1"));
}

TEST_F(StreamingRead, ReadsWithoutBindingsWhenNoHandlerIsNamed)
{
    // Null bindings are enough here because the description names no handler.
    ReadDescription(form, "object Form1: TTestForm\n  Caption = 'plain'\nend\n", "Test", nullptr);
    EXPECT_EQ(form->Caption(), "plain");
}

}   // namespace
