// SPDX-License-Identifier: MIT
#include "toolkit/stdctrls/EditState.h"

#include <algorithm>
#include <cctype>

namespace {

// Classes that decide how far a double click selects; word moves with the keyboard only tell
// blanks and breaks from everything else.
enum TCharClass { ccBlank, ccBreak, ccWord, ccPunctuation };

TCharClass ClassOf(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '\t')
        return ccBlank;
    if (c == '\r' || c == '\n')
        return ccBreak;
    // isalnum needs a value that fits in an unsigned char, so it is given u; every byte of 0x80
    // and up counts as part of a word.
    if (std::isalnum(u) || c == '_' || u >= 0x80)
        return ccWord;
    return ccPunctuation;
}

bool IsBlankOrBreak(char c)
{
    // For word moves, punctuation counts as part of a word, and only blanks and breaks separate
    // words.
    TCharClass k = ClassOf(c);
    return k == ccBlank || k == ccBreak;
}

// Lone CR or LF become CR LF, as a memo keeps its lines.
std::string NormalizeBreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            // A CR LF pair is copied once, not doubled: "a\rb\nc\r\n" becomes "a\r\nb\r\nc\r\n".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Letter case in code page 1252: ASCII, and the accented letters of
// 0xC0..0xDE / 0xE0..0xFE (less the multiplication and division signs).
char ToUpper(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
        return static_cast<char>(u - 0x20);
    return c;
}

char ToLower(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<char>(u + 0x20);
    return c;
}

}   // namespace

std::string TEditState::SelText() const
{
    return Text().substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelLength()));
}

void TEditState::ApplyCharCase(std::string& text) const
{
    // Converts in place; with ecNormal the text is left as it is.
    if (FCharCase == ecUpperCase)
        std::transform(text.begin(), text.end(), text.begin(), ToUpper);
    else if (FCharCase == ecLowerCase)
        std::transform(text.begin(), text.end(), text.begin(), ToLower);
}

// ---- selection and replacement ----

bool TEditState::Place(int anchor, int caret)
{
    // Returns whether anything moved, so Select tells the host only when the selection changed.
    const std::string& text = Text();
    int length = static_cast<int>(text.size());
    // Never between the CR and the LF of a line break: a selection grows over the whole break.
    auto place = [&](int pos, bool forward) {
        pos = std::clamp(pos, 0, length);
        if (pos > 0 && pos < length && text[pos - 1] == '\r' && text[pos] == '\n')
            pos += forward ? 1 : -1;
        return pos;
    };
    // In "a\r\nb", Place(2, 4) moves the anchor back to 1 and the selection covers the break.
    // Place(2, 2) moves both ends back to 1, before the CR.
    bool forward = caret > anchor, backward = caret < anchor;
    anchor = place(anchor, backward);
    caret = place(caret, forward);
    if (anchor == FAnchor && caret == FCaret)
        return false;
    FAnchor = anchor;
    FCaret = caret;
    return true;
}

void TEditState::Select(int anchor, int caret)
{
    // A selection change alone is reported with textChanged false, so the host scrolls and
    // repaints without raising a change event.
    if (Place(anchor, caret))
        FHost.EditUpdated(false);
}

bool TEditState::Replace(const std::string& text, bool byUser)
{
    std::string insert = text;
    ApplyCharCase(insert);
    const std::string& old = Text();
    // The part being replaced always runs from SelStart for SelLength bytes; when nothing is
    // selected it is an empty span at the caret.
    size_t start = static_cast<size_t>(SelStart()), end = start + static_cast<size_t>(SelLength());
    if (byUser && FMaxLength > 0) {
        // The limit applies only to typing and pasting. With a limit of 10, an 8-character text
        // and 2 characters selected, room is 4, so "abcdef" is cut to "abcd"; if the text is
        // already longer than the limit, nothing is inserted.
        int room = FMaxLength - static_cast<int>(old.size() - (end - start));
        if (room < static_cast<int>(insert.size())) {
            insert.resize(static_cast<size_t>(std::max(0, room)));
            // Never half a line break.
            if (!insert.empty() && insert.back() == '\r')
                insert.pop_back();
        }
    }
    std::string updated = old.substr(0, start) + insert + old.substr(end);
    bool changed = updated != old;
    if (changed)
        FHost.StoreEditText(updated);
    // The caret ends up after the inserted text with nothing selected, even when the text did not
    // change.
    FAnchor = FCaret = static_cast<int>(start + insert.size());
    return changed;
}

