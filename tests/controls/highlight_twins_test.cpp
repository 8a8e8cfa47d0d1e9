// SPDX-License-Identifier: MIT
// Twins, the texts derived from a title, linking radio panels, and how
// circles react to the mouse entering and leaving.
#include "tests/controls/controls_fixture.h"

namespace controls_test {
namespace {

class TDerivedHighlight : public TBoardHighlight {
public:
    using TBoardHighlight::TBoardHighlight;
    const char* ClassName() const override { return "TDerivedHighlight"; }
};

class TDerivedBoardImage : public TBoardImage {
public:
    using TBoardImage::TBoardImage;
    const char* ClassName() const override { return "TDerivedBoardImage"; }
};

struct HighlightTest : TControlsTest {
    TForm* form = MakeForm("Main", 0, 0, 600, 400);
    std::unique_ptr<TBitmap> black = FlatPicture(300, 200, 0);
    TBoardImage* image = MakeImage(form, 0, 0, *black);
};

// Pairs of highlights are checked in both directions, and each pair differs from A in one way. The
// title match is case-sensitive, so "&base" is no twin of "&Base". Twin-ness also needs the exact
// highlight class on an exact board image, so a subclass on either side rules it out.
TEST_F(HighlightTest, TwinsShareParentTitleAndTypeAndAreExactlyHighlightsOnExactlyABoardImage)
{
    auto* otherImage = MakeImage(form, 300, 0, *black, false, "BoardImage2");
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    auto* derivedImage = new TDerivedBoardImage(form);
    derivedImage->SetParent(form);

    TBoardHighlight* a = AddHighlight(image, "A", 0, 0, 20, 20, "&Base");
    auto* derived = new TDerivedHighlight(form);
    derived->SetTitle("&Base");
    derived->SetParent(image);
    // Each case makes a highlight B under Parent with Title and Type, and expects Twin from
    // A->IsTwinOf(B) and from B->IsTwinOf(A) alike.
    struct TCase {
        const char* What;
        TWinControl* Parent;
        std::string Title;
        THighlightType Type;
        bool Twin;
    };
    const TCase cases[] = {
        {"same parent, title and type", image, "&Base", htSettings, true},
        {"another title", image, "&Other", htSettings, false},
        {"title in another letter case", image, "&base", htSettings, false},
        {"another type", image, "&Base", htOptions, false},
        {"another board image", otherImage, "&Base", htSettings, false},
    };
    for (const TCase& c : cases) {
        // B sits at x 40 so it does not overlap A. It is freed at the end of each round, so only A
        // is left on the image when Twins() is checked afterwards.
        TBoardHighlight* b = AddHighlight(c.Parent, "B", 40, 0, 20, 20, c.Title, c.Type);
        EXPECT_EQ(a->IsTwinOf(b), c.Twin) << c.What;
        EXPECT_EQ(b->IsTwinOf(a), c.Twin) << c.What;
        b->Free();
    }
    // A highlight counts as its own twin, so Twins() of a lone highlight on a board image holds
    // that highlight itself.
    EXPECT_TRUE(a->IsTwinOf(a));
    // The derived highlight has the same parent and title as A, and it still fails the match, even
    // against itself.
    EXPECT_FALSE(a->IsTwinOf(derived));
    EXPECT_FALSE(derived->IsTwinOf(derived));
    EXPECT_EQ(a->Twins(), std::vector<TBoardHighlight*>{a});

    // On a plain panel, or on a subclass of the board image, two highlights with the same title
    // are not twins. Twins() is empty there and does not even hold the highlight itself.
    for (TWinControl* parent : std::vector<TWinControl*>{panel, derivedImage}) {
        TBoardHighlight* x = AddHighlight(parent, "X", 0, 0, 20, 20, "&Base");
        TBoardHighlight* y = AddHighlight(parent, "Y", 30, 0, 20, 20, "&Base");
        EXPECT_FALSE(x->IsTwinOf(y));
        EXPECT_TRUE(x->Twins().empty());
        x->Free();
        y->Free();
    }
}

// StripAmpersands drops every '&', so "&&" becomes empty. MakeIdentifier keeps only letters,
// digits and underscores, and drops digits that would start the result: "7 Segment" gives
// "Segment" and "9" gives "". In the last case the non-ASCII bytes go and the ASCII letter stays.
TEST(HighlightTexts, PopupCaptionAndMenuNameComeFromTheTitle)
{
    struct TCase {
        std::string Title, Caption, MenuName;
    };
    const TCase cases[] = {
        {"&Base Address", "Base Address", "BaseAddress"},
        {"Manual &Filter Selection", "Manual Filter Selection", "ManualFilterSelection"},
        {"&IRQ Level", "IRQ Level", "IRQLevel"},
        {"&&", "", ""},
        {"", "", ""},
        {"7 Segment", "7 Segment", "Segment"},
        {"9", "9", ""},
        {"_x9", "_x9", "_x9"},
        {"Port-A (in)", "Port-A (in)", "PortAin"},
        {"\xE9t\xE9", "\xE9t\xE9", "t"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(StripAmpersands(c.Title), c.Caption) << c.Title;
        EXPECT_EQ(MakeIdentifier(c.Title), c.MenuName) << c.Title;
    }
}

// Once Owner holds Panel1, SetRadioPanel(panel) on another highlight succeeds only when that
// highlight is a twin of Owner. Setting nullptr always succeeds and clears the link.
TEST_F(HighlightTest, ARadioPanelLinksOnlyTwinsOfTheHighlightThatHasIt)
{
    TRadioPanel* panel = AddPanel(form, "Panel1", 0, 250, 100, 50);
    TRadioPanel* other = AddPanel(form, "Panel2", 100, 250, 100, 50);
    TBoardHighlight* owner = AddHighlight(image, "Owner", 0, 0, 20, 20, "&Base");
    // Owner is the first to claim panel, so later requests for it are checked against Owner.
    owner->SetRadioPanel(panel);
    struct TCase {
        const char* What;
        std::string Title;
        THighlightType Type;
        bool Accepted;
    };
    const TCase cases[] = {
        {"a twin", "&Base", htSettings, true},
        {"another title", "&IRQ", htSettings, false},
        {"another type", "&Base", htCalibration, false},
    };
    for (const TCase& c : cases) {
        TBoardHighlight* h = AddHighlight(image, "H", 40, 0, 20, 20, c.Title, c.Type);
        // H is linked to the free panel first, so a refusal shows up as the old link being kept
        // rather than cleared.
        h->SetRadioPanel(other);
        h->SetRadioPanel(panel);
        EXPECT_EQ(h->RadioPanel(), c.Accepted ? panel : other) << c.What;
        h->SetRadioPanel(nullptr);
        EXPECT_EQ(h->RadioPanel(), nullptr) << c.What;
        h->Free();
    }
    // A panel that goes away leaves no link behind.
    panel->Free();
    EXPECT_EQ(owner->RadioPanel(), nullptr);
}

// In design mode, a refused panel brings up an error box and an accepted one offers to link each
// twin. The box handler's return value stands in for the user's answer.
TEST_F(HighlightTest, InAFormDesignerARefusalAndTheOfferToLinkTwinsShowMessageBoxes)
{
    TRadioPanel* panel = AddPanel(form, "Panel1", 0, 250, 100, 50);
    TBoardHighlight* owner = AddHighlight(image, "Owner", 0, 0, 20, 20, "&Base");
    TBoardHighlight* twin = AddHighlight(image, "Twin", 30, 0, 20, 20, "&Up");
    TBoardHighlight* twin2 = AddHighlight(image, "Twin2", 60, 0, 20, 20, "&Up");
    TBoardHighlight* other = AddHighlight(image, "Other", 90, 0, 20, 20, "&Up");
    owner->SetRadioPanel(panel);
    // Design mode is what turns on the boxes; the next test shows that a refusal is silent outside
    // it.
    form->SetDesigning(true);
    struct TBox {
        std::string Text;
        UINT Type;
    };
    std::vector<TBox> boxes;
    int answer = IDYES;
    // Each box's text and type are recorded, and answer is returned as the button pressed.
    SetMessageBoxHandler([&](HWND, const std::string& text, const std::string&, UINT type) {
        boxes.push_back({text, type});
        return answer;
    });

    // Twin has the title "&Up", so it is no twin of Owner, which holds Panel1. The request is
    // refused with one error box.
    twin->SetRadioPanel(panel);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "Panel1 has already been assigned to Owner.");
    EXPECT_EQ(boxes[0].Type, MB_OK | MB_ICONHAND);
    EXPECT_EQ(twin->RadioPanel(), nullptr);

    boxes.clear();
    TRadioPanel* upPanel = AddPanel(form, "UpPanel", 100, 250, 100, 50);
    // UpPanel is free, so the link is taken. Then one yes/no box comes for each twin of Twin, in
    // creation order. "Other" has the title "&Up" too, so it is a twin despite its name.
    twin->SetRadioPanel(upPanel);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].Text, "Twin's RadioPanel property changed. Synchronize linked component Twin2?");
    EXPECT_EQ(boxes[0].Type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(boxes[1].Text, "Twin's RadioPanel property changed. Synchronize linked component Other?");
    EXPECT_EQ(twin2->RadioPanel(), upPanel);
    EXPECT_EQ(other->RadioPanel(), upPanel);

    // No answer Yes, no link; while loading, no question at all.
    boxes.clear();
    // With IDNO the two questions are still asked, but neither twin moves to Third.
    answer = IDNO;
    TRadioPanel* third = AddPanel(form, "Third", 200, 250, 100, 50);
    twin->SetRadioPanel(third);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(twin2->RadioPanel(), upPanel);
    boxes.clear();
    // While loading, the link is set with no question asked.
    twin->SetLoading(true);
    twin->SetRadioPanel(upPanel);
    twin->SetLoading(false);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(twin->RadioPanel(), upPanel);
}

TEST_F(HighlightTest, OutsideADesignerARefusalIsSilent)
{
    TRadioPanel* panel = AddPanel(form, "Panel1", 0, 250, 100, 50);
    AddHighlight(image, "Owner", 0, 0, 20, 20, "&Base")->SetRadioPanel(panel);
    TBoardHighlight* other = AddHighlight(image, "Other", 30, 0, 20, 20, "&IRQ");
    int boxes = 0;
    // The comma expression counts each box and then returns IDOK.
    SetMessageBoxHandler([&](HWND, const std::string&, const std::string&, UINT) { return ++boxes, IDOK; });
    other->SetRadioPanel(panel);
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(other->RadioPanel(), nullptr);
}

// The mouse enters B, and that lights B and its twin A but not C. Exactly one popup is built, and
// it is owned by the highlight that was entered.
TEST_F(HighlightTest, EnteringOneOfTwoTwinsLightsBothAndBuildsOnePopup)
{
    TBoardHighlight* a = AddHighlight(image, "A", 10, 10, 40, 40, "&Up");
    TBoardHighlight* b = AddHighlight(image, "B", 100, 10, 40, 40, "&Up");
    TBoardHighlight* c = AddHighlight(image, "C", 200, 10, 40, 40, "&Other");
    ShowAndPaint(form);
    robot.MoveOver(b);
    EXPECT_TRUE(a->Lit());
    EXPECT_TRUE(b->Lit());
    EXPECT_FALSE(c->Lit());
    EXPECT_EQ(PopupCount(), 1);
    EXPECT_NE(b->Popup(), nullptr);
    EXPECT_EQ(a->Popup(), nullptr);
    EXPECT_EQ(b->Popup()->Owner(), b);
}

TEST_F(HighlightTest, EnteringALitCircleAgainOrLeavingAnUnlitOneTellsNoTwin)
{
    TBoardHighlight* a = AddHighlight(image, "A", 10, 10, 40, 40, "&Up");
    TBoardHighlight* b = AddHighlight(image, "B", 100, 10, 40, 40, "&Up");
    ShowAndPaint(form);
    robot.MoveOver(a);
    ASSERT_TRUE(b->Lit());

    // B is unlit by hand. Entering A again, while A is still lit, is not passed on, so B stays
    // unlit.
    b->Unlight();
    a->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_FALSE(b->Lit());

    // A is unlit now; its leave would otherwise reach B, which closes the popup it shows.
    a->Unlight();
    // A's popup was built when the mouse first moved over A, and entering B shows that same popup.
    b->Perform(CM_MOUSEENTER, 1, 0);
    ASSERT_TRUE(a->Popup()->Visible());
    a->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(a->Popup()->Visible());
    EXPECT_TRUE(b->Lit());
}

// The popup belongs to A, so clicking B pins and activates A's popup, and it ticks the first entry
// under the second top-level menu item.
TEST_F(HighlightTest, ClickingTheTwinWithoutAPopupPinsAndFocusesTheOtherTwinsPopup)
{
    MakeMenu(form, {"&File", "&Help"});
    image->SetMenu(form->Menu());
    TBoardHighlight* a = AddHighlight(image, "A", 10, 10, 40, 40, "&Up");
    TBoardHighlight* b = AddHighlight(image, "B", 100, 10, 40, 40, "&Up");
    ShowAndPaint(form);
    robot.MoveOver(a);
    ASSERT_NE(a->Popup(), nullptr);
    robot.MoveOver(b);   // leaving A closed the popup; entering B shows it again through A
    ASSERT_TRUE(a->Popup()->Visible());
    EXPECT_FALSE(a->Pinned());

    // Clicking B builds no popup for B; A's existing popup is pinned and becomes the active form.
    robot.Click();
    EXPECT_EQ(b->Popup(), nullptr);
    EXPECT_TRUE(a->Pinned());
    EXPECT_EQ(Screen->ActiveForm(), a->Popup());
    EXPECT_TRUE(form->Menu()->Items()->Items(1)->Items(0)->Checked());
    // Once pinned, the popup stays open when the mouse leaves for the desktop.
    MoveToDesktop();
    EXPECT_TRUE(a->Popup()->Visible());
}

}   // namespace
}   // namespace controls_test
