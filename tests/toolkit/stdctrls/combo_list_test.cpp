// SPDX-License-Identifier: MIT
// The combo box's drop-down list: opening it, choosing in it with the mouse,
// closing it without a choice, and scrolling a long list.
#include "tests/toolkit/stdctrls/combo_fixture.h"

namespace {

using ComboList = ComboFixture;

TEST_F(ComboList, TheButtonOpensTheListBelowTheComboWithTheCurrentItemHighlighted)
{
    // Item 1 is chosen before opening so the test can see that the list starts with that item
    // highlighted.
    combo->SetItemIndex(1);
    ClickButton();
    ASSERT_TRUE(combo->DroppedDown());
    TCustomForm* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsPopupWindow());
    EXPECT_EQ(list->Owner(), combo);
    EXPECT_TRUE(list->Visible());
    // Client point (0, Height) is the combo's bottom-left corner, and in screen coordinates it is
    // where the list's top-left corner must sit.
    POINT comboBottomLeft = combo->ClientToScreen(POINT{0, combo->Height()});
    EXPECT_EQ(list->Left(), comboBottomLeft.x);
    EXPECT_EQ(list->Top(), comboBottomLeft.y);
    EXPECT_EQ(list->Width(), combo->Width());
    // Rows are 13 pixels high and the fixture's combo holds four items, so 4 * 13 + 2 = 54 pixels.
    EXPECT_EQ(list->Height(), 4 * 13 + 2);   // four rows and a frame
    // The list is a popup: the combo's form stays active and the combo keeps the focus.
    EXPECT_EQ(Screen->ActiveForm(), form);
    EXPECT_TRUE(combo->Focused());
    EXPECT_EQ(events.Log, (std::vector<std::string>{"dropdown"}));

    // The current item is highlighted: Enter chooses it, changing nothing.
    robot.Key(VK_RETURN);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(events.Count("change"), 0);
}

TEST_F(ComboList, ClickingAnItemChoosesItAndClosesTheList)
{
    ClickButton();
    robot.MoveTo(RowPoint(2));
    robot.Click();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(List());
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), "Gamma");
    // The events come in this order: the list opens, then the click and the change for the chosen
    // item, and the close-up last, after the choice is stored.
    EXPECT_EQ(events.Log, (std::vector<std::string>{"dropdown", "click", "change Gamma", "closeup"}));

    // Choosing the item that is already chosen changes nothing.
    ClickButton();
    robot.MoveTo(RowPoint(2));
    robot.Click();
    EXPECT_EQ(events.Count("change"), 1);
}

TEST_F(ComboList, PressingOnTheButtonAndReleasingOnAnItemChoosesIt)
{
    robot.MoveTo(ButtonPoint());
    robot.Press();
    ASSERT_TRUE(combo->DroppedDown());
    robot.MoveTo(RowPoint(0));
    // Passing over row 0 on the way only hot-tracks, and the single change below proves that only
    // the row under the release is chosen.
    robot.MoveTo(RowPoint(3));
    robot.Release();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), "Delta");
    EXPECT_EQ(events.Count("change"), 1);
}

TEST_F(ComboList, TheListClosesWithoutAChoice)
{
    struct TCloseCase {
        const char* How;
        void (*Close)(ComboFixture&);
    };
    const TCloseCase cases[] = {
        {"Escape", [](ComboFixture& f) { f.robot.Key(VK_ESCAPE); }},
        {"a click elsewhere on the form", [](ComboFixture& f) { f.robot.Click(f.elsewhere); }},
        {"a click on the button again", [](ComboFixture& f) { f.ClickButton(); }},
        {"F4", [](ComboFixture& f) { f.robot.Key(VK_F4); }},
        {"Alt+Up", [](ComboFixture& f) { f.robot.Key(VK_UP, TShiftState{ssAlt}); }},
    };
    combo->SetItemIndex(0);
    for (const TCloseCase& c : cases) {
        SCOPED_TRACE(c.How);
        // Focus is set again each round so every case starts from the same focused, closed combo,
        // whatever the previous case's closing did.
        combo->SetFocus();
        ClickButton();
        ASSERT_TRUE(combo->DroppedDown());
        robot.MoveTo(RowPoint(3));   // hot-tracking highlights another item, but chooses nothing
        // The log is cleared after the opening and the hover, so it holds only what closing
        // raised: a close-up and no click or change.
        events.Log.clear();
        c.Close(*this);
        // Lets any closing that is posted rather than done at once finish before the checks.
        robot.RunUntilIdle();
        EXPECT_FALSE(combo->DroppedDown());
        EXPECT_FALSE(Application->DropDown());
        EXPECT_EQ(combo->ItemIndex(), 0);
        EXPECT_EQ(events.Log, (std::vector<std::string>{"closeup"}));
    }
}

TEST_F(ComboList, KeysOpenTheListAndMoveItsSelection)
{
    combo->SetFocus();
    robot.Key(VK_DOWN, TShiftState{ssAlt});
    ASSERT_TRUE(combo->DroppedDown());
    // No item was chosen before, so the first Down chooses item 0 and the second chooses item 1,
    // each raising a change while the list stays open.
    robot.Key(VK_DOWN);
    robot.Key(VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_TRUE(combo->DroppedDown());
    robot.Key(VK_RETURN);   // taken by the list, not by the form
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), "Beta");
    EXPECT_EQ(events.Count("change"), 2);
    robot.Key(VK_F4);
    EXPECT_TRUE(combo->DroppedDown());
}

