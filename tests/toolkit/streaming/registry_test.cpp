// SPDX-License-Identifier: MIT
// Property tables, the class registry and form bindings.
#include "tests/toolkit/streaming/streaming_fixture.h"

#include <gtest/gtest.h>

using namespace streamtest;

namespace {

// The names are kept in table order, so comparing these vectors checks the order as well as the
// contents.
std::vector<std::string> PropNames(const TPropertyTable& table)
{
    std::vector<std::string> names;
    for (const TPropInfo& p : table.Props())
        names.push_back(p.Name);
    return names;
}

class StreamingRegistry : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
};

TEST_F(StreamingRegistry, ComponentPublishesTagButNotName)
{
    const TClassEntry* entry = FindClassEntry("TComponent");
    ASSERT_NE(entry, nullptr);
    // Only Tag is published for TComponent, with default 0; the component's name comes from the
    // object header of a description instead.
    EXPECT_EQ(PropNames(entry->Props), std::vector<std::string>{"Tag"});
    const TPropInfo* tag = entry->Props.Find("Tag");
    EXPECT_EQ(tag->Kind, TPropKind::Integer);
    EXPECT_EQ(tag->Default, TPropValue(int64_t{0}));
}

TEST_F(StreamingRegistry, TableStartsWithTheParentsProperties)
{
    const TClassEntry* widget = FindClassEntry("TTestWidget");
    ASSERT_NE(widget, nullptr);
    // The parent's Tag comes first, followed by the widget's own properties in their table order.
    EXPECT_EQ(PropNames(widget->Props),
              (std::vector<std::string>{"Tag", "Left", "Visible", "Caption", "Align", "Anchors", "Color", "Buddy",
                                        "Lines", "Font", "Image", "OnClick", "OnValue"}));
    EXPECT_EQ(widget->ParentName, "TComponent");
}

TEST_F(StreamingRegistry, SubclassRedeclaresHidesAndChangesDefaults)
{
    const TClassEntry* label = FindClassEntry("TTestLabel");
    ASSERT_NE(label, nullptr);
    // Visible keeps its place with the new default; Lines is gone.
    EXPECT_EQ(PropNames(label->Props),
              (std::vector<std::string>{"Tag", "Left", "Visible", "Caption", "Align", "Anchors", "Color", "Buddy",
                                        "Font", "Image", "OnClick", "OnValue"}));
    // The redeclared Visible keeps its place in the table but takes false as its default, and
    // Lines is removed by the subclass.
    EXPECT_EQ(label->Props.Find("Visible")->Default, TPropValue(false));
    EXPECT_EQ(label->Props.Find("Caption")->Default, TPropValue(std::string("label")));
    // The parent's table is untouched.
    const TPropertyTable& widget = FindClassEntry("TTestWidget")->Props;
    // The parent still has default true and still has Lines, so changing the subclass's table did
    // not touch the parent's.
    EXPECT_EQ(widget.Find("Visible")->Default, TPropValue(true));
    EXPECT_NE(widget.Find("Lines"), nullptr);
}

TEST_F(StreamingRegistry, FindIgnoresLetterCase)
{
    // Both the class lookup and the property lookup ignore letter case. Find returns the declared
    // spelling, "Caption", and returns nullptr for a name that is not in the table.
    const TPropertyTable& table = FindClassEntry("ttestwidget")->Props;
    ASSERT_NE(table.Find("caption"), nullptr);
    EXPECT_EQ(table.Find("caption")->Name, "Caption");
    EXPECT_EQ(table.Find("Colour"), nullptr);
}

TEST_F(StreamingRegistry, RegisteringAgainReplacesTheEntryInPlace)
{
    // No create function is given, so the entry's Create is empty.
    RegisterClass("TTwiceRegistered", "TComponent", {}, nullptr);
    const TClassEntry* first = FindClassEntry("TTwiceRegistered");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->Create);
    RegisterClass(
        "TTwiceRegistered", "TTestWidget", [](TComponent* owner) -> TComponent* { return new TTestWidget(owner); },
        nullptr);
    // Registering the name again updates the same entry object: a pointer taken earlier stays
    // valid and now shows the new parent, the Create function and the properties inherited from
    // TTestWidget.
    EXPECT_EQ(FindClassEntry("TTwiceRegistered"), first);
    EXPECT_EQ(first->ParentName, "TTestWidget");
    EXPECT_TRUE(first->Create);
    EXPECT_NE(first->Props.Find("Lines"), nullptr);
}

TEST_F(StreamingRegistry, MistakesInDescriptionsOfClassesRaise)
{
    // An unregistered parent raises, and no entry is left behind under the new name.
    EXPECT_THROW(RegisterClass("TOrphan", "TNotRegistered", {}, nullptr), EComponentError);
    EXPECT_EQ(FindClassEntry("TOrphan"), nullptr);
    TPropertyTable table;
    // Hide and Default both raise for a name that is not in the table.
    EXPECT_THROW(table.Hide("Nothing"), EComponentError);
    EXPECT_THROW(table.Default("Nothing", TPropValue(int64_t{1})), EComponentError);
}

TEST_F(StreamingRegistry, PropertiesOfUsesTheExactClass)
{
    TTestForm* form = new TTestForm(nullptr);
    TTestLabel* label = new TTestLabel(form);
    TComponent* plain = new TComponent(form);
    // The table is chosen by the object's exact class: a TTestLabel gets its own table and not
    // TTestWidget's, and a TStringList, which has no entry, gets nullptr.
    EXPECT_EQ(PropertiesOf(*label), &FindClassEntry("TTestLabel")->Props);
    EXPECT_EQ(PropertiesOf(*label->Font()), &FindClassEntry("TTestFont")->Props);
    EXPECT_EQ(PropertiesOf(*plain), &FindClassEntry("TComponent")->Props);
    TStringList list;
    EXPECT_EQ(PropertiesOf(list), nullptr);
    form->Free();
}

TEST_F(StreamingRegistry, BindingsFindHandlersAndNameThem)
{
    TTestForm* form = new TTestForm(nullptr);
    TTestForm* other = new TTestForm(nullptr);
    TFormBindings bindings = TTestForm::Bindings();

    // FindHandler returns a reference holding the code and the event type. The search ignores
    // case, as "valuechanged" shows, and an unknown name gives null Code.
    TMethodRef click = bindings.FindHandler(form, "ButtonClick");
    ASSERT_NE(click.Code, nullptr);
    EXPECT_EQ(*click.Type, typeid(TNotifyEvent));
    // FromRef turns the reference into a TNotifyEvent bound to form, so calling it with a null
    // sender increments form->Clicks.
    TNotifyEvent::FromRef(click)(nullptr);
    EXPECT_EQ(form->Clicks, 1);
    EXPECT_EQ(*bindings.FindHandler(form, "valuechanged").Type, typeid(TValueEvent));
    EXPECT_EQ(bindings.FindHandler(form, "Missing").Code, nullptr);

    EXPECT_EQ(bindings.HandlerName(click, form), "ButtonClick");
    EXPECT_EQ(bindings.HandlerName(bindings.FindHandler(form, "FormShow"), form), "FormShow");
    // A handler bound to another form is not one of this form's.
    EXPECT_EQ(bindings.HandlerName(bindings.FindHandler(other, "ButtonClick"), form), "");
    EXPECT_EQ(bindings.HandlerName(TMethodRef{}, form), "");
    form->Free();
    other->Free();
}

}   // namespace
