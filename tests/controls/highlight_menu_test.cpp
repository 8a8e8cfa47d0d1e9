// SPDX-License-Identifier: MIT
// The menu entries highlights make for themselves, choosing them, and
// stepping through them with Previous, Next and Done.
#include "tests/controls/controls_fixture.h"

namespace controls_test {
namespace {

// Captions of the item's direct children, in order.
std::vector<std::string> Captions(TMenuItem* item)
{
    std::vector<std::string> out;
    for (int i = 0; i < item->Count(); ++i)
        out.push_back(item->Items(i)->Caption());
    return out;
}

// Names of the item's direct children, in order.
std::vector<std::string> Names(TMenuItem* item)
{
    std::vector<std::string> out;
    for (int i = 0; i < item->Count(); ++i)
        out.push_back(item->Items(i)->Name());
    return out;
}

// One 400 x 200 black picture is shared by every board the test makes.
struct MenuTest : TControlsTest {
    std::unique_ptr<TBitmap> black = FlatPicture(400, 200, 0);

    struct TBoard {
        TForm* Form;
        TMainMenu* Menu;
        TBoardImage* Image;
    };
    // Form "Main" 700 x 500 with the given menu and an image tied to it. Circles are added
    // afterwards.
    TBoard MakeBoard(const std::vector<std::string>& menuCaptions)
    {
        TForm* form = MakeForm("Main", 0, 0, 700, 500);
        TMainMenu* menu = MakeMenu(form, menuCaptions);
        TBoardImage* image = MakeImage(form, 0, 0, *black);
        image->SetMenu(menu);
        return {form, menu, image};
    }
    // Matches a top-level caption exactly. A missing group is recorded as a failure and gives
    // nullptr, so callers assert on it.
    TMenuItem* Group(TMainMenu* menu, const std::string& caption)
    {
        for (int i = 0; i < menu->Items()->Count(); ++i)
            if (menu->Items()->Items(i)->Caption() == caption)
                return menu->Items()->Items(i);
        ADD_FAILURE() << "no group " << caption;
        return nullptr;
    }
    // Looks a part up by name on the circle's popup, so the popup must already exist.
    TControl* Part(TBoardHighlight* h, const std::string& name)
    {
        return dynamic_cast<TControl*>(h->Popup()->FindComponent(name));
    }
};

TEST_F(MenuTest, GroupsGoBeforeHelpInTheOrderSettingsCalibrationOptions)
{
    struct TCase {
        std::vector<std::string> Menu;
        std::vector<THighlightType> Circles;
        std::vector<std::string> Bar;
    };
    // Groups come after the existing items and before &Help, or at the end when there is no &Help,
    // always in the order Settings, Calibration, Options whatever the circle order. An existing
    // &Options is reused, and Settings goes before it.
    const TCase cases[] = {
        {{"&File", "&Help"},
         {htOptions, htCalibration, htSettings},
         {"&File", "&Settings", "&Calibration", "&Options", "&Help"}},
        {{"&File", "&Help"}, {htCalibration, htSettings}, {"&File", "&Settings", "&Calibration", "&Help"}},
        {{"&File"}, {htCalibration, htOptions, htSettings}, {"&File", "&Settings", "&Calibration", "&Options"}},
        {{"&File", "&Options", "&Help"}, {htOptions, htSettings}, {"&File", "&Settings", "&Options", "&Help"}},
    };
    for (const TCase& c : cases) {
        TBoard board = MakeBoard(c.Menu);
        int n = 0;
        for (THighlightType type : c.Circles) {
            ++n;
            // Circle n sits at x = 30n and is titled "Entry n", so each group gets exactly one
            // entry.
            AddHighlight(board.Image, "H" + std::to_string(n), 30 * n, 10, 20, 20, "Entry " + std::to_string(n), type);
        }
        ShowAndPaint(board.Form);
        EXPECT_EQ(Captions(board.Menu->Items()), c.Bar);
        for (THighlightType type : c.Circles) {
            const char* stem = type == htSettings ? "Settings" : type == htCalibration ? "Calibration" : "Options";
            TMenuItem* group = Group(board.Menu, std::string("&") + stem);
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->Count(), 1);
            // A group the window already had keeps its name; a new one is named after the stem.
            if (!group->Name().empty()) {
                EXPECT_EQ(group->Name(), std::string(stem) + "1");
            }
        }
        // Each case frees its own form.
        board.Form->Free();
    }
}

TEST_F(MenuTest, EntriesAreNamedAfterTheirTitlesAndTwinsShareOne)
{
    TBoard board = MakeBoard({"&File", "&Help"});
    // Up0 and Up1 share a title, so they make one entry, bound to Up0 as the first. Names drop the
    // ampersand and spaces and add 1: "Manual &Filter Selection" gives ManualFilterSelection1.
    TBoardHighlight* base = AddHighlight(board.Image, "Base", 10, 10, 20, 20, "&Base Address");
    AddHighlight(board.Image, "IRQ", 40, 10, 20, 20, "&IRQ Level");
    AddHighlight(board.Image, "Filter", 70, 10, 20, 20, "Manual &Filter Selection");
    TBoardHighlight* up0 = AddHighlight(board.Image, "Up0", 100, 10, 20, 20, "&Upgrade Connector");
    AddHighlight(board.Image, "Up1", 130, 10, 20, 20, "&Upgrade Connector");
    ShowAndPaint(board.Form);

    TMenuItem* group = Group(board.Menu, "&Settings");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Name(), "Settings1");
    // The group itself has no click handler and is owned by the form.
    EXPECT_FALSE(group->OnClick.Assigned());
    EXPECT_EQ(group->Owner(), board.Form);
    EXPECT_EQ(Captions(group), (std::vector<std::string>{"&Base Address", "&IRQ Level", "Manual &Filter Selection",
                                                         "&Upgrade Connector"}));
    EXPECT_EQ(Names(group),
              (std::vector<std::string>{"BaseAddress1", "IRQLevel1", "ManualFilterSelection1", "UpgradeConnector1"}));
    EXPECT_EQ(group->Items(0)->OnClick.Data(), base);
    EXPECT_EQ(group->Items(3)->OnClick.Data(), up0);
    EXPECT_FALSE(group->Items(0)->Checked());
}