TEST_F(ComboList, ALongListShowsDropDownCountRowsAndScrolls)
{
    std::vector<std::string> many;
    for (int i = 0; i < 20; ++i)
        many.push_back("Item " + std::to_string(i));
    combo->Items()->SetStrings(many);
    // DropDownCount caps the list at five rows, so it is 5 * 13 + 2 = 67 pixels high and must
    // scroll to reach all 20 items.
    combo->SetDropDownCount(5);
    combo->SetItemIndex(12);
    ClickButton();
    TCustomForm* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Height(), 5 * 13 + 2);
    // The chosen item is scrolled into view: the row under the mouse is item 12 or near it.
    robot.MoveTo(RowPoint(4));
    robot.Click();
    int chosen = combo->ItemIndex();
    EXPECT_GE(chosen, 12);
    // Item 12 must be among the five shown rows: if it is the top row, row 4 shows item 16, and if
    // it is the bottom row, row 4 shows item 12, hence 12 to 16.
    EXPECT_LE(chosen, 16);

    // The scroll bar's down arrow scrolls by one row; the top row then is one further.
    combo->SetItemIndex(0);
    ClickButton();
    list = List();
    // A point 9 pixels from the right and 8 from the bottom of the list lies on the scroll bar's
    // down arrow, and the list stays open after the click.
    robot.MoveTo(list->ClientToScreen(POINT{list->Width() - 9, list->Height() - 8}));
    robot.Click();
    ASSERT_TRUE(combo->DroppedDown());
    robot.MoveTo(RowPoint(0));
    robot.Click();
    EXPECT_EQ(combo->Text(), "Item 1");

    // The wheel scrolls three rows a notch.
    combo->SetItemIndex(0);
    ClickButton();
    list = List();
    robot.MoveTo(RowPoint(1));
    // A negative wheel step scrolls toward later items: with Item 0 at the top, one notch brings
    // Item 3 to row 0.
    robot.Wheel(-1);
    robot.MoveTo(RowPoint(0));
    robot.Click();
    EXPECT_EQ(combo->Text(), "Item 3");
}

TEST_F(ComboList, AChooseOnlyComboOpensFromAnywhereOnItsField)
{
    // In this style the whole field, not just the button, toggles the list: the first click opens
    // it and the second closes it.
    combo->SetStyle(csDropDownList);
    robot.MoveTo(FieldPoint());
    robot.Click();
    EXPECT_TRUE(combo->DroppedDown());
    robot.MoveTo(FieldPoint());
    robot.Click();
    EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboList, HidingTheFormClosesTheList)
{
    ClickButton();
    ASSERT_TRUE(combo->DroppedDown());
    form->Hide();
    robot.RunUntilIdle();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(Application->DropDown());
}

TEST_F(ComboList, AnotherWindowTakingTheActivationClosesTheList)
{
    ClickButton();
    ASSERT_TRUE(combo->DroppedDown());
    auto* other = new TForm(Application);
    other->Show();
    robot.RunUntilIdle();
    // Showing a second form makes it the active one, and this is asserted so that a failure to
    // activate is not mistaken for the list staying open.
    ASSERT_EQ(Screen->ActiveForm(), other);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(Application->DropDown());
}

TEST_F(ComboList, OnAModalFormTheListTakesInputAsTheFormDoes)
{
    form->Hide();
    // ShowModal runs its own loop, so the clicks are made from this hook inside it; the modal
    // result is set whether or not the list opened, so the loop ends either way.
    Application->ModalIdleHook = [&](TCustomForm* modal) {
        ClickButton();
        if (combo->DroppedDown()) {
            robot.MoveTo(RowPoint(2));
            robot.Click();
        }
        modal->SetModalResult(mrOk);
    };
    form->ShowModal();
    Application->ModalIdleHook = nullptr;
    EXPECT_EQ(combo->Text(), "Gamma");
}

TEST_F(ComboList, TheFormADropDownBelongsToIsTheFormOfItsOwner)
{
    auto* inner = new TPanel(form);
    inner->SetParent(form);
    auto* nested = new TComboBox(form);
    nested->SetParent(inner);
    // Each case gives an owner for a popup form and the form it should belong to: found through
    // the panel for a nested control, the form itself when it is the owner, and none when the
    // owner is on no form or is the application.
    struct Case {
        const char* What;
        TComponent* Owner;
        TCustomForm* Expected;
    } cases[] = {
        {"a control on the form", combo, form},    {"a control inside a panel", nested, form},
        {"the form itself", form, form},           {"a control on no form", new TComboBox(Application), nullptr},
        {"the application", Application, nullptr},
    };
    for (const Case& c : cases) {
        auto* popup = new TForm(c.Owner);
        EXPECT_EQ(OwnerFormOf(popup), c.Expected) << c.What;
        popup->Free();
    }
    EXPECT_EQ(OwnerFormOf(nullptr), nullptr);
}

}   // namespace
