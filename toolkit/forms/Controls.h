// SPDX-License-Identifier: MIT
// Controls: the visual components. TControl has bounds, alignment, anchors,
// colour and font, and receives pointer input; TWinControl holds child
// controls and keyboard focus; TGraphicControl (windowless) and
// TCustomControl (windowed) paint through a canvas on their form's surface.
#pragma once

#include "platform/Input.h"
#include "toolkit/core/Classes.h"
#include "toolkit/core/ComponentRef.h"
#include "toolkit/core/Messages.h"
#include "toolkit/core/Properties.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/Rects.h"

#include <memory>
#include <string>
#include <vector>

class TWinControl;
class TCustomForm;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

enum TControlStyleFlag {
    csCaptureMouse,   // a press holds the pointer for the control until the release
    csClickEvents,    // a press and release over the control is a click
    csSetCaption,     // the component name is the caption until one is set
    csOpaque,         // the control paints its whole rectangle
    csDoubleClicks,   // the second press of a double click is a double click
    csReplicatable,   // the control may be painted into other surfaces
};
using TControlStyle = TSet<TControlStyleFlag>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftFlag>;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TLeftRight { lrLeftJustify = 0, lrRightJustify = 1 };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
// Form borders; controls use the first two (bsNone, bsSingle) as their TBorderStyle.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

using TCursor = int;
constexpr TCursor crDefault = 0;

using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = TEvent<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char& Key)>;
using TCanResizeEvent = TEvent<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;
using TConstrainedResizeEvent =
    TEvent<void(TObject* Sender, int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight)>;

class TSizeConstraints : public TPersistent {
public:
    static constexpr const char* StaticClassName = "TSizeConstraints";
    const char* ClassName() const override { return StaticClassName; }
    void Assign(const TPersistent* source) override;
    int MaxHeight() const { return FMaxHeight; }
    int MaxWidth() const { return FMaxWidth; }
    int MinHeight() const { return FMinHeight; }
    int MinWidth() const { return FMinWidth; }
    void SetMaxHeight(int value);
    void SetMaxWidth(int value);
    void SetMinHeight(int value);
    void SetMinWidth(int value);
    // Applies the limits (0 = none) to a proposed size.
    void Constrain(int& width, int& height) const;
    TNotifyEvent OnChange;
    static void DescribeProperties(TPropertyTable& table);

private:
    void Changed();
    int FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
};

class TControl;

// What a control needs of the window its tree of controls is shown in: the
// narrow side of a form, through which the controls paint, focus and follow
// the pointer without knowing forms.
class TControlHost {
public:
    // The form behind this side of it.
    virtual TCustomForm* HostForm() = 0;
    // The window's backing bitmap (nullptr before the window exists) and
    // where the client area's top-left corner lies on it.
    virtual TBitmap* Surface() = 0;
    virtual POINT ClientSurfaceOrigin() const = 0;
    // A rectangle of the surface needs painting; PaintNow paints what is pending.
    virtual void InvalidateSurface(const RECT& r) = 0;
    virtual void PaintNow() = 0;
    // Controls moved, appeared or went: a pointer resting on the window is
    // hit-tested again once the present message is done.
    virtual void RecheckMouseLater() = 0;
    // The focused control, and moving the focus with OnExit and OnEnter.
    virtual TWinControl* ActiveControl() const = 0;
    virtual void SetActiveControl(TWinControl* control) = 0;
    // The control takes the focus, and the window the input focus of the desktop.
    virtual void TakeFocus(TWinControl* control) = 0;

protected:
    ~TControlHost() = default;
};

// A canvas that draws on the control's form surface, at the control's
// place, clipped to what of the control is visible (and, while painting, to
// the area being painted). It follows the control if the control moves.
class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(TControl* control) : FControl(control) {}
    const char* ClassName() const override { return "TControlCanvas"; }
    // While a paint pass runs, the area being painted in surface coordinates.
    void SetPaintClip(const RECT* clip);

protected:
    void RequiredState() override;

