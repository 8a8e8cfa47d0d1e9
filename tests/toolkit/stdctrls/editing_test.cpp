// SPDX-License-Identifier: MIT
// The keys of editing act alike in an edit box and in a drop-down combo box's
// edit part: the same text, caret, selection, clipboard and change events.
#include "tests/toolkit/stdctrls/stdctrls_fixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace stdctrls_test;

namespace {

// One key press with the modifiers held during it.
struct TStroke {
    WORD Key;
    TShiftState Shift;
};

struct TEditingCase {
    const char* Name;
    const char* Start;   // the caret at its end
    std::vector<TStroke> Keys;
    const char* Typed;   // after the keys
    const char* Text;
    // Anchor is the fixed end of the selection and Caret the moving end; equal values mean nothing
    // is selected.
    int Anchor, Caret;
    // The number of change events the keys and the typing must raise between them.
    int Changes;
    // Put on the clipboard before the keys; the default ClipboardAfter expects the keys to leave
    // it alone.
    const char* ClipboardBefore = "clip";
    const char* ClipboardAfter = "clip";
};

struct TEditingOutcome {
    std::string Text;
    int Anchor, Caret;
    int Changes;
    std::string Clipboard;
};

// Runs a case on a focused control of class T, alone on a shown form.
template <class T>
TEditingOutcome RunOn(const TEditingCase& c)
{
    TFormFixture f;
    T* control = f.Place<T>("Box", 10, 10);
    // The text is set before the handler is attached, so it records no change.
    control->SetText(c.Start);
    control->OnChange = TNotifyEvent::Of<&TRecorder::Changed>(&f.Events);
    f.Show();
    // Focus is given explicitly so the keys reach the control, whichever class it is.
    control->SetFocus();
    f.Robot.Key(VK_END);
    // The clipboard is set after End so only the case's keys act on it, and the log is cleared for
    // the same reason.
    f.Robot.Display().SetClipboardText(c.ClipboardBefore);
    f.Events.Log.clear();
    for (const TStroke& stroke : c.Keys)
        f.Robot.Key(stroke.Key, stroke.Shift);
    f.Robot.Type(c.Typed);
    const TEditState& state = control->EditState();
    // The outcome is read from the control's edit state, which keeps anchor and caret apart where
    // SelStart and SelLength would not.
    return {control->Text(), state.Anchor(), state.Caret(), f.Events.Count("OnChange Box"),
            f.Robot.Display().ClipboardText()};
}

TEST(StdCtrlsEditing, EditBoxAndComboBoxAnswerTheKeysAlike)
{
    // In the Ctrl+X case, Home and Shift+Right select 'a'; the cut leaves "bc" and puts 'a' on the
    // clipboard, then End and Ctrl+V give "bca" with the caret at 3 and two changes.
    const TShiftState none{}, shift{ssShift}, ctrl{ssCtrl}, both{ssShift, ssCtrl};
    // From the end of "abc", Shift+Left gives anchor 3 and caret 2, a selection running backward
    // over 'c'. Fields left out take their defaults, so those cases expect the clipboard
    // untouched.
    const TEditingCase cases[] = {
        {"Ctrl+Insert copies", "abc", {{VK_LEFT, shift}, {VK_INSERT, ctrl}}, "", "abc", 3, 2, 0, "clip", "c"},
        {"Shift+Insert pastes", "abc", {{VK_INSERT, shift}}, "", "abcxy", 5, 5, 1, "xy", "xy"},
        {"Shift+Delete cuts", "abc", {{VK_LEFT, shift}, {VK_DELETE, shift}}, "", "ab", 2, 2, 1, "clip", "c"},
        {"Ctrl+Shift+Insert neither copies nor pastes",
         "abc",
         {{VK_LEFT, shift}, {VK_INSERT, both}},
         "",
         "abc",
         3,
         2,
         0},
        {"Ctrl+Shift+Delete deletes and leaves the clipboard",
         "abc",
         {{VK_LEFT, shift}, {VK_DELETE, both}},
         "",
         "ab",
         2,
         2,
         1},
        {"Delete deletes the next character", "abc", {{VK_HOME, none}, {VK_DELETE, none}}, "", "bc", 0, 0, 1},
        {"Ctrl+Delete deletes the next character", "abc", {{VK_HOME, none}, {VK_DELETE, ctrl}}, "", "bc", 0, 0, 1},
        {"Insert alone does nothing", "abc", {{VK_INSERT, none}}, "", "abc", 3, 3, 0},
        {"Shift+Delete with nothing selected", "abc", {{VK_HOME, none}, {VK_DELETE, shift}}, "", "abc", 0, 0, 0},
        {"Delete at the end", "abc", {{VK_DELETE, none}}, "", "abc", 3, 3, 0},
        {"Ctrl+X cuts and Ctrl+V pastes",
         "abc",
         {{VK_HOME, none}, {VK_RIGHT, shift}, {'X', ctrl}, {VK_END, none}, {'V', ctrl}},
         "",
         "bca",
         3,
         3,
         2,
         "clip",
         "a"},
        {"Ctrl+C copies", "abc", {{VK_HOME, shift}, {'C', ctrl}}, "", "abc", 3, 0, 0, "clip", "abc"},
        {"pasting an empty clipboard keeps the selection",
         "abc",
         {{VK_LEFT, shift}, {'V', ctrl}},
         "",
         "abc",
         3,
         2,
         0,
         "",
         ""},
        {"pasting takes the first line", "abc", {{'V', ctrl}}, "", "abcx", 4, 4, 1, "x\r\ny", "x\r\ny"},
        {"Ctrl+A selects all and typing replaces it", "abc", {{'A', ctrl}}, "z", "z", 1, 1, 1},
        {"Backspace deletes the character before the caret",
         "abc",
         {{VK_LEFT, none}, {VK_BACK, none}},
         "",
         "ac",
         1,
         1,
         1},
        {"Backspace at the start", "abc", {{VK_HOME, none}, {VK_BACK, none}}, "", "abc", 0, 0, 0},
        {"Backspace deletes a selection",
         "abc",
         {{VK_LEFT, shift}, {VK_LEFT, shift}, {VK_BACK, none}},
         "",
         "a",
         1,
         1,
         1},
        {"Left and Right collapse a selection to its ends",
         "abc",
         {{VK_LEFT, shift}, {VK_LEFT, shift}, {VK_RIGHT, none}},
         "",
         "abc",
         3,
         3,
         0},
        {"Shift+Home selects back to the start", "abc", {{VK_HOME, shift}}, "", "abc", 3, 0, 0},
        {"Ctrl+Left goes back a word", "one two three", {{VK_LEFT, ctrl}}, "", "one two three", 8, 8, 0},
        {"Ctrl+Shift+Left selects a word more",
         "one two three",
         {{VK_LEFT, ctrl}, {VK_LEFT, both}},
         "",
         "one two three",
         8,
         4,
         0},
        {"Ctrl+Right goes to the next word",
         "one two three",
         {{VK_HOME, none}, {VK_RIGHT, ctrl}},
         "",
         "one two three",
         4,
         4,
         0},
        {"typing over a selection", "hello world", {{VK_LEFT, both}}, "there", "hello there", 11, 11, 5},
    };
    for (const TEditingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both controls run the same case on separate forms, and each outcome is checked against
        // the same expectations.
        const std::pair<const char*, TEditingOutcome> runs[] = {{"edit box", RunOn<TEdit>(c)},
                                                                {"combo box", RunOn<TComboBox>(c)}};
        for (const auto& [control, got] : runs) {
            SCOPED_TRACE(control);
            EXPECT_EQ(got.Text, c.Text);
            EXPECT_EQ(got.Anchor, c.Anchor);
            EXPECT_EQ(got.Caret, c.Caret);
            EXPECT_EQ(got.Changes, c.Changes);
            EXPECT_EQ(got.Clipboard, c.ClipboardAfter);
        }
    }
}

// Double-clicks the left edge of character `at` of `text` in a focused control
// of class T whose text starts `textLeft` pixels into it; the selection
// that follows as {start, length}.
template <class T>
std::pair<int, int> DoubleClickOn(const std::string& text, int at, int textLeft)
{
    TFormFixture f;
    T* control = f.Place<T>("Box", 10, 10);
    control->SetText(text);
    f.Show();
    control->SetFocus();
    const TFont* font = control->Font();
    // The width of the first `at` characters, added to where the text starts, is the left edge of
    // character `at`.
    int x = textLeft + MeasureText(font, text.substr(0, static_cast<size_t>(at)), DT_NOPREFIX).cx;
    f.Robot.MoveTo(f.Robot.ScreenPointOf(control, x, control->Height() / 2));
    // Two clicks at the same spot with no clock advance make a double-click.
    f.Robot.Click();
    f.Robot.Click();
    return {control->SelStart(), control->SelLength()};
}

TEST(StdCtrlsEditing, ADoubleClickSelectsTheSameRunInBoth)
{
    // A word, a run of punctuation or a run of blanks.
    const std::string text = "one,two  three";
    const struct {
        int At;
        std::pair<int, int> Selected;
    } cases[] = {{5, {4, 3}}, {3, {3, 1}}, {8, {7, 2}}, {0, {0, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.At);
        // Text starts 3 pixels in for the edit box and 4 for the combo box's edit part.
        EXPECT_EQ(DoubleClickOn<TEdit>(text, c.At, 3), c.Selected) << "edit box";
        EXPECT_EQ(DoubleClickOn<TComboBox>(text, c.At, 4), c.Selected) << "combo box";
    }
}

}   // namespace
