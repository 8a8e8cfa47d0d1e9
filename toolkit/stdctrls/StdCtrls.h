// SPDX-License-Identifier: MIT
// The standard controls: labels, edit boxes, memos, combo boxes, check boxes,
// push buttons and group boxes, drawn in the classic button-face style.
#pragma once

#include "toolkit/forms/Controls.h"
#include "toolkit/stdctrls/EditState.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TCustomForm;
class TScrollBarTracker;

// ---- labels ----

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);   // 65 x 17, auto-size on
    static constexpr const char* StaticClassName = "TLabel";
    const char* ClassName() const override { return StaticClassName; }

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    // The control that takes the focus when the label's mnemonic is pressed.
    TWinControl* FocusControl() const { return FFocusControl.Get(); }
    void SetFocusControl(TWinControl* value);

    bool CanAutoSize(int& newWidth, int& newHeight) override;
    bool AcceleratorPressed() override;
    static void DescribeProperties(TPropertyTable& table);

protected:
    void Paint() override;
    void TextChanged() override;
    void FontChanged() override;
    void Loaded() override;

private:
    unsigned TextFlags() const;
    // Follows the text after a change of it, keeping the right edge or the
    // centre of a right-justified or centred label in place.
    void AdjustBounds();
    bool FKeepInitialSize = true;   // a new label keeps 65 x 17 until something changes
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FShowAccelChar = true;
    TComponentRef<TWinControl> FFocusControl;
};

// ---- edit boxes and memos ----

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Edit boxes and memos: the editing (TEditState) on a sunken field, and the
// text measured and painted in the control's font.
class TCustomEdit : public TWinControl, private TEditHost {
public:
    explicit TCustomEdit(TComponent* owner);
    static constexpr const char* StaticClassName = "TCustomEdit";
    const char* ClassName() const override { return StaticClassName; }

    // Setting the text raises OnChange, also from code, unless it is unchanged.
    void SetText(const std::string& value) override;
    int SelStart() const { return FEdit.SelStart(); }
    void SetSelStart(int value);   // also collapses the selection
    int SelLength() const { return FEdit.SelLength(); }
    void SetSelLength(int value);
    std::string SelText() const { return FEdit.SelText(); }
    void SetSelText(const std::string& value);   // replaces the selection, as typing does
    void SelectAll() { FEdit.SelectAll(); }
    void ClearSelection() { FEdit.ClearSelection(); }
    void CopyToClipboard() { FEdit.CopyToClipboard(); }
    void CutToClipboard() { FEdit.CutToClipboard(); }
    void PasteFromClipboard() { FEdit.PasteFromClipboard(); }   // does not pass through OnKeyPress
    // The caret and the selection's anchor as well.
    const TEditState& EditState() const { return FEdit; }
    bool ReadOnly() const { return FEdit.ReadOnly(); }
    void SetReadOnly(bool value) { FEdit.SetReadOnly(value); }
    int MaxLength() const { return FEdit.MaxLength(); }
    void SetMaxLength(int value) { FEdit.SetMaxLength(value); }
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

    TNotifyEvent OnChange;

    unsigned DialogCode() const override { return dlgWantArrows | dlgWantChars; }
    bool FocusOnClick() const override { return true; }
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DoEnter() override;   // AutoSelect
    static void DescribeProperties(TPropertyTable& table);

protected:
    virtual void Change();
    // What the one-line box and the memo do differently.
    virtual int CharIndexAt(int x, int y);
    virtual void ScrollCaretIntoView() {}

    void MoveCaret(int pos, bool extend) { FEdit.MoveCaret(pos, extend); }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void FontChanged() override;

    // Text measured in the control's font (tabs and CR LF measure as their glyphs).
    int TextWidth(std::string_view text) const;
    int LineHeight() const;
    // The sunken frame (for bsSingle) filled with the control's colour; leaves
    // the control's font selected.
    void PaintFace(TCanvas* canvas);
    // Paints a run of text starting at (x, y), its characters selFrom ..
    // selTo highlighted, clipped to `clip`; and the caret.
    void PaintRun(TCanvas* canvas, std::string_view text, int selFrom, int selTo, int x, int y, const RECT& clip);
    void PaintCaret(TCanvas* canvas, int x, int y, const RECT& clip, bool inSelection);

    TEditState FEdit{*this};
    int FScrollX = 0;
    bool FAutoSelect = true;
    TBorderStyle FBorderStyle = bsSingle;

    // TEditHost; a memo tells where its visual lines start and end.
    const std::string& EditText() const override { return Text(); }
    void StoreEditText(const std::string& text) override;
    void EditUpdated(bool textChanged) override;

private:
    void UpdateMetrics() const;
    mutable std::array<int, 256> FCharWidths{};
    mutable int FLineHeight = 0;
    mutable bool FMetricsValid = false;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* owner);   // 121 x 21, white, tab stop
    static constexpr const char* StaticClassName = "TEdit";
    const char* ClassName() const override { return StaticClassName; }
    TEditCharCase CharCase() const { return FEdit.CharCase(); }
    // Converts the present text too.
    void SetCharCase(TEditCharCase value);
    static void DescribeProperties(TPropertyTable& table);

