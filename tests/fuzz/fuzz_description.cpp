// SPDX-License-Identifier: MIT
// Reads arbitrary bytes as a window description. Bad input must end in an
// Exception, never a crash or a leak; input that reads must write a
// description that reads back and writes the same text again.
#include "toolkit/streaming/Streaming.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The name lists given to Enum and Set in TFuzzBox::DescribeProperties repeat these values in
// declaration order.
enum TFuzzShape { fsSquare, fsRound, fsDiamond };
enum TFuzzSide { fdLeft, fdTop, fdRight, fdBottom };
using TFuzzSides = TSet<TFuzzSide>;

// A nested object that is written through a box's Font property. Its declared defaults equal the
// initial values of its fields, so a new font starts with every property at its default.
class TFuzzFont : public TPersistent {
public:
    static constexpr const char* StaticClassName = "TFuzzFont";
    const char* ClassName() const override { return StaticClassName; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value) { FName = value; }
    int Size() const { return FSize; }
    void SetSize(int value) { FSize = value; }

    static void DescribeProperties(TPropertyTable& table)
    {
        table.String("Name", &TFuzzFont::Name, &TFuzzFont::SetName, std::string("Sans"))
            .Integer("Size", &TFuzzFont::Size, &TFuzzFont::SetSize, 8);
    }

private:
    std::string FName = "Sans";
    int FSize = 8;
};

class TFuzzBox : public TComponent {
public:
    using TComponent::TComponent;
    static constexpr const char* StaticClassName = "TFuzzBox";
    const char* ClassName() const override { return StaticClassName; }

    int Left() const { return FLeft; }
    // Rejecting values above 100000 gives the reader a setter that throws partway through a
    // description. That must end in an Exception that ReadForm catches, never in a crash or a
    // leak.
    void SetLeft(int value)
    {
        if (value > 100000)
            throw Exception("Left too large");
        FLeft = value;
    }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value) { FCaption = value; }
    TFuzzShape Shape() const { return FShape; }
    void SetShape(TFuzzShape value) { FShape = value; }
    TFuzzSides Sides() const { return FSides; }
    void SetSides(TFuzzSides value) { FSides = value; }
    int32_t Color() const { return FColor; }
    void SetColor(int32_t value) { FColor = value; }
    TFuzzBox* Buddy() const { return FBuddy; }
    void SetBuddy(TFuzzBox* value) { FBuddy = value; }
    TComponent* Link() const { return FLink; }
    void SetLink(TComponent* value) { FLink = value; }
    TStringList* Lines() const { return FLines.get(); }
    TFuzzFont* Font() const { return FFont.get(); }
    const std::string& Image() const { return FImage; }
    // A non-empty name is looked up with FindResource before it is stored. Bindings registers the
    // one resource, fuzz.jpg, and an empty name skips the lookup.
    void SetImage(const std::string& value)
    {
        if (!value.empty())
            FindResource(value);
        FImage = value;
    }
    TNotifyEvent OnClick;

    bool HasParent() const override { return true; }
    // The parent is whatever the reader last passed to SetParentComponent. GetChildren below
    // relies on it to rebuild the nesting.
    TComponent* GetParentComponent() const override { return FParent; }
    void SetParentComponent(TComponent* parent) override { FParent = parent; }
    // Scans every component owned by root, not by this box, and keeps those whose parent is this
    // box. This lets boxes nest inside boxes to any depth.
    std::vector<TComponent*> GetChildren(TComponent* root) const override
    {
        std::vector<TComponent*> out;
        for (int i = 0; i < root->ComponentCount(); ++i)
            if (root->Components(i)->GetParentComponent() == this)
                out.push_back(root->Components(i));
        return out;
    }

    // The defaults for Visible (true) and Sides ({fdLeft, fdTop}) match the initializers of
    // FVisible and FSides.
    static void DescribeProperties(TPropertyTable& table)
    {
        table.Integer("Left", &TFuzzBox::Left, &TFuzzBox::SetLeft, 0)
            .Boolean("Visible", &TFuzzBox::Visible, &TFuzzBox::SetVisible, true)
            .String("Caption", &TFuzzBox::Caption, &TFuzzBox::SetCaption)
            .Enum("Shape", {"fsSquare", "fsRound", "fsDiamond"}, &TFuzzBox::Shape, &TFuzzBox::SetShape, fsSquare)
            .Set("Sides", {"fdLeft", "fdTop", "fdRight", "fdBottom"}, &TFuzzBox::Sides, &TFuzzBox::SetSides,
                 TFuzzSides{fdLeft, fdTop})
            .Color("Color", &TFuzzBox::Color, &TFuzzBox::SetColor, 0)
            .Component("Buddy", &TFuzzBox::Buddy, &TFuzzBox::SetBuddy)
            .Component("Link", &TFuzzBox::Link, &TFuzzBox::SetLink)
            .Strings("Lines", &TFuzzBox::Lines)
            .Object("Font", &TFuzzBox::Font)
            .Resource("Image", &TFuzzBox::Image, &TFuzzBox::SetImage)
            .Event("OnClick", &TFuzzBox::OnClick);
    }

