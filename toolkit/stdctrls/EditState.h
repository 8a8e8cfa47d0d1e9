// SPDX-License-Identifier: MIT
// The editing state of an edit box, a memo and a combo box's edit part: the
// caret and the selection anchor, typing, deleting, the clipboard keys,
// selecting with the keyboard and the mouse, and the limits (read-only,
// maximum length, letter case). The text itself stays the control's: the
// state reads it and hands every edit back through TEditHost.
#pragma once

#include "toolkit/forms/Controls.h"

#include <algorithm>
#include <string>

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// What an edit state needs of the control that shows it.
class TEditHost {
public:
    virtual const std::string& EditText() const = 0;
    // Keeps text that editing made, raising nothing yet.
    virtual void StoreEditText(const std::string& text) = 0;
    // The caret or the selection moved, or the selection was replaced: the
    // control brings the caret into view, repaints, and raises its change
    // event when the text changed.
    virtual void EditUpdated(bool textChanged) = 0;
    // Where Home and End go from `pos` (a memo's visual line).
    virtual int EditLineStart(int) const { return 0; }
    virtual int EditLineEnd(int) const { return static_cast<int>(EditText().size()); }

protected:
    ~TEditHost() = default;
};

class TEditState {
public:
    explicit TEditState(TEditHost& host) : FHost(host) {}

    int Caret() const { return FCaret; }
    int Anchor() const { return FAnchor; }
    int SelStart() const { return std::min(FAnchor, FCaret); }
    int SelLength() const { return FCaret > FAnchor ? FCaret - FAnchor : FAnchor - FCaret; }
    bool InSelection(int pos) const { return pos > SelStart() && pos < SelStart() + SelLength(); }
    std::string SelText() const;

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    // Characters the user may bring the text to; 0 for no limit. Code is not limited.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value) { FMaxLength = value; }
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value) { FCharCase = value; }
    // Multi-line text keeps its breaks as CR LF; Enter types one.
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool value) { FMultiLine = value; }

    // Converts `text` to the letter case the state keeps.
    void ApplyCharCase(std::string& text) const;

    // After the control's text was set from code: the caret at the start,
    // nothing selected. Tells the host nothing.
    void Reset() { FAnchor = FCaret = 0; }
    // The caret goes to `caret`, the selection runs from `anchor` to it.
    void Select(int anchor, int caret);
    void MoveCaret(int pos, bool extend) { Select(extend ? FAnchor : pos, pos); }
    void SelectAll() { Select(0, static_cast<int>(FHost.EditText().size())); }
    // Replaces the selection and leaves the caret after the new text;
    // `byUser` applies MaxLength.
    void ReplaceSelection(const std::string& text, bool byUser);
    void ClearSelection();
    void CopyToClipboard() const;
    void CutToClipboard();
    void PasteFromClipboard();   // the first line only, unless multi-line

    // The keys of editing; false for a key that is none of them.
    bool KeyDown(WORD key, TShiftState shift);
    bool KeyPress(char key);

    // The mouse: a press places the caret (Shift extends), a drag selects.
    void PressAt(int pos, bool extend);
    void DragTo(int pos);
    void Release() { FDragging = false; }
    bool Dragging() const { return FDragging; }
    // A run of word characters, punctuation or blanks.
    void SelectWordAt(int pos);

    // Neighbouring caret places; a CR LF pair counts as one character.
    int PrevCharPos(int pos) const;
    int NextCharPos(int pos) const;
    int WordLeft(int pos) const;
    int WordRight(int pos) const;

private:
    const std::string& Text() const { return FHost.EditText(); }
    // Select and ReplaceSelection without telling the host.
    bool Place(int anchor, int caret);
    bool Replace(const std::string& text, bool byUser);
    void DeleteBackward();
    void DeleteForward();

    TEditHost& FHost;
    int FCaret = 0;
    int FAnchor = 0;
    bool FDragging = false;
    bool FReadOnly = false;
    int FMaxLength = 0;
    TEditCharCase FCharCase = ecNormal;
    bool FMultiLine = false;
};
