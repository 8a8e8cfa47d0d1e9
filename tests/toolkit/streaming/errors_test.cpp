// SPDX-License-Identifier: MIT
// Mistakes in descriptions: each raises EReadError naming the resource and the line.
#include "tests/toolkit/streaming/streaming_fixture.h"

#include "toolkit/streaming/Streaming.h"

#include <gtest/gtest.h>

using namespace streamtest;

namespace {

// SetUp registers the test classes before every test, because each description names TTestForm,
// TTestWidget or TTestFont and reading fails on an unregistered class.
class StreamingErrors : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }

    // The message of the EReadError that reading `text` into a fresh form raises.
    std::string ErrorOf(const std::string& text, const TFormBindings& bindings = TTestForm::Bindings())
    {
        // Every case reads into a new form, so components left behind by an earlier case, such as
        // a widget named W, cannot collide with the next one.
        TTestForm* form = new TTestForm(nullptr);
        // The result is "no error" when reading succeeds. Other std::exception types come back as
        // a prefixed message, so a wrong kind of exception shows up as a mismatched string instead
        // of stopping the loop of cases.
        std::string message = "no error";
        try {
            ReadDescription(form, text, "MainForm", &bindings);
        } catch (const EReadError& e) {
            message = e.Message();
        } catch (const std::exception& e) {
            message = std::string("other exception: ") + e.what();
        }
        // Free is reached both after a normal return and after either catch.
        form->Free();
        return message;
    }
};

// Line 1 is the form, line 2 the widget header; `body` starts on line 3.
std::string InWidget(const std::string& body)
{
    return "object Form1: TTestForm\n  object W: TTestWidget\n" + body + "\n  end\nend\n";
}

TEST_F(StreamingErrors, EachMistakeNamesResourceLineAndWhat)
{
    // Each case pairs a description with the exact message expected from EReadError, in the form
    // resource(line): text.
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        // Names
        {InWidget("    Left = 1\n    Colour = clRed"), "MainForm(4): unknown property 'Colour' of TTestWidget"},
        {InWidget("    Font.Nme = 'x'"), "MainForm(3): unknown property 'Nme' of TTestFont"},
        {InWidget("    Caption.Size = 1"), "MainForm(3): property 'Caption' of TTestWidget has no sub-properties"},
        {InWidget("    Font = 1"),
         "MainForm(3): property 'Font' of TTestWidget is an object: set its properties as Font.Name = value"},
        {InWidget("    Lines = ('a')"),
         "MainForm(3): property 'Lines' of TTestWidget is a string list: write Lines.Strings = ( ... )"},
        {"object Form1: TTestForm\r\n\r  Wrong = 1\rend", "MainForm(3): unknown property 'Wrong' of TTestForm"},
        {"object Form1: TTestForm\n\n  object W: TNoSuchClass\n  end\nend",
         "MainForm(3): unknown class 'TNoSuchClass'"},
        {"object Form1: TTestFont\nend", "MainForm(1): description of TTestFont cannot be read into TTestForm"},
        {"object Form1: TTestForm\n  object F: TTestForm\n  end\nend",
         "MainForm(2): class TTestForm cannot be created by a description"},
        {InWidget("    OnClick = Missing"), "MainForm(3): unknown handler 'Missing' for OnClick"},
        {InWidget("    OnClick = ValueChanged"),
         "MainForm(3): handler 'ValueChanged' does not have the parameters of OnClick"},
        {InWidget("    Buddy = Nobody\n    Left = 3"), "MainForm(3): unknown component 'Nobody'"},
        {InWidget("    Buddy = Form1"),
         "MainForm(3): component 'Form1' of class TTestForm cannot be assigned to property 'Buddy'"},
        {"object Form1: TTestForm\n  object W: TTestWidget\n  end\n  object w: TTestWidget\n  end\nend",
         "MainForm(4): A component named w already exists"},
        {"object Form1: TTestForm\n  object 1W: TTestWidget\n  end\nend", "MainForm(2): invalid number '1W'"},
        // Values of the wrong kind
        {InWidget("    Left = 'abc'"),
         "MainForm(3): invalid value for property 'Left' of TTestWidget: integer expected but string 'abc' found"},
        {InWidget("    Visible = 1"),
         "MainForm(3): invalid value for property 'Visible' of TTestWidget: True or False expected but '1' found"},
        {InWidget("    Caption = Go"),
         "MainForm(3): invalid value for property 'Caption' of TTestWidget: string expected but 'Go' found"},
        {InWidget("    Align = taMiddle"), "MainForm(3): invalid value for property 'Align' of TTestWidget: "
                                           "enumeration value expected but 'taMiddle' found"},
        {InWidget("    Anchors = tkLeft"),
         "MainForm(3): invalid value for property 'Anchors' of TTestWidget: set expected but 'tkLeft' found"},
        {InWidget("    Anchors = [tkLeft,\n      tkMiddle]"),
         "MainForm(4): invalid element 'tkMiddle' in set property 'Anchors' of TTestWidget"},
        {InWidget("    Color = clNoSuch"),
         "MainForm(3): invalid value for property 'Color' of TTestWidget: colour expected but 'clNoSuch' found"},
        {InWidget("    Buddy = 'Edit1'"), "MainForm(3): invalid value for property 'Buddy' of TTestWidget: component "
                                          "name expected but string 'Edit1' found"},
        {InWidget("    OnClick = 5"),
         "MainForm(3): invalid value for property 'OnClick' of TTestWidget: handler name expected but '5' found"},
        {InWidget("    Image = board"),
         "MainForm(3): invalid value for property 'Image' of TTestWidget: resource name expected but 'board' found"},
        {InWidget("    Image = 'nothing.jpg'"), "MainForm(3): Resource 'nothing.jpg' not found"},
        // Syntax
        {InWidget("    Left 5"), "MainForm(3): '=' expected but '5' found"},
        {InWidget("    Left = 1 +"), "MainForm(3): property name, 'object' or 'end' expected but '+' found"},
        {InWidget("    Caption = 'a' +\n\n    Left = 1"), "MainForm(5): string expected but 'Left' found"},
        {InWidget("    Caption = 'abc\n    Left = 1"), "MainForm(3): unterminated string"},
        {InWidget("    Caption = 'abc"), "MainForm(3): unterminated string"},
        {InWidget("    Lines.Strings = (\n      'a'\n"), "MainForm(6): string expected but 'end' found"},
        {InWidget("    Caption = #300"), "MainForm(3): character code 300 out of range"},
        {InWidget("    Left = 99999999999999999999"), "MainForm(3): number out of range"},
        {InWidget("    Left = 1.5"), "MainForm(3): invalid number '1.'"},
        {InWidget("    Image = {FFD8}"), "MainForm(3): unexpected character '{'"},
        {InWidget("    = 1"), "MainForm(3): property name, 'object' or 'end' expected but '=' found"},
        {"object Form1: TTestForm\n  object W: TTestWidget\n  end\n",
         "MainForm(4): property name, 'object' or 'end' expected but end of text found"},
        {"object Form1: TTestForm\nend\nobject Form2: TTestForm\nend",
         "MainForm(3): end of text expected but 'object' found"},
        {"\n  // nothing but a comment\n", "MainForm(3): 'object' expected but end of text found"},
        {"object : TTestForm\nend", "MainForm(1): component name expected but ':' found"},
        {"object Form1: 5\nend", "MainForm(1): class name expected but '5' found"},
        {InWidget("    Left = 1\x01"), "MainForm(3): unexpected character #1"},
        // A setter that refuses its value
        {InWidget("    Caption = 'ok'\n    Left = -20000"), "MainForm(4): Left out of range"},
    };
    // Every case runs even when an earlier one fails, because EXPECT_EQ does not stop the loop.
    // SCOPED_TRACE adds the description text to any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorOf(c.text), c.message);
    }
}