private:
    int FLeft = 0;
    bool FVisible = true;
    std::string FCaption;
    TFuzzShape FShape = fsSquare;
    TFuzzSides FSides{fdLeft, fdTop};
    int32_t FColor = 0;
    // Buddy, Link and Parent are plain pointers that the box does not own. Lines and Font are
    // owned and made together with the box, so their getters never return null.
    TFuzzBox* FBuddy = nullptr;
    TComponent* FLink = nullptr;
    std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
    std::unique_ptr<TFuzzFont> FFont = std::make_unique<TFuzzFont>();
    std::string FImage;
    TComponent* FParent = nullptr;
};

// The root of every description. Its Click and Changed methods are what Bindings names as event
// handlers.
class TFuzzForm : public TComponent {
public:
    using TComponent::TComponent;
    static constexpr const char* StaticClassName = "TFuzzForm";
    const char* ClassName() const override { return StaticClassName; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value) { FCaption = value; }
    void Click(TObject* sender) {}
    void Changed(TObject* sender, int value) {}

    // Unlike TFuzzBox, this walks the form's own components and keeps those whose parent is the
    // form, which are the top-level boxes.
    std::vector<TComponent*> GetChildren(TComponent* root) const override
    {
        std::vector<TComponent*> out;
        for (int i = 0; i < ComponentCount(); ++i)
            if (Components(i)->GetParentComponent() == this)
                out.push_back(Components(i));
        return out;
    }

    static void DescribeProperties(TPropertyTable& table)
    {
        table.String("Caption", &TFuzzForm::Caption, &TFuzzForm::SetCaption);
    }

private:
    std::string FCaption;
};

// The lambda runs once, on the first call. So the resource and the classes are registered before
// any description is read, and later calls return the same bindings.
const TFormBindings& Bindings()
{
    static const TFormBindings bindings = [] {
        static const unsigned char picture[] = {0xFF, 0xD8, 0xFF};
        RegisterResource("fuzz.jpg", picture, sizeof picture);
        RegisterClass<TFuzzFont>(CreatedInCodeOnly);
        RegisterClass<TFuzzForm, TComponent>(CreatedInCodeOnly);
        // TFuzzBox is registered without CreatedInCodeOnly, unlike the font and the form.
        RegisterClass<TFuzzBox, TComponent>();
        TFormBindings b;
        // These are the names that event properties such as OnClick may refer to. Changed takes an
        // extra int, unlike Click.
        b.Handler<&TFuzzForm::Click>("Click").Handler<&TFuzzForm::Changed>("Changed");
        return b;
    }();
    return bindings;
}

// Reads `text` into a new form; nullptr when the text is not a valid description.
TFuzzForm* ReadForm(std::string_view text)
{
    // The form has no owner, so the caller must Free what is returned. On an Exception it is freed
    // here instead.
    auto* form = new TFuzzForm(nullptr);
    try {
        ReadDescription(form, text, "fuzz", &Bindings());
        return form;
    } catch (const Exception&) {
        form->Free();
        return nullptr;
    }
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzForm* form = ReadForm(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!form)
        return 0;
    // The text is written before the form is freed. The original input is never compared, because
    // it may differ from the writer's layout and still read.
    std::string written = WriteDescription(form, &Bindings());
    form->Free();
    TFuzzForm* copy = ReadForm(written);
    if (!copy)
        std::abort();   // the writer produced text the reader refuses
    // Texts are compared rather than objects, so a property that reads but writes differently
    // shows up as a difference here.
    if (WriteDescription(copy, &Bindings()) != written)
        std::abort();   // a value did not survive the round trip
    copy->Free();
    return 0;
}
