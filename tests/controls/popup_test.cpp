// SPDX-License-Identifier: MIT
// The popup window of a highlight: how it is built, laid out and placed, and
// when it opens, stays and closes as the user moves and clicks.
#include "tests/controls/controls_fixture.h"

#include "platform/MessageLoop.h"
#include "toolkit/comctrls/ComCtrls.h"
#include "toolkit/stdctrls/StdCtrls.h"

namespace controls_test {
namespace {

// The bounds come as {left, top, width, height}, so a whole rectangle can be compared in one
// assertion.
std::vector<int> BoundsOf(const TControl* c) { return {c->Left(), c->Top(), c->Width(), c->Height()}; }

// The members are built in declaration order: the 800 x 600 form, its File/Help menu, the picture
// and then the image at the origin. The constructor hands the menu to the image; Entry reads the
// items under Help.
struct PopupTest : TControlsTest {
    TForm* form = MakeForm("Main", 0, 0, 800, 600);
    TMainMenu* menu = MakeMenu(form, {"&File", "&Help"});
    std::unique_ptr<TBitmap> black = FlatPicture(300, 200, 0);
    TBoardImage* image = MakeImage(form, 0, 0, *black);

    PopupTest() { image->SetMenu(menu); }

    // Part looks up a named component of h's popup and casts it to T. A missing or wrongly typed
    // part fails the test, and Part then returns null.
    template <class T = TControl>
    T* Part(TBoardHighlight* h, const std::string& name)
    {
        auto* part = dynamic_cast<T*>(h->Popup()->FindComponent(name));
        EXPECT_NE(part, nullptr) << name;
        return part;
    }
    TMenuItem* Entry(int index) { return menu->Items()->Items(1)->Items(index); }
    // InsidePopup gives a screen point 3 pixels in from the popup's client origin.
    POINT InsidePopup(TBoardHighlight* h) { return robot.ScreenPointOf(h->Popup(), 3, 3); }
    TEventLog events;
};

// The client is as wide as the panel, 203. Its height is 153 + 51 + 58: the panel, a 1-pixel gap,
// the 58-high memo, a 6-pixel gap, the 25-high buttons and the 19-high status bar. The popup opens
// at the panel's designed place.
TEST_F(PopupTest, APopupTakesInItsRadioPanelAndStacksMemoButtonsAndStatusBarUnderIt)
{
    TRadioPanel* panel = AddPanel(form, "BasePanel", 500, 50, 203, 153);
    panel->Lines()->SetStrings({"Set the jumpers.", "Then close."});
    panel->SetFinalAnchors(TAnchors{akLeft, akTop, akRight});
    panel->OnActivate = TNotifyEvent::Of<&TEventLog::Activated>(&events);
    TBoardHighlight* h = AddHighlight(image, "BaseHighlight", 10, 10, 40, 40, "&Base Address");
    h->SetRadioPanel(panel);
    ShowAndPaint(form);
    robot.MoveOver(h);

    TPopupForm* popup = h->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(popup->Owner(), h);
    EXPECT_EQ(popup->Highlight(), h);
    EXPECT_EQ(popup->Caption(), "Base Address");
    EXPECT_EQ(popup->Tag(), 1);
    EXPECT_EQ(popup->BorderStyle(), bsSizeToolWin);
    EXPECT_EQ(popup->FormStyle(), fsStayOnTop);
    EXPECT_EQ(popup->Position(), poDesigned);
    EXPECT_FALSE(popup->AutoScroll());
    EXPECT_EQ(popup->ClientWidth(), 203);
    // Adding up the layout gives 153 + 1 + 58 + 6 + 25 + 19 = 262.
    EXPECT_EQ(popup->ClientHeight(), 153 + 58 + 51);
    // The first size becomes the minimum, and no maximum width is set.
    EXPECT_EQ(popup->Constraints()->MinWidth(), popup->Width());
    EXPECT_EQ(popup->Constraints()->MinHeight(), popup->Height());
    EXPECT_EQ(popup->Constraints()->MaxWidth(), 0);
    EXPECT_EQ((std::vector<int>{popup->Left(), popup->Top()}), (std::vector<int>{500, 50}));

    EXPECT_EQ(panel->Parent(), popup);
    EXPECT_TRUE(panel->Visible());
    EXPECT_TRUE(panel->InPopup());
    EXPECT_EQ(BoundsOf(panel), (std::vector<int>{0, 0, 203, 153}));
    EXPECT_EQ(panel->Anchors(), (TAnchors{akLeft, akTop, akRight}));
    EXPECT_EQ(popup->ActiveControl(), panel);
    EXPECT_EQ(events.Entries, std::vector<std::string>{"activate "});   // the popup, which has no name

    auto* status = Part<TStatusBar>(h, "PopupStatus");
    EXPECT_EQ(popup->PopupStatus(), status);
    // 243 is 262 minus 19, so the status bar fills the bottom of the client across its full width.
    EXPECT_EQ(BoundsOf(status), (std::vector<int>{0, 243, 203, 19}));
    EXPECT_EQ(status->Align(), alNone);
    EXPECT_EQ(status->Anchors(), (TAnchors{akLeft, akRight, akBottom}));
    ASSERT_EQ(status->Panels()->Count(), 1);
    EXPECT_EQ(status->Panels()->Items(0)->Bevel(), pbNone);
    EXPECT_EQ(status->Panels()->Items(0)->Text(), "");

    struct TButtonCase {
        const char* Name;
        const char* Caption;
        std::vector<int> Bounds;
        TAnchors Anchors;
    };
    // Previous sits 6 from the left and Done 6 from the right (203 - 6 - 58 = 139). Next, anchored
    // only at the bottom, sits near the middle: 72 + 29 = 101 against 203 / 2.
    const TButtonCase buttons[] = {
        {"PreviousButton", "Previous", {6, 218, 58, 25}, {akLeft, akBottom}},
        {"NextButton", "Next", {72, 218, 58, 25}, {akBottom}},
        {"DoneButton", "Done", {139, 218, 58, 25}, {akRight, akBottom}},
    };
    for (const TButtonCase& b : buttons) {
        auto* button = Part<TButton>(h, b.Name);
        EXPECT_EQ(button->Caption(), b.Caption);
        EXPECT_EQ(BoundsOf(button), b.Bounds) << b.Name;
        EXPECT_EQ(button->Anchors(), b.Anchors) << b.Name;
        EXPECT_TRUE(button->OnClick.Assigned());
    }

    auto* memo = Part<TMemo>(h, "StatusMemo");
    // The memo starts one pixel below the panel and is inset 6 on each side, so its width is 203 -
    // 12 = 191.
    EXPECT_EQ(BoundsOf(memo), (std::vector<int>{6, 154, 191, 58}));
    EXPECT_EQ(memo->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_EQ(memo->ScrollBars(), ssVertical);
    EXPECT_EQ(memo->Lines()->ToVector(), (std::vector<std::string>{"Set the jumpers.", "Then close."}));
    EXPECT_EQ(panel->StatusMemo(), memo);
}

// With no radio panel the memo is 58 high and empty, and Done gets the focus. The popup's top is
// expected at the image's 200-pixel height plus 38.
TEST_F(PopupTest, WithoutARadioPanelThePopupIs194By141UnderTheBoardImageWithDoneFocused)
{
    TBoardHighlight* h = AddHighlight(image, "Plain", 10, 10, 40, 40, "&Plain");
    ShowAndPaint(form);
    robot.MoveOver(h);
    TPopupForm* popup = h->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ((std::vector<int>{popup->Width(), popup->Height()}), (std::vector<int>{194, 141}));
    EXPECT_EQ((std::vector<int>{popup->Left(), popup->Top()}), (std::vector<int>{0, 200 + 38}));
    auto* memo = Part<TMemo>(h, "StatusMemo");
    EXPECT_EQ(memo->Height(), 58);
    EXPECT_EQ(memo->Text(), "");
    EXPECT_EQ(popup->ActiveControl(), Part<TButton>(h, "DoneButton"));
}

TEST_F(PopupTest, ThePopupStandsWhereThePanelWasDesignedMovedWithTheCentredImageAndStaysOnScreen)
{
    TForm* centred = MakeForm("Centred", 0, 0, 800, 600);
    // The 300 x 200 image is centred on the 800 x 600 form, which moves it from (10, 20) to (250,
    // 200), a shift of +240 and +180.
    TBoardImage* moving = MakeImage(centred, 10, 20, *black, true);   // centred to (250, 200)
    struct TCase {
        int PanelLeft, PanelTop;
        int Left, Top;
    };
    // The popup of a 203 x 153 panel is 211 x 286 on a 1024 x 768 screen.
    const TCase cases[] = {
        {60, 30, 300, 210},           // shifted by the centring: +240, +180
        {700, 30, 1024 - 211, 210},   // would end right of the screen
        {60, 400, 300, 768 - 286},    // would end below it
        {-300, -250, 0, 0},           // would start left of and above it
    };
    std::vector<TBoardHighlight*> circles;
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string n = std::to_string(i);
        TRadioPanel* panel = AddPanel(centred, "Panel" + n, cases[i].PanelLeft, cases[i].PanelTop, 203, 153);
        // The circles stand 25 apart, so none overlap, and each has its own title, so none are
        // twins.
        TBoardHighlight* h = AddHighlight(moving, "Circle" + n, 5 + 25 * static_cast<int>(i), 5, 20, 20, "&C" + n);
        h->SetRadioPanel(panel);
        circles.push_back(h);
    }
    ShowAndPaint(centred);
    ASSERT_EQ((std::vector<int>{moving->Left(), moving->Top()}), (std::vector<int>{250, 200}));
    for (size_t i = 0; i < std::size(cases); ++i) {
        robot.MoveOver(circles[i]);
        TPopupForm* popup = circles[i]->Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ((std::vector<int>{popup->Left(), popup->Top()}), (std::vector<int>{cases[i].Left, cases[i].Top}))
            << "case " << i;
        // The mouse goes to the desktop, which closes each unpinned popup before the next circle
        // is entered.
        MoveToDesktop();
    }
}

// The small panel is 120 x 20 with a memo height of 10, and the popup grows to a minimum of 194 x
// 122. Buttons and memo are laid out from the bottom of the 186-wide client, which leaves a gap
// under the panel.
TEST_F(PopupTest, ASmallPanelGetsTheMinimumSizeWithAGapUnderIt)
{
    TRadioPanel* panel = AddPanel(form, "Small", 500, 50, 120, 20);
    panel->SetMemoHeight(10);
    TBoardHighlight* h = AddHighlight(image, "SmallHighlight", 10, 10, 40, 40, "&Small");
    h->SetRadioPanel(panel);
    ShowAndPaint(form);
    robot.MoveOver(h);
    TPopupForm* popup = h->Popup();
    EXPECT_EQ((std::vector<int>{popup->Width(), popup->Height()}), (std::vector<int>{194, 122}));
    EXPECT_EQ(BoundsOf(panel), (std::vector<int>{0, 0, 120, 20}));
    int clientHeight = popup->ClientHeight();
    EXPECT_EQ(Part(h, "DoneButton")->Top(), clientHeight - 44);
    // The Done top is clientHeight - 44; the memo sits 6 above that, is 10 high and is inset 6 on
    // each side (186 - 12).
    EXPECT_EQ(BoundsOf(Part(h, "StatusMemo")), (std::vector<int>{6, clientHeight - 44 - 6 - 10, 186 - 12, 10}));
    EXPECT_GT(Part(h, "StatusMemo")->Top(), 20 + 1);
}

// Growing the popup by 100 x 50 adds the same amount to the memo (191 to 291, 58 to 108). Done
// moves right by 100, the bottom row and the status bar move down by 50, and Next keeps its
// relative centre within a pixel.
TEST_F(PopupTest, EnlargingStretchesMemoAndStatusBarAndThePopupCannotShrinkBelowItsFirstSize)
{
    TRadioPanel* panel = AddPanel(form, "BasePanel", 500, 50, 203, 153);
    TBoardHighlight* h = AddHighlight(image, "BaseHighlight", 10, 10, 40, 40, "&Base Address");
    h->SetRadioPanel(panel);
    ShowAndPaint(form);
    robot.MoveOver(h);
    TPopupForm* popup = h->Popup();
    int width = popup->Width(), height = popup->Height();
    TControl* next = Part(h, "NextButton");
    double nextCentre = (next->Left() + 29) / 203.0;

    popup->SetBounds(popup->Left(), popup->Top(), width + 100, height + 50);
    EXPECT_EQ(BoundsOf(Part(h, "StatusMemo")), (std::vector<int>{6, 154, 291, 108}));
    EXPECT_EQ(BoundsOf(Part(h, "PopupStatus")), (std::vector<int>{0, 293, 303, 19}));
    EXPECT_EQ(BoundsOf(Part(h, "PreviousButton")), (std::vector<int>{6, 268, 58, 25}));
    EXPECT_EQ(BoundsOf(Part(h, "DoneButton")), (std::vector<int>{239, 268, 58, 25}));
    EXPECT_EQ(next->Top(), 268);
    EXPECT_NEAR((next->Left() + 29) / 303.0, nextCentre, 1.0 / 303);

    // Shrinking below the first size is held back by the minimum constraints.
    popup->SetBounds(popup->Left(), popup->Top(), width - 50, height - 50);
    EXPECT_EQ((std::vector<int>{popup->Width(), popup->Height()}), (std::vector<int>{width, height}));
}

// Moving from the circle into its popup pins it and sets CloseOnLeave. Leaving the popup then
// closes it, unlights the circle, unticks the menu entry and clears CloseOnLeave.
TEST_F(PopupTest, APopupEnteredFromItsCircleClosesWhenTheMouseLeavesIt)
{
    TRadioPanel* panel = AddPanel(form, "BasePanel", 500, 50, 203, 153);
    TBoardHighlight* h = AddHighlight(image, "BaseHighlight", 10, 10, 40, 40, "&Base Address");
    h->SetRadioPanel(panel);
    ShowAndPaint(form);

    robot.MoveOver(h);
    // The panel covers client rows 0 to 152 and the memo starts at 154, so row 153 is bare popup
    // surface.
    robot.MoveTo(robot.ScreenPointOf(h->Popup(), 100, 153));   // the popup's own surface, under the panel
    EXPECT_TRUE(h->Popup()->Visible());
    EXPECT_TRUE(h->Pinned());
    EXPECT_TRUE(h->Popup()->CloseOnLeave());
    EXPECT_TRUE(Entry(0)->Checked());
    // From the popup's surface onto its controls and between them: still inside.
    robot.MoveOver(panel);
    robot.MoveOver(Part(h, "StatusMemo"));
    robot.MoveOver(Part(h, "DoneButton"));
    EXPECT_TRUE(h->Popup()->Visible());

    MoveToDesktop();
    EXPECT_FALSE(h->Popup()->Visible());
    EXPECT_FALSE(h->Lit());
    EXPECT_FALSE(Entry(0)->Checked());
    EXPECT_FALSE(h->Popup()->CloseOnLeave());

    // Leaving the circle anywhere but into the popup closes it at once.
    robot.MoveOver(h);
    ASSERT_TRUE(h->Popup()->Visible());
    EXPECT_FALSE(h->Pinned());
    // The mouse goes to another point on the image, not into the popup, so the popup is hidden at
    // once.
    robot.MoveTo(robot.ScreenPointOf(image, 200, 150));
    EXPECT_FALSE(h->Popup()->Visible());
}

// A click pins the popup, and it then stays open, lit and ticked, across moves to the desktop and
// back.
TEST_F(PopupTest, APopupPinnedByAClickStaysOpenWhereverTheMouseGoes)
{
    TRadioPanel* panel = AddPanel(form, "BasePanel", 500, 50, 203, 153);
    TBoardHighlight* h = AddHighlight(image, "BaseHighlight", 10, 10, 40, 40, "&Base Address");
    h->SetRadioPanel(panel);
    ShowAndPaint(form);

    robot.Click(h);
    MoveToDesktop();
    EXPECT_TRUE(h->Popup()->Visible());
    robot.MoveTo(InsidePopup(h));
    MoveToDesktop();
    EXPECT_TRUE(h->Popup()->Visible());
    EXPECT_TRUE(Entry(0)->Checked());
    EXPECT_TRUE(h->Lit());
}

// The popup is closed while the mouse still rests on the circle. A click there shows it again,
// pinned and as the active form.
TEST_F(PopupTest, ClickingACircleWhosePopupWasClosedUnderTheMouseOpensItPinned)
{
    TBoardHighlight* h = AddHighlight(image, "Plain", 10, 10, 40, 40, "&Plain");
    ShowAndPaint(form);
    robot.MoveOver(h);
    h->Popup()->Close();   // as Done pressed from the keyboard would
    robot.RunUntilIdle();
    ASSERT_FALSE(h->Popup()->Visible());

    robot.Click();
    EXPECT_TRUE(h->Popup()->Visible());
    EXPECT_TRUE(h->Pinned());
    EXPECT_TRUE(Entry(0)->Checked());
    EXPECT_EQ(Screen->ActiveForm(), h->Popup());
}

// The close box hides the popup, unlights both twins and unticks the entry, but Pinned stays set.
// Hovering the other twin then shows the same popup again, with the panel, the jumper state and
// the memo lines as they were.
TEST_F(PopupTest, TheCloseBoxUnchecksAndUnlightsAndTheNextHoverShowsTheSameStateAgain)
{
    TRadioPanel* panel = AddPanel(form, "UpPanel", 500, 50, 203, 153);
    panel->Lines()->SetStrings({"Reserved."});
    TTwoJumper* jumper = AddJumper(panel, "J1", 20, 20);
    TBoardHighlight* a = AddHighlight(image, "Up0", 10, 10, 40, 40, "&Upgrade");
    TBoardHighlight* b = AddHighlight(image, "Up1", 100, 10, 40, 40, "&Upgrade");
    a->SetRadioPanel(panel);
    b->SetRadioPanel(panel);
    ShowAndPaint(form);

    robot.Click(b);
    TPopupForm* popup = b->Popup();
    ASSERT_NE(popup, nullptr);
    robot.Click(jumper);
    ASSERT_TRUE(jumper->Closed());

    robot.Display().RequestClose(platform::NativeWindowOf(popup->Handle()));
    robot.RunUntilIdle();
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(a->Lit());
    EXPECT_FALSE(b->Lit());
    EXPECT_FALSE(Entry(0)->Checked());
    EXPECT_TRUE(b->Pinned());   // cleared only when the popup shows again

    robot.MoveOver(a);
    EXPECT_EQ(b->Popup(), popup);
    EXPECT_EQ(PopupCount(), 1);
    EXPECT_TRUE(popup->Visible());
    EXPECT_FALSE(b->Pinned());
    EXPECT_EQ(panel->Parent(), popup);
    EXPECT_TRUE(jumper->Closed());
    EXPECT_EQ(Part<TMemo>(b, "StatusMemo")->Lines()->ToVector(), std::vector<std::string>{"Reserved."});
}

// Both twins show their hot image while the popup is the active window. They drop to lit when the
// main form is activated, and to idle once Done closes the popup.
TEST_F(PopupTest, TheRingsAreHotWhileTheirPopupIsTheActiveWindow)
{
    TRadioPanel* panel = AddPanel(form, "BasePanel", 500, 50, 203, 153);
    TBoardHighlight* a = AddHighlight(image, "A", 10, 10, 40, 40, "&Base Address");
    TBoardHighlight* b = AddHighlight(image, "B", 100, 10, 40, 40, "&Base Address");
    a->SetRadioPanel(panel);
    ShowAndPaint(form);
    // The pixel at (3, 20) on screen is compared with the same pixel of the given bitmap.
    auto shows = [&](TBoardHighlight* h, TBitmap* image) {
        return ShownPixel(h, 3, 20) == RgbOf(image->ScanLine(20)[3]);
    };

    robot.Click(a);
    EXPECT_TRUE(a->PopupActive());
    EXPECT_TRUE(b->PopupActive());
    EXPECT_TRUE(shows(a, a->HotBitmap()));
    EXPECT_TRUE(shows(b, b->HotBitmap()));

    robot.Display().ActivateWindow(platform::NativeWindowOf(form->Handle()));
    robot.RunUntilIdle();
    EXPECT_FALSE(b->PopupActive());
    EXPECT_TRUE(shows(a, a->LitBitmap()));
    EXPECT_TRUE(shows(b, b->LitBitmap()));

    robot.Display().ActivateWindow(platform::NativeWindowOf(a->Popup()->Handle()));
    robot.Click(Part(a, "DoneButton"));
    EXPECT_FALSE(a->Popup()->Visible());
    EXPECT_FALSE(a->PopupActive());
    EXPECT_TRUE(shows(a, a->IdleBitmap()));
    EXPECT_TRUE(shows(b, b->IdleBitmap()));
}

// The ring whose popup is active comes to the front of its neighbours, so
// where two circles overlap the active one shows its hot ring on top.
TEST_F(PopupTest, ACircleWhosePopupIsActiveIsDrawnOverTheCircleThatCoveredIt)
{
    // Under spans x 10 to 50 and Over spans x 30 to 70 on the image, so Under's (36, 20) and
    // Over's (16, 20) are the same point.
    TBoardHighlight* under = AddHighlight(image, "Under", 10, 10, 40, 40, "&Under");
    TBoardHighlight* over = AddHighlight(image, "Over", 30, 10, 40, 40, "&Over");
    ShowAndPaint(form);
    POINT inOverlap{36, 20};   // on the ring of Under, inside Over's disc at (16, 20)
    ASSERT_EQ(ShownPixel(over, 16, 20), RgbOf(over->IdleBitmap()->ScanLine(20)[16]));

    robot.MoveTo(robot.ScreenPointOf(under, 5, 20));
    robot.Click();
    ASSERT_TRUE(under->PopupActive());
    // Activating Under's popup moves Under to the end of the image's controls, which puts it on
    // top.
    EXPECT_EQ(image->Controls(image->ControlCount() - 1), under);
    EXPECT_EQ(ShownPixel(under, inOverlap.x, inOverlap.y),
              RgbOf(under->HotBitmap()->ScanLine(inOverlap.y)[inOverlap.x]));
}

}   // namespace
}   // namespace controls_test
