// The editing core shared by edit boxes and memos: the text, the caret and
// the selection, typing, deleting, the clipboard, and selecting with the
// keyboard and the mouse. The subclasses lay the text out and paint it.
//
// Setting the text from code puts the caret at the start with nothing
// selected, as the platform's edit control does.
#include "toolkit/stdctrls/StdCtrls.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

enum TCharClass { ccBlank, ccBreak, ccWord, ccPunctuation };

TCharClass ClassOf(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '\t')
        return ccBlank;
    if (c == '\r' || c == '\n')
        return ccBreak;
    if (std::isalnum(u) || c == '_' || u >= 0x80)
        return ccWord;
    return ccPunctuation;
}

bool IsBlankOrBreak(char c)
{
    TCharClass k = ClassOf(c);
    return k == ccBlank || k == ccBreak;
}

// Lone CR or LF become CR LF, as the memo keeps its lines.
std::string NormalizeBreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner)
{
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    SetColor(clWindow);
    SetTabStop(true);
}

// ---- text and selection ----

void TCustomEdit::SetText(const std::string& value)
{
    std::string text = value;
    ConvertCase(text);
    if (text == Text())
        return;
    TWinControl::SetText(text);
    FScrollX = 0;
    FAnchor = FCaret = FSelStart = FSelLength = 0;
    ScrollCaretIntoView();
    Invalidate();
    Change();
}

void TCustomEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomEdit::SetSelection(int anchor, int caret)
{
    const std::string& text = Text();
    int length = static_cast<int>(text.size());
    // Never between the CR and the LF of a line break: a selection grows over the whole break.
    auto place = [&](int pos, bool forward) {
        pos = std::clamp(pos, 0, length);
        if (pos > 0 && pos < length && text[pos - 1] == '\r' && text[pos] == '\n')
            pos += forward ? 1 : -1;
        return pos;
    };
    bool forward = caret > anchor, backward = caret < anchor;
    anchor = place(anchor, backward);
    caret = place(caret, forward);
    if (anchor == FAnchor && caret == FCaret)
        return;
    FAnchor = anchor;
    FCaret = caret;
    FSelStart = std::min(anchor, caret);
    FSelLength = std::abs(caret - anchor);
    ScrollCaretIntoView();
    Invalidate();
}

void TCustomEdit::SetSelStart(int value)
{
    SetSelection(value, value);
}

void TCustomEdit::SetSelLength(int value)
{
    SetSelection(FSelStart, FSelStart + std::max(0, value));
}

std::string TCustomEdit::SelText() const
{
    return Text().substr(static_cast<size_t>(FSelStart), static_cast<size_t>(FSelLength));
}

void TCustomEdit::SetSelText(const std::string& value)
{
    ReplaceSelection(value, false);
}

void TCustomEdit::SelectAll()
{
    SetSelection(0, static_cast<int>(Text().size()));
}

void TCustomEdit::ReplaceSelection(const std::string& text, bool byUser)
{
    std::string insert = text;
    ConvertCase(insert);
    const std::string& old = Text();
    size_t start = static_cast<size_t>(FSelStart), end = start + static_cast<size_t>(FSelLength);
    if (byUser && FMaxLength > 0) {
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
        TWinControl::SetText(updated);
    FAnchor = FCaret = FSelStart = static_cast<int>(start + insert.size());
    FSelLength = 0;
    ScrollCaretIntoView();
    Invalidate();
    if (changed)
        Change();
}

void TCustomEdit::ClearSelection()
{
    if (!FReadOnly && FSelLength > 0)
        ReplaceSelection("", false);
}

void TCustomEdit::CopyToClipboard()
{
    if (FSelLength > 0)
        SetClipboardText(SelText());
}

void TCustomEdit::CutToClipboard()
{
    if (FReadOnly || FSelLength == 0)
        return;
    CopyToClipboard();
    ClearSelection();
}

void TCustomEdit::PasteFromClipboard()
{
    if (FReadOnly)
        return;
    std::string text = GetClipboardText();
    if (IsMultiLine())
        text = NormalizeBreaks(text);
    else
        text = text.substr(0, text.find_first_of("\r\n"));
    if (!text.empty())
        ReplaceSelection(text, true);
}

void TCustomEdit::SetReadOnly(bool value)
{
    FReadOnly = value;
}

void TCustomEdit::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    ScrollCaretIntoView();
    Invalidate();
}

// ---- caret places ----

int TCustomEdit::PrevCharPos(int pos) const
{
    const std::string& text = Text();
    if (pos <= 0)
        return 0;
    if (pos >= 2 && text[pos - 2] == '\r' && text[pos - 1] == '\n')
        return pos - 2;
    return pos - 1;
}

int TCustomEdit::NextCharPos(int pos) const
{
    const std::string& text = Text();
    int length = static_cast<int>(text.size());
    if (pos >= length)
        return length;
    if (text[pos] == '\r' && pos + 1 < length && text[pos + 1] == '\n')
        return pos + 2;
    return pos + 1;
}

int TCustomEdit::WordLeft(int pos) const
{
    const std::string& text = Text();
    while (pos > 0 && IsBlankOrBreak(text[pos - 1]))
        --pos;
    while (pos > 0 && !IsBlankOrBreak(text[pos - 1]))
        --pos;
    return pos;
}