TEST_F(MenuTest, ANameTakenInAnyLetterCaseMovesToTheNextNumber)
{
    // The timers take names in other letter cases: settings1 pushes the group to Settings2, and
    // BASEADDRESS1 with BaseAddress2 push the entry to BaseAddress3.
    TBoard board = MakeBoard({"&File", "&Help"});
    (new TTimer(board.Form))->SetName("settings1");
    (new TTimer(board.Form))->SetName("BASEADDRESS1");
    (new TTimer(board.Form))->SetName("BaseAddress2");
    AddHighlight(board.Image, "Base", 10, 10, 20, 20, "&Base Address");
    ShowAndPaint(board.Form);
    TMenuItem* group = Group(board.Menu, "&Settings");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Name(), "Settings2");
    EXPECT_EQ(Names(group), std::vector<std::string>{"BaseAddress3"});
}

TEST_F(MenuTest, ATitleThatNamesNoItemMakesTheGroupButNoEntry)
{
    TBoard board = MakeBoard({"&File", "&Help"});
    // An empty title and the all-digit "42" give no entry, but each still makes its group.
    AddHighlight(board.Image, "Empty", 10, 10, 20, 20, "");
    AddHighlight(board.Image, "Digits", 40, 10, 20, 20, "42", htOptions);
    ShowAndPaint(board.Form);
    EXPECT_EQ(Captions(board.Menu->Items()), (std::vector<std::string>{"&File", "&Settings", "&Options", "&Help"}));
    EXPECT_EQ(Group(board.Menu, "&Settings")->Count(), 0);
    EXPECT_EQ(Group(board.Menu, "&Options")->Count(), 0);
}