protected:
    void Paint();
    void PaintControl() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    int CharIndexAt(int x, int y) override;
    void ScrollCaretIntoView() override;
    void Resize() override;

private:
    // Where the text runs: inside the border, less a one-pixel margin each side.
    RECT TextArea() const;
};

// A line of a memo as laid out: the characters Start .. Start + Length, then
// BreakLength characters of line break (0 where word wrap broke the line).
struct TEditLine {
    int Start = 0;
    int Length = 0;
    int BreakLength = 0;
};

class TMemo : public TCustomEdit {
public:
    explicit TMemo(TComponent* owner);   // 185 x 89
    static constexpr const char* StaticClassName = "TMemo";
    const char* ClassName() const override { return StaticClassName; }

    // The lines; changing them changes the text, and the other way round.
    TStrings* Lines() const { return FLines.get(); }
    void SetLines(const TStrings* value) { FLines->Assign(value); }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool value) { FWantReturns = value; }
    int TopLine() const { return FTopLine; }
    void SetTopLine(int value);
    // Lines as laid out in the present width (word wrap applied).
    int VisualLineCount() const;

    unsigned DialogCode() const override;
    void KeyDown(WORD& key, TShiftState shift) override;   // lines and pages up and down
    static void DescribeProperties(TPropertyTable& table);

protected:
    ~TMemo() override;
    void PaintControl() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseWheel(TShiftState shift, int steps) override;
    int CharIndexAt(int x, int y) override;
    void ScrollCaretIntoView() override;
    int EditLineStart(int pos) const override;
    int EditLineEnd(int pos) const override;
    void TextChanged() override;
    void FontChanged() override;
    void Resize() override;

private:
    void LinesChanged(TObject* sender);
    const std::vector<TEditLine>& VisualLines() const;
    void InvalidateLayout();
    int LineOf(int pos) const;
    int LineLeft(const TEditLine& line) const;   // x of the line's first character, alignment applied
    int CaretX(int pos) const;
    int IndexInLine(int line, int x) const;
    RECT TextArea() const;
    int VisibleLineCount() const;
    int MaxScrollX() const;
    void SetScrollX(int value);
    void MoveVertically(int lines, bool extend);
    void PlaceScrollBars();
    void UpdateScrollBars();
    void VerticalScrolled(TObject* sender, int position);
    void HorizontalScrolled(TObject* sender, int position);
    void PaintLine(TCanvas* canvas, int line, int y, const RECT& area);

    mutable std::vector<TEditLine> FVisualLines;
    mutable bool FLayoutValid = false;
    int FPreferredX = -1;   // where up and down aim, kept while moving vertically
    std::unique_ptr<TScrollBarTracker> FVertBar;
    std::unique_ptr<TScrollBarTracker> FHorzBar;
    TScrollBarTracker* FBarTracking = nullptr;   // the bar that took the last press
    std::unique_ptr<TStringList> FLines;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    TAlignment FAlignment = taLeftJustify;
    bool FWantReturns = true;
    int FTopLine = 0;
    bool FSyncing = false;
};

// ---- combo boxes ----

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboListPopup;

class TComboBox : public TWinControl, private TEditHost {
public:
    explicit TComboBox(TComponent* owner);   // 145 x 21, style csDropDown
    static constexpr const char* StaticClassName = "TComboBox";
    const char* ClassName() const override { return StaticClassName; }

    TStrings* Items() const { return FItems.get(); }
    void SetItems(const TStrings* value) { FItems->Assign(value); }
    // -1 for none. Setting it from code raises no OnChange.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value) { FDropDownCount = value; }
    bool DroppedDown() const;
    void SetDroppedDown(bool value);
    // The editable part (csDropDown) works like an edit box.
    void SetText(const std::string& value) override;
    int SelStart() const { return FEdit.SelStart(); }
    int SelLength() const { return FEdit.SelLength(); }
    const TEditState& EditState() const { return FEdit; }

    // Raised when the user changes the selection or the text.
    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

