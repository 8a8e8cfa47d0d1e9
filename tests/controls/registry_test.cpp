// SPDX-License-Identifier: MIT
// The set-up controls in window descriptions: registered by class name,
// published with their own properties and defaults, read back as written.
#include "tests/controls/controls_fixture.h"

#include "toolkit/streaming/Streaming.h"

#include <algorithm>

namespace controls_test {
namespace {

using RegistryTest = TControlsTest;

// True only if the class is registered and its property list holds the name. An unregistered class
// returns false instead of being dereferenced.
bool Publishes(const char* className, const std::string& property)
{
    const TClassEntry* entry = FindClassEntry(className);
    return entry && entry->Props.Find(property) != nullptr;
}

// Gives the position of the property in the registered order, or -1 if it is missing. The class
// entry is used without a null check, so the class must be registered.
int IndexOf(const char* className, const std::string& property)
{
    const auto& props = FindClassEntry(className)->Props.Props();
    auto it = std::find_if(props.begin(), props.end(), [&](const TPropInfo& p) { return p.Name == property; });
    return it == props.end() ? -1 : static_cast<int>(it - props.begin());
}

TEST_F(RegistryTest, EachClassPublishesWhatADescriptionMayHoldAndNothingElse)
{
    struct TCase {
        const char* Class;
        std::vector<std::string> Published;
        std::vector<std::string> Hidden;
    };
    // For each class, Published lists the properties a description may hold and Hidden lists
    // inherited ones it must not. For example, TRadioPanel publishes FinalAnchors but not Anchors.
    const TCase cases[] = {
        {"TBoardImage",
         {"First", "Menu", "CenterOnForm", "Scale", "AutoSize", "Picture", "Stretch", "OnDblClick"},
         {"Caption", "Color", "BevelOuter", "TabOrder", "Font"}},
        {"TBoardHighlight",
         {"CreatePopup", "HighlightType", "RadioPanel", "Title", "OnClick"},
         {"Caption", "Color", "OnDblClick", "PopupMenu"}},
        {"TRadioPanel",
         {"RadioEnabled", "Lines", "MemoHeight", "FinalAnchors", "OnRadioChange", "OnActivate", "OnDeactivate",
          "HelpContext", "TabOrder"},
         {"Anchors", "Caption", "Font", "Alignment"}},
        {"TTwoJumper",
         {"Closed", "BaseColor", "PinColor", "JumperColor", "Orientation", "BorderStyle", "Hint"},
         {"Color", "OnDblClick", "Caption", "Font"}},
    };
    for (const TCase& c : cases) {
        for (const std::string& name : c.Published)
            EXPECT_TRUE(Publishes(c.Class, name)) << c.Class << "." << name;
        for (const std::string& name : c.Hidden)
            EXPECT_FALSE(Publishes(c.Class, name)) << c.Class << "." << name;
    }
    // These checks fix where the class's own properties sit next to the inherited Align. If Align
    // were missing, IndexOf would return -1 and the comparison would fail.
    EXPECT_LT(IndexOf("TBoardImage", "First"), IndexOf("TBoardImage", "Align"));
    EXPECT_LT(IndexOf("TRadioPanel", "Align"), IndexOf("TRadioPanel", "FinalAnchors"));
    EXPECT_LT(IndexOf("TTwoJumper", "OnClick"), IndexOf("TTwoJumper", "Align"));
    // TPopupForm is registered but has no create function, so a description cannot build one
    // itself.
    EXPECT_EQ(FindClassEntry("TPopupForm")->Create, nullptr);
}

TEST_F(RegistryTest, AWrittenDescriptionLeavesOutTheDeclaredDefaults)
{
    TForm* form = MakeForm("Main", 0, 0, 400, 300);
    // Each control is only named and given a parent, so every one of its properties keeps its
    // default.
    auto* panel = new TRadioPanel(form);
    panel->SetName("Panel1");
    panel->SetParent(form);
    auto* image = new TBoardImage(form);
    image->SetName("Image1");
    image->SetParent(form);
    auto* jumper = new TTwoJumper(form);
    jumper->SetName("J1");
    jumper->SetParent(panel);
    auto* highlight = new TBoardHighlight(form);
    highlight->SetName("H1");
    highlight->SetParent(image);
    // The whole form is written out with no ancestor to compare against.
    std::string text = WriteDescription(form, nullptr);
    // None of these names or assignments may appear, because each matches the declared default.
    // Visible = False shows that a panel left hidden writes no Visible line.
    for (const char* defaulted : {"Visible = False", "AutoSize = True", "CenterOnForm", "HighlightType", "CreatePopup",
                                  "MemoHeight", "FinalAnchors", "Orientation", "BaseColor"})
        EXPECT_EQ(text.find(defaulted), std::string::npos) << defaulted;
    // The panel's outer bevel keeps the panel's declared default although a new radio panel has none.
    EXPECT_NE(text.find("BevelOuter = bvNone"), std::string::npos);
}

TEST_F(RegistryTest, ADescriptionBuildsTheControlsWithTheirLinks)
{
    // The highlight names both its image's First and the panel that is read after it, so those
    // links have to be resolved once the whole text is read. The panel gives FinalAnchors but no
    // Anchors.
    const char* text = R"(object Main: TForm
  Left = 0
  Top = 0
  Width = 700
  Height = 500
  object BoardImage1: TBoardImage
    Left = 10
    Top = 20
    Width = 300
    Height = 200
    AutoSize = False
    First = BaseHighlight
    object BaseHighlight: TBoardHighlight
      Left = 176
      Top = 57
      Width = 47
      Height = 149
      RadioPanel = BasePanel
      Title = '&Base Address'
    end
  end
  object BasePanel: TRadioPanel
    Left = 402
    Top = 24
    Width = 203
    Height = 153
    RadioEnabled = True
    Lines.Strings = (
      'Enter the base address.')
    FinalAnchors = [akLeft, akTop, akRight]
    BevelOuter = bvNone
    object FJ0: TTwoJumper
      Left = 96
      Top = 32
      Width = 18
      Height = 34
      Closed = True
      Orientation = otLeft
    end
  end
end
)";
    auto* form = new TForm(Application);
    // Reads the text into the new form and builds each object under its parent.
    ReadDescription(form, text, "controls_sample", nullptr);
    auto* image = robot.Find<TBoardImage>("BoardImage1");
    auto* highlight = robot.Find<TBoardHighlight>("BaseHighlight");
    auto* panel = robot.Find<TRadioPanel>("BasePanel");
    auto* jumper = robot.Find<TTwoJumper>("FJ0");
    EXPECT_EQ(image->First(), highlight);
    EXPECT_EQ(highlight->Parent(), image);
    EXPECT_EQ(highlight->RadioPanel(), panel);
    // From the title '&Base Address', the popup caption drops the ampersand and the menu name also
    // drops the space.
    EXPECT_EQ(highlight->PopupCaption(), "Base Address");
    EXPECT_EQ(highlight->MenuName(), "BaseAddress");
    EXPECT_EQ(panel->Lines()->ToVector(), std::vector<std::string>{"Enter the base address."});
    // Reading leaves the panel hidden, and its live anchors stay at left and top although
    // FinalAnchors was read.
    EXPECT_FALSE(panel->Visible());
    EXPECT_EQ(panel->Anchors(), (TAnchors{akLeft, akTop}));
    EXPECT_TRUE(panel->RadioEnabled());
    EXPECT_EQ(jumper->Parent(), panel);
    EXPECT_EQ(jumper->Orientation(), otLeft);
    EXPECT_TRUE(jumper->Closed());
    // Showing the form and running idle work must not resize the jumper away from the 18 by 34 it
    // was read with.
    form->Show();
    robot.RunUntilIdle();
    EXPECT_EQ((std::vector<int>{jumper->Width(), jumper->Height()}), (std::vector<int>{18, 34}));
}

}   // namespace
}   // namespace controls_test