TEST_F(MenuTest, ChoosingAnEntryOpensAndPinsThePopupAndChoosingItAgainClosesIt)
{
    TBoard board = MakeBoard({"&File", "&Help"});
    TBoardHighlight* a = AddHighlight(board.Image, "Up0", 10, 10, 20, 20, "&Upgrade");
    TBoardHighlight* b = AddHighlight(board.Image, "Up1", 40, 10, 20, 20, "&Upgrade");
    ShowAndPaint(board.Form);
    TMenuItem* entry = Group(board.Menu, "&Settings")->Items(0);

    // The first choice opens a's popup pinned, lights both twins and checks the entry. The second
    // choice closes the popup, unchecks the entry and unlights a.
    entry->Click();
    robot.RunUntilIdle();
    ASSERT_NE(a->Popup(), nullptr);
    EXPECT_TRUE(a->Popup()->Visible());
    EXPECT_TRUE(a->Pinned());
    EXPECT_TRUE(a->Lit());
    EXPECT_TRUE(b->Lit());
    EXPECT_TRUE(entry->Checked());
    entry->Click();
    robot.RunUntilIdle();
    EXPECT_FALSE(a->Popup()->Visible());
    EXPECT_FALSE(entry->Checked());
    EXPECT_FALSE(a->Lit());

    // A popup opened by hovering the other twin: choosing the entry pins it;
    // choosing it again closes it although the entry's own circle has no popup.
    // (Another title: popups are told apart by caption and type across all windows.)
    TForm* plain = MakeForm("Plain", 0, 0, 700, 500);
    TBoardImage* image2 = MakeImage(plain, 0, 0, *black);
    // This menu has only &Help, so Settings is inserted before it.
    TMainMenu* menu2 = MakeMenu(plain, {"&Help"});
    image2->SetMenu(menu2);
    TBoardHighlight* c = AddHighlight(image2, "Spare0", 10, 10, 20, 20, "&Spare");
    TBoardHighlight* d = AddHighlight(image2, "Spare1", 40, 10, 20, 20, "&Spare");
    ShowAndPaint(plain);
    // Hovering opens d's popup unpinned, while the entry stays bound to c, the first twin.
    robot.MoveOver(d);
    ASSERT_NE(d->Popup(), nullptr);
    ASSERT_FALSE(d->Pinned());
    TMenuItem* entry2 = Group(menu2, "&Settings")->Items(0);
    ASSERT_EQ(entry2->OnClick.Data(), c);
    // Choosing the entry pins d's popup. Leaving for the desktop then keeps it open.
    entry2->Click();
    robot.RunUntilIdle();
    EXPECT_TRUE(d->Pinned());
    EXPECT_TRUE(entry2->Checked());
    MoveToDesktop();
    EXPECT_TRUE(d->Popup()->Visible());
    entry2->Click();
    robot.RunUntilIdle();
    EXPECT_FALSE(d->Popup()->Visible());
    EXPECT_FALSE(entry2->Checked());
}

TEST_F(MenuTest, NextAndPreviousStepThroughTheEntriesAndWrapAround)
{
    TBoard board = MakeBoard({"&File", "&Help"});
    std::vector<TBoardHighlight*> circles;
    // Four Settings circles titled "Circle i" at x = 10 + 30i give entries 0 to 3 in that order.
    for (int i = 0; i < 4; ++i)
        circles.push_back(
            AddHighlight(board.Image, "C" + std::to_string(i), 10 + 30 * i, 10, 20, 20, "Circle " + std::to_string(i)));
    ShowAndPaint(board.Form);
    TMenuItem* group = Group(board.Menu, "&Settings");
    // Checks that exactly one popup is visible and one entry checked, both at index, and that this
    // circle is pinned.
    auto openOnly = [&](int index) {
        for (int i = 0; i < 4; ++i) {
            bool open = circles[i]->Popup() && circles[i]->Popup()->Visible();
            EXPECT_EQ(open, i == index) << "circle " << i;
            EXPECT_EQ(group->Items(i)->Checked(), i == index) << "entry " << i;
        }
        EXPECT_TRUE(circles[index]->Pinned());
    };

    group->Items(3)->Click();
    robot.RunUntilIdle();
    openOnly(3);
    // Next from 3 wraps to 0, Previous from 0 wraps back to 3, then Previous goes to 2, and Done
    // closes it and unchecks every entry.
    robot.Click(Part(circles[3], "NextButton"));
    openOnly(0);
    robot.Click(Part(circles[0], "PreviousButton"));
    openOnly(3);
    robot.Click(Part(circles[3], "PreviousButton"));
    openOnly(2);
    robot.Click(Part(circles[2], "DoneButton"));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(group->Items(i)->Checked());
    EXPECT_FALSE(circles[2]->Popup()->Visible());
}

TEST_F(MenuTest, WithASingleEntryNextClosesThePopupAndOpensItAgainPinned)
{
    TBoard board = MakeBoard({"&File", "&Help"});
    TBoardHighlight* only = AddHighlight(board.Image, "Only", 10, 10, 20, 20, "&Only");
    ShowAndPaint(board.Form);
    // Hovering opens the popup unpinned. With a single entry, Next reopens the same circle pinned
    // and checks its entry.
    robot.MoveOver(only);
    ASSERT_FALSE(only->Pinned());
    robot.Click(Part(only, "NextButton"));
    EXPECT_TRUE(only->Popup()->Visible());
    EXPECT_TRUE(only->Pinned());
    EXPECT_TRUE(Group(board.Menu, "&Settings")->Items(0)->Checked());
}

}   // namespace
}   // namespace controls_test