// Replace only stores the text; the host's notice, with whether the text changed, is sent here.
void TEditState::ReplaceSelection(const std::string& text, bool byUser) { FHost.EditUpdated(Replace(text, byUser)); }

void TEditState::ClearSelection()
{
    // Does nothing when read-only or when nothing is selected.
    if (!FReadOnly && SelLength() > 0)
        ReplaceSelection("", false);
}

void TEditState::CopyToClipboard() const
{
    if (SelLength() > 0)
        SetClipboardText(SelText());
}

void TEditState::CutToClipboard()
{
    if (FReadOnly || SelLength() == 0)
        return;
    // Copies before clearing, because clearing removes the text that would be copied.
    CopyToClipboard();
    ClearSelection();
}

void TEditState::PasteFromClipboard()
{
    if (FReadOnly)
        return;
    std::string text = GetClipboardText();
    // A memo's pasted breaks become CR LF; a one-line box keeps only the text before the first
    // break, or all of it when there is no break.
    if (FMultiLine)
        text = NormalizeBreaks(text);
    else
        text = text.substr(0, text.find_first_of("\r\n"));
    // Pasting nothing leaves a selection alone.
    if (!text.empty())
        ReplaceSelection(text, true);
}

// ---- caret places ----

int TEditState::PrevCharPos(int pos) const
{
    const std::string& text = Text();
    if (pos <= 0)
        return 0;
    // Steps back over a CR LF pair as one character.
    if (pos >= 2 && text[pos - 2] == '\r' && text[pos - 1] == '\n')
        return pos - 2;
    return pos - 1;
}

int TEditState::NextCharPos(int pos) const
{
    const std::string& text = Text();
    int length = static_cast<int>(text.size());
    if (pos >= length)
        return length;
    // Steps forward over a CR LF pair as one character.
    if (text[pos] == '\r' && pos + 1 < length && text[pos + 1] == '\n')
        return pos + 2;
    return pos + 1;
}

int TEditState::WordLeft(int pos) const
{
    const std::string& text = Text();
    // Skips the blanks and breaks before pos, then the non-blank run before those: from the end of
    // "foo  bar" it goes to the start of "bar".
    while (pos > 0 && IsBlankOrBreak(text[pos - 1]))
        --pos;
    while (pos > 0 && !IsBlankOrBreak(text[pos - 1]))
        --pos;
    return pos;
}

int TEditState::WordRight(int pos) const
{
    const std::string& text = Text();
    int length = static_cast<int>(text.size());
    // Goes to the end of the current run, then past the blanks that follow it, which lands at the
    // start of the next word.
    while (pos < length && !IsBlankOrBreak(text[pos]))
        ++pos;
    while (pos < length && IsBlankOrBreak(text[pos]))
        ++pos;
    return pos;
}

// ---- keyboard ----

void TEditState::DeleteBackward()
{
    if (SelLength() == 0) {
        if (FCaret == 0)
            return;
        // With nothing selected, the character before the caret is selected first, so a CR LF pair
        // is deleted as a whole.
        Place(FCaret, PrevCharPos(FCaret));
    }
    ReplaceSelection("", false);
}

void TEditState::DeleteForward()
{
    if (SelLength() == 0) {
        if (FCaret >= static_cast<int>(Text().size()))
            return;
        Place(FCaret, NextCharPos(FCaret));
    }
    ReplaceSelection("", false);
}

