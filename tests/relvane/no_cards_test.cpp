// SPDX-License-Identifier: MIT
// A panel with no card to list says why, once, in a message box, when the
// driver library knows why: a user who starts it from the desktop's menu
// sees no standard error.
#include "tests/relvane/relvane_fixture.h"

#include "toolkit/dialogs/Dialogs.h"

namespace relvane_test {
namespace {

struct TShownBox {
    std::string Text;
    std::string Caption;
    UINT Type = 0;
};

class RelvaneNoCards : public PanelFixture {
protected:
    void SetUp() override
    {
        SetMessageBoxHandler([this](HWND, const std::string& text, const std::string& caption, UINT type) {
            Boxes.push_back({text, caption, type});
            return IDOK;
        });
    }
    void TearDown() override { InstallMessageDialog(); }

    // Opens the window and lets it run a while, as a user would look at it.
    void OpenAndWait()
    {
        Open();
        robot.AdvanceClock(1000);
    }

    std::vector<TShownBox> Boxes;
};

TEST_F(RelvaneNoCards, TheLibrarysReasonIsShownOnce)
{
    // UTF-8 from the library; the box shows the panel's code page.
    driver.Problem = "card state file '/home/J\xC3\xBCrgen/.local/state/brevant/cards': corrupt (checksum mismatch); "
                     "brevant-sim reset makes a new one";
    OpenAndWait();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Caption, "Isolated Relvane");
    EXPECT_EQ(Boxes[0].Text, "The card driver library lists no card:\n\ncard state file "
                             "'/home/J\xFCrgen/.local/state/brevant/cards': corrupt (checksum mismatch); "
                             "brevant-sim reset makes a new one");
    EXPECT_EQ(Boxes[0].Type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_TRUE(Items().empty());
    EXPECT_FALSE(form->GoButton->Enabled());
}

// Cards that do not answer list nothing either; their reasons are shown.
TEST_F(RelvaneNoCards, EveryCardSilentWithReasons)
{
    driver.Cards = {SilentCard(), SilentCard()};
    driver.Problem = "card 0 'A' does not answer: /dev/port: Permission denied\n"
                     "card 1 'B' does not answer: /dev/port: Permission denied";
    OpenAndWait();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "The card driver library lists no card:\n\n" + driver.Problem);
}

// A very long reason is cut at a whole line.
TEST_F(RelvaneNoCards, ALongReasonIsCutAtALine)
{
    const std::string line = std::string(99, 'x') + "\n";
    for (int n = 0; n < 100; ++n)
        driver.Problem += line;
    OpenAndWait();
    ASSERT_EQ(Boxes.size(), 1u);
    // The 40 whole lines that fit in the 4096 bytes asked for.
    std::string fitting;
    for (int n = 0; n < 40; ++n)
        fitting += line;
    fitting.pop_back();
    EXPECT_EQ(Boxes[0].Text, "The card driver library lists no card:\n\n" + fitting + "\n...");
}

TEST_F(RelvaneNoCards, NoBoxWithoutAReasonOrWithACardListed)
{
    OpenAndWait();
    EXPECT_TRUE(Boxes.empty()) << "no reason";
    form->Free();

    driver.Cards = {Card("IO", 1), SilentCard()};
    driver.Problem = "card 1 'B' does not answer: /dev/port: Permission denied";
    driver.TakeCalls();
    OpenAndWait();
    EXPECT_TRUE(Boxes.empty()) << "a card listed";
    EXPECT_EQ(driver.TakeCalls(), (Calls{"GetNumCards()", "QueryCardInfo(0)", "QueryCardInfo(1)"}));
}

}   // namespace
}   // namespace relvane_test