    unsigned DialogCode() const override;
    bool FocusOnClick() const override { return true; }
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DoEnter() override;
    void DoExit() override;
    static void DescribeProperties(TPropertyTable& table);

protected:
    void BeforeDestruction() override;
    void Loaded() override;
    void PaintControl() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void TextChanged() override;
    void EnabledChanged() override;
    void VisibleChanged() override;
    // The implementer adds what the editable part and the list need.
    std::unique_ptr<TStringList> FItems;
    int FItemIndex = -1;
    TComboBoxStyle FStyle = csDropDown;
    int FItemHeight = 13;
    int FDropDownCount = 8;
    TComponentRef<TComboListPopup> FPopup;
    friend class TComboListPopup;

private:
    bool Editable() const;
    RECT ButtonRect() const;
    RECT FieldRect() const;
    // Selection of an item; by the user it raises OnChange when it changes.
    void SelectItem(int index, bool byUser);
    void SelectFromKey(WORD key);
    bool SelectByLetter(char letter);
    void Change();
    void ItemsChanged(TObject* sender);
    void RememberSelection();
    // The list window.
    void DropDown();
    void CloseUp();
    void ListDismissed(TObject* sender);
    void ListChose(int index);
    // The editable part (ComboBoxEdit.cpp): its editing is FEdit's, its
    // text the combo's.
    const std::string& EditText() const override { return Text(); }
    void StoreEditText(const std::string& text) override;
    void EditUpdated(bool textChanged) override;
    int CharIndexAt(int x);
    int TextOffset(int index);
    void ScrollCaretIntoView();

    TEditState FEdit{*this};
    int FScrollX = 0;             // pixels of text scrolled out at the left
    bool FButtonDown = false;     // the drop-down button is drawn pushed
    bool FTrackingList = false;   // a press that opened the list may end on an item
    bool FClosingUp = false;
    bool FSwallowPress = false;   // the press that closed the list must not reopen it
    POINT FSwallowPoint{};
    // What was selected, to follow the selection when the items change.
    int FKnownCount = 0;
    std::string FSelectedText;
    TObject* FSelectedObject = nullptr;
};

// ---- buttons and check boxes ----

class TButtonControl : public TWinControl {
public:
    explicit TButtonControl(TComponent* owner);
    static constexpr const char* StaticClassName = "TButtonControl";
    const char* ClassName() const override { return StaticClassName; }
    bool FocusOnClick() const override { return true; }
    // Space holds the control pushed in; its release calls SpaceReleased.
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyUp(WORD& key, TShiftState shift) override;
    void DoExit() override;   // lets go of a held Space

protected:
    // Drawn pushed in: while the mouse (inside the control) or Space holds it.
    bool Pressed() const { return FPressed; }
    bool MouseHeld() const { return FMouseDown; }
    // What letting go of Space does: a button clicks, a check box toggles.
    virtual void SpaceReleased() {}
    // The mouse pushes the control in; a double click counts as a second press.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool DoubleClickIsPress() const override { return true; }

private:
    void SetPressed(bool value);
    bool FPressed = false;
    bool FMouseDown = false;
    bool FSpaceDown = false;
};

class TButton : public TButtonControl {
public:
    explicit TButton(TComponent* owner);   // 75 x 25, tab stop
    static constexpr const char* StaticClassName = "TButton";
    const char* ClassName() const override { return StaticClassName; }

    // The form's Enter button and Escape button.
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value);
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }

    // Sets the form's ModalResult when this button has one, then OnClick.
    void Click() override;
    bool AcceleratorPressed() override;
    bool ClicksOnReturn() const override { return true; }
    // A focused button takes the default button's black frame: both repaint.
    void DoEnter() override;
    void DoExit() override;
    // A default or cancel button registers with the form it comes to.
    void SetParent(TWinControl* parent) override;
    static void DescribeProperties(TPropertyTable& table);

protected:
    void PaintControl() override;
    void SpaceReleased() override { Click(); }
    void Loaded() override;

private:
    void Register(TCustomForm* form);
    void Unregister(TCustomForm* form);
    void RepaintDefaultButton();
    bool DrawsFrame() const;
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TComponent* owner);   // 97 x 17, tab stop
    static constexpr const char* StaticClassName = "TCheckBox";
    const char* ClassName() const override { return StaticClassName; }

    bool Checked() const { return FState == cbChecked; }
    // Raises OnClick when the state changes, from code too.
    void SetChecked(bool value);
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState value);
    // Where the text stands: taRightJustify (default) puts it right of the box.
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }

    // The user's toggle: mouse click or Space.
    void Toggle();
    bool AcceleratorPressed() override;
    static void DescribeProperties(TPropertyTable& table);

protected:
    void Click() override;
    void PaintControl() override;
    void SpaceReleased() override { Toggle(); }
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    TCheckBoxState FState = cbUnchecked;
    TLeftRight FAlignment = lrRightJustify;
    bool FAllowGrayed = false;
    bool FClicksDisabled = false;
};

// ---- group boxes ----

class TGroupBox : public TCustomControl {
public:
    explicit TGroupBox(TComponent* owner);   // 185 x 105
    static constexpr const char* StaticClassName = "TGroupBox";
    const char* ClassName() const override { return StaticClassName; }
    RECT AlignRect() const override;   // inside the frame, under the caption
    static void DescribeProperties(TPropertyTable& table);

protected:
    void Paint() override;
    void TextChanged() override { Invalidate(); }
    void FontChanged() override;   // the caption row follows the font

private:
    int CaptionHeight() const;
};
