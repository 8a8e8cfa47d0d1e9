// SPDX-License-Identifier: MIT
// Writing component trees as descriptions, and reading them back.
#include "tests/toolkit/streaming/streaming_fixture.h"

#include "toolkit/streaming/Streaming.h"

#include <gtest/gtest.h>

#include <climits>

using namespace streamtest;

namespace {

// Three bytes registered below under the name the Image property refers to.
const unsigned char pictureBytes[] = {1, 2, 3};

class StreamingWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        RegisterResource("streaming_write.bin", pictureBytes, sizeof pictureBytes);
        // Widgets are created with this form as owner, and no test frees them one by one.
        form = new TTestForm(nullptr);
        form->SetName("Form1");
    }
    void TearDown() override { form->Free(); }

    // Sets name and parent but not owner; the owner is whatever the widget was constructed with.
    TTestWidget* Add(TTestWidget* widget, const char* name, TComponent* parent)
    {
        widget->SetName(name);
        widget->SetParentComponent(parent);
        return widget;
    }

    // Reads `text` into a new form, which the test frees.
    TTestForm* ReadBack(const std::string& text)
    {
        // On a failing read the copy is freed before rethrowing, so only a successful read hands
        // ownership to the caller.
        TTestForm* copy = new TTestForm(nullptr);
        try {
            ReadDescription(copy, text, "Written", &bindings);
        } catch (...) {
            copy->Free();
            throw;
        }
        return copy;
    }

    TTestForm* form = nullptr;
    TFormBindings bindings = TTestForm::Bindings();
};

// Every published value of every component, written independently of the
// writer: "Button1.Font.Size=12", references by name, events by handler name.
std::vector<std::string> Snapshot(TComponent* root, const TFormBindings& bindings)
{
    std::vector<std::string> out;
    // Values are rendered without the writer's quoting: integers in decimal, strings in plain
    // quotes, string lists as "<a><b>", components as "@Name" or "nil", methods by handler name,
    // and "?" for anything else.
    auto show = [&](const TPropValue& v) -> std::string {
        if (auto i = std::get_if<int64_t>(&v))
            return std::to_string(*i);
        if (auto b = std::get_if<bool>(&v))
            return *b ? "true" : "false";
        if (auto s = std::get_if<std::string>(&v))
            return "'" + *s + "'";
        if (auto list = std::get_if<std::vector<std::string>>(&v)) {
            std::string joined;
            for (const auto& line : *list)
                joined += "<" + line + ">";
            return joined;
        }
        if (auto c = std::get_if<TComponent*>(&v))
            return *c ? "@" + (*c)->Name() : "nil";
        if (auto m = std::get_if<TMethodRef>(&v))
            return "handler " + bindings.HandlerName(*m, root);
        return "?";
    };
    // A std::function is needed because the lambda calls itself for sub-objects.
    std::function<void(const TObject&, const std::string&)> walk = [&](const TObject& object,
                                                                       const std::string& prefix) {
        for (const TPropInfo& p : PropertiesOf(object)->Props()) {
            // Object properties are walked rather than printed, giving names such as
            // "Button1.Font.Size=12".
            if (p.Kind == TPropKind::Object)
                walk(*p.GetObject(object), prefix + p.Name + ".");
            else
                out.push_back(prefix + p.Name + "=" + show(p.Get(object)));
        }
    };
    walk(*root, root->Name() + ".");
    for (int i = 0; i < root->ComponentCount(); ++i) {
        TComponent* c = root->Components(i);
        TComponent* parent = c->GetParentComponent();
        // Class and parent are recorded as well, e.g. "Button1: TTestWidget in Panel1", so a
        // read-back that misplaces a component fails.
        out.push_back(c->Name() + ": " + c->ClassName() + " in " + (parent ? parent->Name() : "nothing"));
        walk(*c, c->Name() + ".");
    }
    return out;
}