int TCustomEdit::WordRight(int pos) const
{
    const std::string& text = Text();
    int length = static_cast<int>(text.size());
    while (pos < length && !IsBlankOrBreak(text[pos]))
        ++pos;
    while (pos < length && IsBlankOrBreak(text[pos]))
        ++pos;
    return pos;
}

int TCustomEdit::LineStartOf(int) const
{
    return 0;
}

int TCustomEdit::LineEndOf(int) const
{
    return static_cast<int>(Text().size());
}

int TCustomEdit::CharIndexAt(int, int)
{
    return 0;
}

void TCustomEdit::MoveCaret(int pos, bool extend)
{
    SetSelection(extend ? FAnchor : pos, pos);
}

void TCustomEdit::SelectWordAt(int pos)
{
    const std::string& text = Text();
    int length = static_cast<int>(text.size());
    int at = std::clamp(pos, 0, length);
    // Past the end of a line the word before it is meant.
    if (at > 0 && (at == length || ClassOf(text[at]) == ccBreak) && ClassOf(text[at - 1]) != ccBreak)
        --at;
    if (at >= length || ClassOf(text[at]) == ccBreak) {
        SetSelection(at, at);
        return;
    }
    TCharClass kind = ClassOf(text[at]);
    int start = at, end = at + 1;
    while (start > 0 && ClassOf(text[start - 1]) == kind)
        --start;
    while (end < length && ClassOf(text[end]) == kind)
        ++end;
    SetSelection(start, end);
}

// ---- keyboard ----

void TCustomEdit::DoEnter()
{
    if (FAutoSelect && !IsMultiLine())
        SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::DeleteBackward()
{
    if (FSelLength == 0) {
        if (FCaret == 0)
            return;
        SetSelection(FCaret, PrevCharPos(FCaret));
    }
    ReplaceSelection("", false);
}

void TCustomEdit::DeleteForward()
{
    if (FSelLength == 0) {
        if (FCaret >= static_cast<int>(Text().size()))
            return;
        SetSelection(FCaret, NextCharPos(FCaret));
    }
    ReplaceSelection("", false);
}

void TCustomEdit::KeyDown(WORD& key, TShiftState shift)
{
    TWinControl::KeyDown(key, shift);
    if (!key)
        return;
    bool extend = shift.Contains(ssShift), ctrl = shift.Contains(ssCtrl);
    int length = static_cast<int>(Text().size());
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        if (FSelLength > 0 && !extend && !ctrl)
            MoveCaret(FSelStart, false);
        else
            MoveCaret(ctrl ? WordLeft(FCaret) : PrevCharPos(FCaret), extend);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (FSelLength > 0 && !extend && !ctrl)
            MoveCaret(FSelStart + FSelLength, false);
        else
            MoveCaret(ctrl ? WordRight(FCaret) : NextCharPos(FCaret), extend);
        break;
    case VK_HOME:
        MoveCaret(ctrl ? 0 : LineStartOf(FCaret), extend);
        break;
    case VK_END:
        MoveCaret(ctrl ? length : LineEndOf(FCaret), extend);
        break;
    case VK_DELETE:
        if (extend && !ctrl)
            CutToClipboard();
        else if (!FReadOnly)
            DeleteForward();
        break;
    case VK_INSERT:
        if (ctrl && !extend)
            CopyToClipboard();
        else if (extend && !ctrl)
            PasteFromClipboard();
        break;
    case 'A':
        if (ctrl)
            SelectAll();
        break;
    case 'C':
        if (ctrl)
            CopyToClipboard();
        break;
    case 'X':
        if (ctrl)
            CutToClipboard();
        break;
    case 'V':
        if (ctrl)
            PasteFromClipboard();
        break;
    default:
        break;
    }
}

void TCustomEdit::KeyPress(char& key)
{
    TWinControl::KeyPress(key);
    if (!key)
        return;
    if (key == '\b') {
        if (!FReadOnly)
            DeleteBackward();
        return;
    }
    if (key == '\r') {
        if (IsMultiLine() && !FReadOnly)
            ReplaceSelection("\r\n", true);
        return;
    }
    // Other control characters (Tab, Escape, Ctrl+letter) type nothing.
    if (static_cast<unsigned char>(key) < 0x20 || key == 0x7F || FReadOnly)
        return;
    ReplaceSelection(std::string(1, key), true);
}

// ---- mouse ----

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TWinControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    int pos = CharIndexAt(x, y);
    if (shift.Contains(ssDouble)) {
        FSelecting = false;
        SelectWordAt(pos);
        return;
    }
    FSelecting = true;
    SetSelection(shift.Contains(ssShift) ? FAnchor : pos, pos);
}

void TCustomEdit::MouseMove(TShiftState shift, int x, int y)
{
    TWinControl::MouseMove(shift, x, y);
    if (FSelecting)
        SetSelection(FAnchor, CharIndexAt(x, y));
}

void TCustomEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TWinControl::MouseUp(button, shift, x, y);
    if (button == mbLeft)
        FSelecting = false;
}
