// SPDX-License-Identifier: MIT
// The editable part of a drop-down combo box: the edits of its TEditState
// applied to the combo's text, and where the text stands. The text scrolls
// sideways to keep the caret in view.
#include "toolkit/stdctrls/ComboBoxList.h"

#include <algorithm>

// Typed text: a text equal to an item selects it, any other selects none.
void TComboBox::StoreEditText(const std::string& text)
{
    FItemIndex = FItems->IndexOf(text);
    RememberSelection();
    TControl::SetText(text);
    if (FPopup && DroppedDown())
        FPopup->SetHotIndex(FItemIndex);
}

void TComboBox::EditUpdated(bool textChanged)
{
    ScrollCaretIntoView();
    Invalidate();
    if (textChanged)
        Change();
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
    int caret = TextOffset(FEdit.Caret());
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