private:
    TControl* FControl;
    bool FPainting = false;
    RECT FPaintClip;
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    static constexpr const char* StaticClassName = "TControl";
    const char* ClassName() const override { return StaticClassName; }

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;
    // The form this control is on (itself for a form), or nullptr.
    TCustomForm* ParentForm() const;
    // The window the control is shown in (through the top of its parents), or nullptr.
    TControlHost* Host() const;
    // A control that is a window of its own is its tree's host.
    virtual TControlHost* AsHost() { return nullptr; }

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    // Position relative to the parent's client area. Applies constraints and
    // auto-size; moving or resizing repaints both places.
    virtual void SetBounds(int left, int top, int width, int height);
    RECT BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const RECT& r) { SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top); }

    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }
    virtual void SetClientWidth(int value) { SetWidth(value + (FWidth - ClientWidth())); }
    virtual void SetClientHeight(int value) { SetHeight(value + (FHeight - ClientHeight())); }
    RECT ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
    // Screen position of the client area's top-left corner.
    virtual POINT ClientOrigin() const;
    POINT ClientToScreen(POINT p) const;
    POINT ScreenToClient(POINT p) const;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors value);
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool value);
    // Proposes a size for auto-size; false keeps the size asked for.
    virtual bool CanAutoSize(int& newWidth, int& newHeight);

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // A form also comes to the front and takes the focus.
    virtual void Show() { SetVisible(true); }
    virtual void Hide() { SetVisible(false); }
    // Visible, on a visible parent chain up to a shown form.
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);
    // Enabled, and every parent enabled too.
    bool IsEnabledInTree() const;

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* font) { FFont->Assign(font); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);

    // Caption and Text are one string, as in every control.
    const std::string& Caption() const { return FText; }
    void SetCaption(const std::string& value) { SetText(value); }
    const std::string& Text() const { return FText; }
    virtual void SetText(const std::string& value);

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle value) { FControlStyle = value; }

    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value) { FParentShowHint = value; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value) { FCursor = value; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }
    TComponent* PopupMenu() const { return FPopupMenu.Get(); }
    void SetPopupMenu(TComponent* value) { FPopupMenu = value; }
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value) { FBiDiMode = value; }
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool value) { FParentBiDiMode = value; }

    // Marks the control's area for the next paint pass.
    virtual void Invalidate();
    // Runs the pending paint pass of the control's form now.
    void Update();
    void Repaint();
    void Refresh() { Repaint(); }
    // How many times Paint ran for this control (tests use it).
    int PaintCount() const { return FPaintCount; }
    // The paint pass of the control's form paints it through here, with the
    // canvas's origin and clip already set.
    void PaintInPass();

    // Moves the control to the end (front) or start (back) of its parent's list.
    void BringToFront();
    void SendToBack();

    // The toolkit's notifications and the messages controls send each other;
    // pointer and keyboard input come as calls.
    LRESULT Perform(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual void WndProc(TMessage& message);
    // Pointer input the form routes to the control, at a point of its client
    // area: runs MouseDown, MouseMove, MouseUp or MouseWheel, and turns a
    // left press and release over the control into a click.
    void DispatchMouse(const platform::MouseInput& input, POINT at);

    virtual void Click();
    virtual void DblClick();
    // Alt with the letter marked by & in the caption was pressed; true when
    // the control acted on it (a button clicks, a label focuses its control).
    virtual bool AcceleratorPressed() { return false; }
    // What a point of the control (in its client coordinates) is to its
    // window: HTCLIENT, or a part of the frame such as a size grip's HTBOTTOMRIGHT.
    virtual int HitTestArea(int x, int y) const { return HTCLIENT; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TCanResizeEvent OnCanResize;
    TConstrainedResizeEvent OnConstrainedResize;

    static void DescribeProperties(TPropertyTable& table);

    // For the paint pass: the control's rectangle on its form's surface, and
    // the part of it that its parents let show.
    RECT SurfaceRect() const;
    RECT VisibleSurfaceRect() const;
    TCanvas* ControlCanvas();

protected:
    void BeforeDestruction() override;
    void Loaded() override;

    // These run the control's OnMouse... and OnClick handlers, which may free
    // the control: an override that goes on after calling them holds itself
    // in a TComponentRef and returns once that reads nullptr. So do the key
    // handlers of TWinControl.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // Notches of the wheel, positive away from the user, over the control.
    virtual void MouseWheel(TShiftState shift, int steps) {}
    // Push buttons and check boxes take the second press of a double click
    // as one more press, not as a double click.
    virtual bool DoubleClickIsPress() const { return false; }
    virtual void Resize();
    virtual void TextChanged();
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void EnabledChanged();
    virtual void VisibleChanged();
    // Windowless and windowed controls paint through here during a paint pass.
    virtual void PaintControl() {}
    // Applies auto-size now (after a change that affects the content size).
    void AdjustSize();

    // Remembers the bounds as the reference for anchoring.
    void UpdateAnchorRules();
    // Follows a parent's new client size by the anchors.
    void AnchorTo(int parentWidth, int parentHeight);

    // Sets the visibility without notifying anyone (forms start hidden).
    void SetVisibleQuietly(bool value) { FVisible = value; }

    bool FClicked = false;   // a press started on this control and may become a click
    // A parent and its children keep one relation between them: the parent
    // link here, the child lists and their order there, and what a parent
    // passes down to its children (anchoring, inherited colour and font).
    friend class TWinControl;

private:
    void FontChangedHandler(TObject* sender);
    void ConstraintsChanged(TObject* sender);
    void ParentColorOrFontChanged();
    // The control moved, appeared or went: what lies under a resting pointer may have changed.
    void PlacementChanged();
    // Focus leaves the control or a control inside it.
    void GiveUpFocus();

    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    RECT FAnchorBounds{};          // bounds when the anchoring reference was taken
    int FAnchorParentWidth = -1;   // the parent's client size then (-1: not taken)
    int FAnchorParentHeight = -1;
    bool FAnchoring = false;
    std::unique_ptr<TSizeConstraints> FConstraints;
    bool FAutoSize = false;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = false;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    std::string FText;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    int FPaintCount = 0;
    int FHelpContext = 0;
    TComponentRef<TComponent> FPopupMenu;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    std::unique_ptr<TControlCanvas> FCanvas;
};

// What keys a focused control handles itself instead of the form.
constexpr unsigned dlgWantArrows = 0x1;
constexpr unsigned dlgWantTab = 0x2;
constexpr unsigned dlgWantReturn = 0x4;
constexpr unsigned dlgWantEscape = 0x8;
constexpr unsigned dlgWantChars = 0x10;

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    static constexpr const char* StaticClassName = "TWinControl";
    const char* ClassName() const override { return StaticClassName; }

    // Windowless children first, then windowed ones, each group in z-order (back first).
    int ControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }
    TControl* Controls(int index) const;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    bool ContainsControl(const TControl* control) const;
    // The visible child (deepest first) at a client point, or nullptr.
    TControl* ControlAtPos(POINT clientPoint, bool allowDisabled, bool deep) const;
    std::vector<TControl*> WindowlessControls() const { return FControls; }
    std::vector<TWinControl*> WindowedControls() const { return FWinControls; }

    int TabOrder() const;
    void SetTabOrder(int value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }
    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();
    // Tab order among the focusable controls inside this one.
    std::vector<TWinControl*> TabList() const;
    virtual unsigned DialogCode() const { return 0; }

    void AlignControls();
    // The area children are aligned in (a group box leaves room for its caption).
    virtual RECT AlignRect() const { return ClientRect(); }

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    virtual void DoEnter();
    virtual void DoExit();
    // Key handling of the focused control; a handler may clear the key.
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual void KeyPress(char& key);
    // A control that takes focus when clicked (standard controls do; panels do not).
    virtual bool FocusOnClick() const { return false; }
    // A focused push button takes Enter for itself instead of the default button.
    virtual bool ClicksOnReturn() const { return false; }

    static void DescribeProperties(TPropertyTable& table);
    std::vector<TComponent*> GetChildren(TComponent* root) const override;

protected:
    void BeforeDestruction() override;
    void PaintControl() override;
    // Paints the background of the control's client area (colour fill by default).
    virtual void PaintBackground(TCanvas* canvas);
    void Resize() override;
    void FontChanged() override;
    void ColorChanged() override;
    void EnabledChanged() override;
    void Loaded() override;

private:
    friend class TControl;   // the other side of the parent-child relation
    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FWinControls;
    bool FTabStop = false;
    int FTabOrder = -1;
    bool FAligning = false;
};

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    static constexpr const char* StaticClassName = "TGraphicControl";
    const char* ClassName() const override { return StaticClassName; }
    TCanvas* Canvas() { return ControlCanvas(); }

protected:
    virtual void Paint() {}
    void PaintControl() override;
};

class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    static constexpr const char* StaticClassName = "TCustomControl";
    const char* ClassName() const override { return StaticClassName; }
    TCanvas* Canvas() { return ControlCanvas(); }

protected:
    virtual void Paint() {}
    void PaintControl() override;
};