TEST_F(StreamingErrors, EventsNeedBindings)
{
    TTestForm* form = new TTestForm(nullptr);
    try {
        // With null bindings the named handler cannot be found, so the message is the same as for
        // an unknown handler. ReadsWithoutBindingsWhenNoHandlerIsNamed covers the case where no
        // handler is named.
        ReadDescription(form, InWidget("    OnClick = ButtonClick"), "MainForm", nullptr);
        // This is reached only if ReadDescription returns normally. An exception of another type
        // escapes the test, and gtest reports it as a failure.
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "MainForm(3): unknown handler 'ButtonClick' for OnClick");
    }
    form->Free();
}

TEST_F(StreamingErrors, FieldsMustFindAComponentOfTheirClass)
{
    // Each binding set is a copy of TTestForm::Bindings(), so adding a field here changes nothing
    // outside this test.
    TFormBindings bindings = TTestForm::Bindings();
    bindings.Field("Button1", &TTestForm::Button1);
    EXPECT_EQ(ErrorOf("object Form1: TTestForm\n  object Edit1: TTestWidget\n  end\nend", bindings),
              "MainForm(1): no component named 'Button1' for the field of the same name");

    TFormBindings labels = TTestForm::Bindings();
    labels.Field("Label1", &TTestForm::Label1);
    EXPECT_EQ(ErrorOf("object Form1: TTestForm\n\n  object Label1: TTestWidget\n  end\nend", labels),
              "MainForm(3): component 'Label1' of class TTestWidget does not have the class of its field");
}

TEST_F(StreamingErrors, ComponentsReadBeforeAnErrorStayWithTheRoot)
{
    TTestForm* form = new TTestForm(nullptr);
    EXPECT_THROW(ReadDescription(form,
                                 "object Form1: TTestForm\n  object A: TTestWidget\n    Buddy = B\n  end\n"
                                 "  object B: TTestWidget\n    Left = 'x'\n  end\nend",
                                 "MainForm", nullptr),
                 EReadError);
    // The count of 2 includes B, even though reading one of B's own properties raised.
    ASSERT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(form->Components(0)->Name(), "A");
    // The reference was never resolved and nothing was told it is loaded.
    EXPECT_EQ(Widget(form, "A")->Buddy(), nullptr);
    EXPECT_TRUE(Widget(form, "A")->IsLoading());
    // Only the Parent entries appear: B's Left raised before anything was logged, and neither the
    // reference pass nor Loaded ran.
    EXPECT_EQ(form->Log, (std::vector<std::string>{"A.Parent", "B.Parent"}));
    form->Free();
}

}   // namespace
