// The editable part of a drop-down combo box: caret and selection, typing,
// deleting, the clipboard, and selecting with the mouse. The text scrolls
// sideways to keep the caret in view.
#include "toolkit/stdctrls/ComboBoxList.h"

#include <algorithm>

namespace {

bool IsWordCharacter(char c)
{
    return c != ' ' && c != '\t';
}

// Where a word-wise caret move from `from` lands: past blanks, then past the word.
int WordStep(const std::string& text, int from, bool forward)
{
    int n = static_cast<int>(text.size());
    int i = from;
    if (forward) {
        while (i < n && IsWordCharacter(text[i]))
            ++i;
        while (i < n && !IsWordCharacter(text[i]))
            ++i;
    } else {
        while (i > 0 && !IsWordCharacter(text[i - 1]))
            --i;
        while (i > 0 && IsWordCharacter(text[i - 1]))
            --i;
    }
    return i;
}

}  // namespace

int TComboBox::CaretPosition() const
{
    return FAnchor == FSelStart ? FSelStart + FSelLength : FSelStart;
}

void TComboBox::SetCaret(int position, bool extend)
{
    int length = static_cast<int>(Text().size());
    position = std::clamp(position, 0, length);
    int oldCaret = CaretPosition();
    int oldStart = FSelStart, oldLength = FSelLength;
    if (!extend)
        FAnchor = position;
    FAnchor = std::clamp(FAnchor, 0, length);
    FSelStart = std::min(FAnchor, position);
    FSelLength = std::max(FAnchor, position) - FSelStart;
    if (FSelStart == oldStart && FSelLength == oldLength && CaretPosition() == oldCaret)
        return;
    ScrollCaretIntoView();
    Invalidate();
}

int TComboBox::TextOffset(int index)
{
    const std::string& text = Text();
    index = std::clamp(index, 0, static_cast<int>(text.size()));
    TCanvas* canvas = ControlCanvas();
    canvas->SetFont(Font());
    return canvas->TextWidth(text.substr(0, static_cast<size_t>(index)));
}

int TComboBox::CharIndexAt(int x)
{
    int offset = x - (FieldRect().left + 2) + FScrollX;
    int length = static_cast<int>(Text().size());
    int previous = 0;
    for (int i = 1; i <= length; ++i) {
        int edge = TextOffset(i);
        if (offset < (previous + edge + 1) / 2)
            return i - 1;
        previous = edge;
    }
    return length;
}

void TComboBox::ScrollCaretIntoView()
{
    RECT field = FieldRect();
    int visible = std::max(1, static_cast<int>(field.right - field.left) - 4);
    int caret = TextOffset(CaretPosition());
    if (caret - FScrollX > visible)
        FScrollX = caret - visible;
    if (caret < FScrollX)
        FScrollX = std::max(0, caret - visible / 3);
    int textWidth = TextOffset(static_cast<int>(Text().size()));
    // No empty space at the right while text is scrolled out at the left.
    FScrollX = std::clamp(FScrollX, 0, std::max(0, textWidth - visible));
    if (caret - FScrollX > visible)
        FScrollX = caret - visible;
}

// Typed text: a text equal to an item selects it, any other selects none.
void TComboBox::SetUserText(const std::string& value)
{
    if (value == Text())
        return;
    FItemIndex = FItems->IndexOf(value);
    RememberSelection();
    TControl::SetText(value);
    if (FPopup && DroppedDown())
        FPopup->SetHotIndex(FItemIndex);
}

void TComboBox::ReplaceSelection(const std::string& text)
{
    std::string value = Text();
    std::string inserted = text;
    if (!FSelLength && inserted.empty())
        return;
    value.replace(static_cast<size_t>(FSelStart), static_cast<size_t>(FSelLength), inserted);
    int caret = FSelStart + static_cast<int>(inserted.size());
    bool changed = value != Text();
    SetUserText(value);
    FAnchor = FSelStart = caret;
    FSelLength = 0;
    ScrollCaretIntoView();
    Invalidate();
    if (changed)
        Change();
}

void TComboBox::EditKeyDown(WORD& key, TShiftState shift)
{
    bool extend = shift.Contains(ssShift);
    bool ctrl = shift.Contains(ssCtrl);
    int length = static_cast<int>(Text().size());
    int caret = CaretPosition();
    auto copy = [this] {
        if (FSelLength > 0)
            SetClipboardText(Text().substr(static_cast<size_t>(FSelStart), static_cast<size_t>(FSelLength)));
    };
    auto paste = [this] {
        std::string text = GetClipboardText();
        // One line only: the text up to the first line break.
        text = text.substr(0, text.find_first_of("\r\n"));
        ReplaceSelection(text);
    };
    switch (key) {
    case VK_LEFT:
        if (!extend && FSelLength > 0 && !ctrl)
            SetCaret(FSelStart, false);
        else
            SetCaret(ctrl ? WordStep(Text(), caret, false) : caret - 1, extend);
        break;
    case VK_RIGHT:
        if (!extend && FSelLength > 0 && !ctrl)
            SetCaret(FSelStart + FSelLength, false);
        else
            SetCaret(ctrl ? WordStep(Text(), caret, true) : caret + 1, extend);
        break;
    case VK_HOME:
        SetCaret(0, extend);
        break;
    case VK_END:
        SetCaret(length, extend);
        break;
    case VK_DELETE:
        if (extend) {
            copy();
            ReplaceSelection("");
        } else {
            if (FSelLength == 0 && caret < length)
                SetCaret(caret + 1, true);
            ReplaceSelection("");
        }
        break;
    case VK_INSERT:
        if (ctrl)
            copy();
        else if (extend)
            paste();
        else
            return;
        break;
    case 'A':
    case 'C':
    case 'V':
    case 'X':
        if (!ctrl)
            return;
        if (key == 'A') {
            SetCaret(0, false);
            SetCaret(length, true);
        } else if (key == 'C') {
            copy();
        } else if (key == 'X') {
            copy();
            ReplaceSelection("");
        } else {
            paste();
        }
        break;
    default:
        return;
    }
    key = 0;
}

void TComboBox::EditKeyPress(char& key)
{
    unsigned char c = static_cast<unsigned char>(key);
    if (key == '\b') {
        if (FSelLength == 0 && CaretPosition() > 0)
            SetCaret(CaretPosition() - 1, true);
        ReplaceSelection("");
        key = 0;
        return;
    }
    if (c < ' ' || c == 0x7F)
        return;
    ReplaceSelection(std::string(1, key));
    key = 0;
}

void TComboBox::EditMouseDown(TShiftState shift, int x)
{
    if (shift.Contains(ssDouble))
        return;
    SetCaret(CharIndexAt(x), shift.Contains(ssShift));
    FSelecting = true;
}

void TComboBox::EditMouseMove(int x)
{
    SetCaret(CharIndexAt(x), true);
}

void TComboBox::SelectWordAt(int x)
{
    const std::string& text = Text();
    int length = static_cast<int>(text.size());
    int at = std::min(CharIndexAt(x), length);
    int start = at, end = at;
    while (start > 0 && IsWordCharacter(text[start - 1]))
        --start;
    while (end < length && IsWordCharacter(text[end]))
        ++end;
    FSelecting = false;
    SetCaret(start, false);
    SetCaret(end, true);
}