// The clipboard keys act with their own modifier alone: Ctrl+Insert copies,
// Shift+Insert pastes, Shift+Delete cuts. Delete with Ctrl, or with Ctrl and
// Shift, deletes as Delete does; Insert with both copies and pastes nothing.
bool TEditState::KeyDown(WORD key, TShiftState shift)
{
    // Returns true for a key it has handled, and TCustomEdit then clears that key.
    bool extend = shift.Contains(ssShift), ctrl = shift.Contains(ssCtrl);
    int selStart = SelStart(), selEnd = selStart + SelLength();
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        // With a selection and no modifier, the arrow key collapses the selection to its left end
        // and moves no further.
        if (selEnd > selStart && !extend && !ctrl)
            MoveCaret(selStart, false);
        else
            MoveCaret(ctrl ? WordLeft(FCaret) : PrevCharPos(FCaret), extend);
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        if (selEnd > selStart && !extend && !ctrl)
            MoveCaret(selEnd, false);
        else
            MoveCaret(ctrl ? WordRight(FCaret) : NextCharPos(FCaret), extend);
        return true;
    // Home and End go to the line ends that the host works out; with Ctrl they go to the start or
    // end of the whole text.
    case VK_HOME: MoveCaret(ctrl ? 0 : FHost.EditLineStart(FCaret), extend); return true;
    case VK_END: MoveCaret(ctrl ? static_cast<int>(Text().size()) : FHost.EditLineEnd(FCaret), extend); return true;
    case VK_DELETE:
        if (extend && !ctrl)
            CutToClipboard();
        else if (!FReadOnly)
            DeleteForward();
        // Delete is reported as handled even when a read-only box changes nothing.
        return true;
    case VK_INSERT:
        if (ctrl && !extend)
            CopyToClipboard();
        else if (extend && !ctrl)
            PasteFromClipboard();
        else
            return false;
        return true;
    case 'A':
    case 'C':
    case 'X':
    case 'V':
        // Without Ctrl these letters are left alone, so KeyPress can type them.
        if (!ctrl)
            return false;
        if (key == 'A')
            SelectAll();
        else if (key == 'C')
            CopyToClipboard();
        else if (key == 'X')
            CutToClipboard();
        else
            PasteFromClipboard();
        return true;
    default: return false;
    }
}

bool TEditState::KeyPress(char key)
{
    // Backspace is taken even when read-only, so it never reaches other handlers.
    if (key == '\b') {
        if (!FReadOnly)
            DeleteBackward();
        return true;
    }
    if (key == '\r') {
        // In a one-line box Enter is left unhandled; in a memo it inserts CR LF, which counts
        // toward the length limit.
        if (!FMultiLine)
            return false;
        if (!FReadOnly)
            ReplaceSelection("\r\n", true);
        return true;
    }
    // Other control characters (Tab, Escape, Ctrl+letter) type nothing.
    if (static_cast<unsigned char>(key) < 0x20 || key == 0x7F || FReadOnly)
        return false;
    // Typed characters are subject to the case setting and the length limit.
    ReplaceSelection(std::string(1, key), true);
    return true;
}

// ---- mouse ----

void TEditState::PressAt(int pos, bool extend)
{
    FDragging = true;
    // A Shift press keeps the old anchor and extends the selection; a plain press puts both ends
    // at pos.
    Select(extend ? FAnchor : pos, pos);
}

void TEditState::DragTo(int pos)
{
    // Only a press started by PressAt drags; SelectWordAt stops dragging, so the moves after a
    // double click do not undo the word selection.
    if (FDragging)
        Select(FAnchor, pos);
}

void TEditState::SelectWordAt(int pos)
{
    FDragging = false;
    const std::string& text = Text();
    int length = static_cast<int>(text.size());
    int at = std::clamp(pos, 0, length);
    // Past the end of a line the word before it is meant.
    if (at > 0 && (at == length || ClassOf(text[at]) == ccBreak) && ClassOf(text[at - 1]) != ccBreak)
        --at;
    // On an empty line or at the end of the text there is no word to select, so only the caret is
    // placed.
    if (at >= length || ClassOf(text[at]) == ccBreak) {
        Select(at, at);
        return;
    }
    TCharClass kind = ClassOf(text[at]);
    int start = at, end = at + 1;
    while (start > 0 && ClassOf(text[start - 1]) == kind)
        --start;
    while (end < length && ClassOf(text[end]) == kind)
        ++end;
    Select(start, end);
}
