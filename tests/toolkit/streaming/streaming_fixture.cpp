// SPDX-License-Identifier: MIT
#include "tests/toolkit/streaming/streaming_fixture.h"

#include "toolkit/streaming/Streaming.h"

namespace streamtest {

// Each font setter records through the owning widget before storing, so the form's log shows
// entries such as "Button1.Font.Size", and a font setter counts as the widget's first setter call
// for LoadingWhenSet.
void TTestFont::SetName(const std::string& value)
{
    FOwner->Record("Font.Name");
    FName = value;
}

void TTestFont::SetSize(int value)
{
    FOwner->Record("Font.Size");
    FSize = value;
}

void TTestFont::SetStyle(TTestStyles value)
{
    FOwner->Record("Font.Style");
    FStyle = value;
}

void TTestFont::SetColor(TColor value)
{
    FOwner->Record("Font.Color");
    FColor = value;
}

void TTestFont::DescribeProperties(TPropertyTable& table)
{
    // The defaults given here match the fields' initializers, so an untouched font equals every
    // default; after SetSize(12) only Font.Size differs, which is why the expected text writes
    // Font.Size but not Font.Name.
    table.String("Name", &TTestFont::Name, &TTestFont::SetName, std::string("Sans"))
        .Integer("Size", &TTestFont::Size, &TTestFont::SetSize, 8)
        .Set("Style", {"tsBold", "tsItalic", "tsUnderline"}, &TTestFont::Style, &TTestFont::SetStyle, TTestStyles{})
        .Color("Color", &TTestFont::Color, &TTestFont::SetColor, clWindowText);
}

// FForm is the owner cast to a form; it is nullptr when the owner is null or not a TTestForm, and
// then Record and Loaded log nothing.
TTestWidget::TTestWidget(TComponent* owner)
    : TComponent(owner), FForm(dynamic_cast<TTestForm*>(owner)), FFont(std::make_unique<TTestFont>(this))
{
}

void TTestWidget::Record(const std::string& what)
{
    // Only the first setter call captures the loading flag; later calls leave LoadingWhenSet as it
    // was.
    if (!FSetterCalled) {
        FSetterCalled = true;
        LoadingWhenSet = IsLoading();
    }
    if (FForm)
        FForm->Log.push_back(Name() + "." + what);
}

void TTestWidget::SetLeft(int value)
{
    // The range check comes before Record, so a rejected value is neither logged nor counted as
    // the first setter call; -10000 itself is accepted.
    if (value < -10000)
        throw Exception("Left out of range");
    Record("Left");
    FLeft = value;
}

void TTestWidget::SetVisible(bool value)
{
    Record("Visible");
    FVisible = value;
}

void TTestWidget::SetCaption(const std::string& value)
{
    Record("Caption");
    FCaption = value;
}

void TTestWidget::SetAlign(TTestAlign value)
{
    Record("Align");
    FAlign = value;
}

void TTestWidget::SetAnchors(TTestAnchors value)
{
    Record("Anchors");
    FAnchors = value;
}

void TTestWidget::SetColor(TColor value)
{
    Record("Color");
    FColor = value;
}

void TTestWidget::SetBuddy(TTestWidget* value)
{
    Record("Buddy");
    FBuddy = value;
}

void TTestWidget::SetImage(const std::string& value)
{
    Record("Image");
    FImage = value;
    // An empty name clears the bytes without a resource lookup; any other name copies what
    // FindResource returns.
    FImageBytes = value.empty() ? std::string() : std::string(FindResource(value));
}

void TTestWidget::SetParentComponent(TComponent* parent)
{
    // Assigning the parent goes through Record too, so it appears in the log as "Parent".
    Record("Parent");
    FParent = parent;
}

std::vector<TComponent*> TTestWidget::GetChildren(TComponent* root) const
{
    std::vector<TComponent*> out;
    // Children are found by scanning the components `root` owns, not this widget's own list,
    // because ownership and parenthood differ: Button1 is owned by the form but parented to
    // Panel1.
    for (int i = 0; i < root->ComponentCount(); ++i)
        if (root->Components(i)->GetParentComponent() == this)
            out.push_back(root->Components(i));
    return out;
}

void TTestWidget::Loaded()
{
    // The entry names the buddy when one is set, so the log shows whether the reference was
    // already assigned when Loaded ran.
    if (FForm)
        FForm->Log.push_back(Name() + ".Loaded" + (FBuddy ? " Buddy=" + FBuddy->Name() : std::string()));
    TComponent::Loaded();
}

void TTestWidget::DescribeProperties(TPropertyTable& table)
{
    // The expected text in the write test lists a widget's values in this same order: Left,
    // Visible, Caption, Anchors, Color, Buddy, Lines, Font, Image, OnClick.
    table.Integer("Left", &TTestWidget::Left, &TTestWidget::SetLeft, 0)
        .Boolean("Visible", &TTestWidget::Visible, &TTestWidget::SetVisible, true)
        .String("Caption", &TTestWidget::Caption, &TTestWidget::SetCaption)
        .Enum("Align", {"taNone", "taTop", "taBottom", "taClient"}, &TTestWidget::Align, &TTestWidget::SetAlign, taNone)
        .Set("Anchors", {"tkLeft", "tkTop", "tkRight", "tkBottom"}, &TTestWidget::Anchors, &TTestWidget::SetAnchors,
             TTestAnchors{tkLeft, tkTop})
        .Color("Color", &TTestWidget::Color, &TTestWidget::SetColor, clBtnFace)
        .Component("Buddy", &TTestWidget::Buddy, &TTestWidget::SetBuddy)
        .Strings("Lines", &TTestWidget::Lines)
        .Object("Font", &TTestWidget::Font)
        .Resource("Image", &TTestWidget::Image, &TTestWidget::SetImage)
        .Event("OnClick", &TTestWidget::OnClick)
        .Event("OnValue", &TTestWidget::OnValue);
}

void TTestLabel::DescribeProperties(TPropertyTable& table)
{
    // Visible's default becomes false, so a label's initial true differs and is written; Caption's
    // default becomes "label", so that caption is left out.
    table.Boolean("Visible", &TTestLabel::Visible, &TTestLabel::SetVisible, false)
        .Hide("Lines")
        .Default("Caption", std::string("label"));
}

void TTestForm::SetCaption(const std::string& value)
{
    // The form logs directly under its own name and keeps no loading flag.
    Log.push_back(Name() + ".Caption");
    FCaption = value;
}

std::vector<TComponent*> TTestForm::GetChildren(TComponent* root) const
{
    std::vector<TComponent*> out;
    // Unlike the widget, the form ignores `root` and scans its own components.
    for (int i = 0; i < ComponentCount(); ++i)
        if (Components(i)->GetParentComponent() == this)
            out.push_back(Components(i));
    return out;
}

void TTestForm::Loaded()
{
    Log.push_back(Name() + ".Loaded");
    TComponent::Loaded();
}

void TTestForm::DescribeProperties(TPropertyTable& table)
{
    table.String("Caption", &TTestForm::Caption, &TTestForm::SetCaption)
        .Component("Focused", &TTestForm::Focused, &TTestForm::SetFocused)
        .Component("Link", &TTestForm::Link, &TTestForm::SetLink)
        .Event("OnShow", &TTestForm::OnShow);
}

TFormBindings TTestForm::Bindings()
{
    TFormBindings bindings;
    // Each name maps to a member function of the form; events whose handler has no name here are
    // not written.
    bindings.Handler<&TTestForm::ButtonClick>("ButtonClick")
        .Handler<&TTestForm::ValueChanged>("ValueChanged")
        .Handler<&TTestForm::FormShow>("FormShow");
    return bindings;
}

void RegisterTestClasses()
{
    // The font and the form are registered CreatedInCodeOnly; the widget and the label name their
    // base class, and the label's table hides and re-defaults entries of the widget's.
    RegisterClass<TTestFont>(CreatedInCodeOnly);
    RegisterClass<TTestForm, TComponent>(CreatedInCodeOnly);
    RegisterClass<TTestWidget, TComponent>();
    RegisterClass<TTestLabel, TTestWidget>();
}

TTestWidget* Widget(TComponent* root, const std::string& name)
{
    // dynamic_cast yields nullptr for a null result and also for a found component that is not a
    // widget.
    return dynamic_cast<TTestWidget*>(root->FindComponent(name));
}

}   // namespace streamtest