TEST_F(StreamingWrite, WritesValuesThatDifferFromTheirDefaults)
{
    form->SetCaption("Main");
    TTestWidget* panel = Add(new TTestWidget(form), "Panel1", form);
    panel->SetAlign(taClient);
    TTestWidget* button = Add(new TTestWidget(form), "Button1", panel);
    TTestWidget* edit = Add(new TTestWidget(form), "Edit1", form);
    button->SetLeft(8);
    button->SetVisible(false);
    button->SetCaption("it's\r\nx");
    button->SetAnchors({tkRight});
    button->SetColor(clRed);
    button->SetBuddy(edit);
    button->Lines()->SetStrings({"a", "b"});
    button->Font()->SetSize(12);
    button->Font()->SetStyle({tsBold});
    button->SetImage("streaming_write.bin");
    // The handler is a method of the root form, so the bindings can name it and it is written as
    // ButtonClick.
    button->OnClick = TNotifyEvent::Of<&TTestForm::ButtonClick>(form);
    edit->SetColor(0x123456);
    TTestWidget* label = Add(new TTestLabel(form), "Label1", form);
    label->SetCaption("label");   // its class's default
    label->SetTag(-3);

    // Quotes are doubled and control bytes written as #13#10; an unnamed colour is written as
    // $00123456; the label's Tag comes before the table's properties.
    EXPECT_EQ(WriteDescription(form, &bindings), R"(object Form1: TTestForm
  Caption = 'Main'
  object Panel1: TTestWidget
    Align = taClient
    object Button1: TTestWidget
      Left = 8
      Visible = False
      Caption = 'it''s'#13#10'x'
      Anchors = [tkRight]
      Color = clRed
      Buddy = Edit1
      Lines.Strings = (
        'a'
        'b')
      Font.Size = 12
      Font.Style = [tsBold]
      Image = 'streaming_write.bin'
      OnClick = ButtonClick
    end
  end
  object Edit1: TTestWidget
    Color = $00123456
  end
  object Label1: TTestLabel
    Tag = -3
    Visible = True
  end
end
)");
}

// With no bindings there is no name for the handler, so the event is omitted.
TEST_F(StreamingWrite, EventsWithoutANameAreLeftOut)
{
    TTestWidget* button = Add(new TTestWidget(form), "Button1", form);
    button->OnClick = TNotifyEvent::Of<&TTestForm::ButtonClick>(form);
    EXPECT_EQ(WriteDescription(form, nullptr), "object Form1: TTestForm\n  object Button1: TTestWidget\n  end\nend\n");
    TTestForm* other = new TTestForm(nullptr);
    // A handler on a different form is not named relative to `form`, so it is omitted as well.
    button->OnClick = TNotifyEvent::Of<&TTestForm::ButtonClick>(other);
    EXPECT_EQ(WriteDescription(form, &bindings),
              "object Form1: TTestForm\n  object Button1: TTestWidget\n  end\nend\n");
    other->Free();
}

TEST_F(StreamingWrite, RoundTripKeepsEveryValue)
{
    // The input pushes edge values: Left at the lowest SetLeft accepts, Tag at the minimum 64-bit
    // value, a set with every member and an empty one, a reference to the root itself, and an
    // unnamed nested label.
    ReadDescription(form, R"(object Form1: TTestForm
  Caption = 'Round '#39'trip'#39
  Focused = Edit1
  Link = Form1
  OnShow = FormShow
  object Panel1: TTestWidget
    Align = taBottom
    Tag = -9223372036854775808
    object Button1: TTestWidget
      Left = -10000
      Visible = False
      Anchors = [tkLeft, tkTop, tkRight, tkBottom]
      Color = $80000063
      Buddy = Edit1
      Lines.Strings = (
        ''
        'two'#9'tabs'
        #200#255)
      Font.Name = 'Mono'
      Font.Color = clNone
      Image = 'streaming_write.bin'
      OnClick = ButtonClick
      OnValue = ValueChanged
    end
  end
  object Edit1: TTestWidget
    Color = -1
    Anchors = []
    Font.Style = [tsItalic, tsUnderline]
    object TTestLabel
      Caption = 'unnamed'
    end
  end
end
)",
                    "Original", &bindings);
    // Every byte value survives quoting.
    std::string allBytes;
    // Bytes 1 through 255; byte 0 is not included.
    for (int c = 1; c < 256; ++c)
        allBytes += static_cast<char>(c);
    Widget(form, "Edit1")->SetCaption(allBytes);

    std::string written = WriteDescription(form, &bindings);
    TTestForm* copy = ReadBack(written);
    // The snapshots are compared first because they are independent of the writer, then rewriting
    // the copy must give exactly the same text.
    EXPECT_EQ(Snapshot(copy, bindings), Snapshot(form, bindings));
    EXPECT_EQ(WriteDescription(copy, &bindings), written);
    EXPECT_EQ(Widget(copy, "Edit1")->Caption(), allBytes);
    EXPECT_EQ(Widget(copy, "Button1")->Left(), -10000);
    // The Tag read from -9223372036854775808 must come back as INTPTR_MIN.
    EXPECT_EQ(Widget(copy, "Panel1")->Tag(), INTPTR_MIN);
    copy->Free();
}

// Never registered, so the writer has no table for it.
class TStrayRoot : public TComponent {
public:
    using TComponent::TComponent;
    const char* ClassName() const override { return "TStrayRoot"; }
};

TEST_F(StreamingWrite, UnregisteredClassesCannotBeWritten)
{
    TComponent* stray = new TStrayRoot(nullptr);
    EXPECT_THROW(WriteDescription(stray, nullptr), EComponentError);
    stray->Free();
}

}   // namespace
