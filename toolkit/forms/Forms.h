// SPDX-License-Identifier: MIT
// Forms (top-level windows), the screen and the application object with its
// message loop.
#pragma once

#include "toolkit/forms/Controls.h"
#include "toolkit/forms/FormFrame.h"
#include "toolkit/forms/FormPointer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Display;
}

class TMainMenu;

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter,
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = IDOK;
constexpr TModalResult mrCancel = IDCANCEL;
constexpr TModalResult mrAbort = IDABORT;
constexpr TModalResult mrRetry = IDRETRY;
constexpr TModalResult mrIgnore = IDIGNORE;
constexpr TModalResult mrYes = IDYES;
constexpr TModalResult mrNo = IDNO;

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl, public TControlHost {
public:
    explicit TCustomForm(TComponent* owner);
    static constexpr const char* StaticClassName = "TCustomForm";
    const char* ClassName() const override { return StaticClassName; }

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value);
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* menu);
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value) { FAutoScroll = value; }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool value) { FScaled = value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int value) { FTextHeight = value; }
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    // A drop-down window (combo list, menu): no frame, never activated.
    bool IsPopupWindow() const { return FPopupWindow; }
    void SetPopupWindow(bool value);

    TFrameMetrics Frame() const { return FrameMetricsOf(FBorderStyle); }
    // Where the frame's parts, the menu bar and the client area lie on the surface.
    TFrameLayout FrameLayout() const;
    int MenuHeight() const;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int value) override;
    void SetClientHeight(int value) override;
    POINT ClientOrigin() const override;
    bool Showing() const override { return Visible(); }
    TControlHost* AsHost() override { return this; }
    TCustomForm* HostForm() override { return this; }

    // Shows the form, brings it to the front and activates it (a drop-down
    // window is not activated).
    void Show() override;
    // Runs OnCloseQuery and OnClose; the action decides (hide for a secondary
    // form, the main form ends the program).
    void Close();
    // Shows the form and runs a nested loop until ModalResult is set; the
    // other forms take no input meanwhile.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    // Frees the form once the current message is handled.
    void Release();

    // The active window of the application.
    bool Active() const;
    TWinControl* ActiveControl() const override { return FActiveControl.Get(); }
    // Moves the focus within this form, with OnExit and OnEnter of the
    // controls and containers left and entered.
    void SetActiveControl(TWinControl* control) override;
    void FocusControl(TWinControl* control) { SetActiveControl(control); }
    void TakeFocus(TWinControl* control) override;
    void SelectNext(TWinControl* current, bool forward);
    // The default (Enter) and cancel (Escape) buttons register here.
    TWinControl* DefaultButton() const { return FDefaultButton.Get(); }
    TWinControl* CancelButton() const { return FCancelButton.Get(); }
    void SetDefaultButton(TWinControl* button, bool isDefault);
    void SetCancelButton(TWinControl* button, bool isCancel);
    void SetFocus() override;

    void SetIconPixels(const std::vector<uint32_t>& argb, int width, int height);
    // Takes the icon from the icon file compiled in under `name`. Raises
    // EReadError when there is no such resource and EInvalidGraphic when it
    // holds no icon, both naming the resource.
    void SetIconResource(const std::string& name);

    // Reads the form's description resource into it, then raises OnCreate.
    void InitFromDescription(const std::string& resourceName, const TFormBindings* bindings);

    HWND Handle() const { return FHandle; }
    // The backing bitmap: the whole window, frame and menu bar included.
    TBitmap* Surface() override { return FSurface.get(); }
    // Where the client area's top-left corner lies on the surface.
    POINT ClientSurfaceOrigin() const override;
    RECT MenuBarRect() const { return FrameLayout().MenuBar; }
    // Which part of the window (an HT value) lies at a point of the surface.
    int HitTest(POINT surfacePoint);
    void Minimize();
    // Dirty rectangles in surface coordinates; painted in the next paint pass.
    void InvalidateSurface(const RECT& r) override;
    bool HasDirtyArea() const { return !IsRectEmpty(FDirty); }
    void PaintNow() override;
    void MenuChanged();
    // Controls moved, appeared or went away: when the pointer rests on this
    // window, it is hit-tested again once the present message is done.
    void RecheckMouseLater() override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    void WndProc(TMessage& message) override;
    void SetBounds(int left, int top, int width, int height) override;
    void Invalidate() override;
    static void DescribeProperties(TPropertyTable& table);

protected:
    void BeforeDestruction() override;
    void Notification(TComponent* component, TOperation operation) override;
    void VisibleChanged() override;
    void TextChanged() override;
    void PaintBackground(TCanvas* canvas) override;
    virtual void DoCreate();
    virtual void DoClose(TCloseAction& action);
    virtual void Activate();
    virtual void Deactivate();

private:
    LRESULT NativeMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void CreateNativeWindow();
    void PlaceForFirstShow();
    // Handles messages until the modal result is set, with this form the modal one.
    void RunModalLoop();
    void SyncNativeBounds();
    NativeWindowStyle NativeStyle() const;
    void ResizeSurface();
    // The part of the window the display shows: all of it, but for the
    // sizing border of a maximised window, which lies outside the work area.
    RECT NativeRect() const;
    POINT NativeOffset() const;
    void HandleActivate(bool active);
    void HandleMouse(const platform::MouseInput& input);
    // The pointer moved onto another control (nullptr: off the window): the
    // old one hears that it left, the new one that it entered.
    void SetHover(TControl* control);
    void RecheckMouse();
    // Presses, moves and releases on the frame: caption buttons, moving and sizing.
    bool HandleFrameMouse(const platform::MouseInput& input, POINT surfacePoint);
    void ClickCaptionButton(int area);
    void TrackMoveSize(POINT cursor);
    void PaintNonClient();
    const TBitmap* CaptionIcon() const;
    void InvalidateNonClient();
    void OwnNativeWindow();
    void HandleKey(const platform::KeyInput& input);
    void PaintTree(TWinControl* control, const RECT& clip);
    void PaintMenuBar();
    void ApplyMaximized();

    TFormBorderStyle FBorderStyle = bsSizeable;
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDefaultPosOnly;
    TWindowState FWindowState = wsNormal;
    RECT FRestoredBounds{};       // where a maximised window goes back to
    TMainMenu* FMenu = nullptr;   // its going away changes the client area
    bool FAutoScroll = true;
    bool FScaled = true;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    bool FKeyPreview = false;
    bool FPopupWindow = false;
    bool FShownOnce = false;
    bool FInShowModal = false;
    TModalResult FModalResult = mrNone;
    TComponentRef<TWinControl> FActiveControl;
    TComponentRef<TWinControl> FDefaultButton;
    TComponentRef<TWinControl> FCancelButton;
    HWND FHandle = nullptr;
    std::unique_ptr<TBitmap> FSurface;
    RECT FDirty{};
    bool FPainting = false;
    bool FSyncingFromNative = false;
    NativeWindowStyle FLastStyle;
    std::vector<uint32_t> FIcon;
    int FIconWidth = 0, FIconHeight = 0;
    std::unique_ptr<TBitmap> FCaptionIcon;   // 16 x 16, from FIcon
    TFormPointer FPointer;
    bool FPaintedOnce = false;
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
    static constexpr const char* StaticClassName = "TForm";
    const char* ClassName() const override { return StaticClassName; }
};

class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* owner) : TComponent(owner) {}
    const char* ClassName() const override { return "TScreen"; }
    int Width() const;
    int Height() const;
    RECT WorkAreaRect() const;
    int WorkAreaLeft() const { return WorkAreaRect().left; }
    int WorkAreaTop() const { return WorkAreaRect().top; }
    int WorkAreaWidth() const { return WorkAreaRect().right - WorkAreaRect().left; }
    int WorkAreaHeight() const { return WorkAreaRect().bottom - WorkAreaRect().top; }
    // Forms in creation order.
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* Forms(int index) const { return FForms.at(static_cast<size_t>(index)); }
    TCustomForm* ActiveForm() const { return FActiveForm.Get(); }
    TWinControl* ActiveControl() const;
    // Whether a form is still on the screen (not yet freed).
    bool HasForm(const TCustomForm* form) const;

    // A form joins the list when it is made and leaves it when it is freed.
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    // The window system activated a form (nullptr: none of ours).
    void SetActiveForm(TCustomForm* form) { FActiveForm = form; }
    // A form lost the activation; it stops being the active form unless another took over already.
    void FormDeactivated(TCustomForm* form);
    // How far down and right the next window of default position goes: a
    // little further for each, starting over after eight.
    int NextCascadeOffset();

private:
    std::vector<TCustomForm*> FForms;
    TComponentRef<TCustomForm> FActiveForm;
    int FCascade = 0;   // windows of default position placed so far
};

using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* owner);
    const char* ClassName() const override { return "TApplication"; }

    // Creates a form owned by the application; the first one becomes the main form.
    template <class T>
    void CreateForm(T*& reference)
    {
        reference = new T(this);
        if (!FMainForm)
            FMainForm = reference;
    }
    TCustomForm* MainForm() const { return FMainForm.Get(); }
    // Shows the main form and runs the message loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    int ExitCode() const { return FExitCode; }

    // Handles one message; false when the queue was empty.
    bool ProcessMessage();
    // Handles everything queued, then returns.
    void ProcessMessages();
    // One round of the loop: a message, or else the idle handling and a wait.
    void HandleMessage();
    // Runs OnIdle (once per empty queue) as the loop does.
    void Idle();

    TIdleEvent OnIdle;
    // The standard exception report: a message box with the text; the program
    // goes on. One report per source at a time: a failure of a source whose
    // report is up already is not reported again.
    void HandleException(TObject* sender);
    // Whether the report of a failure of `source` is up. A timer does not run
    // its handler meanwhile, though its ticks fall due under the report's box.
    bool Reporting(const TObject* source) const;
    void ShowException(const std::exception& e);
    int MessageBox(const std::string& text, const std::string& caption, UINT flags);

    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    HWND Handle() const { return FHandle; }

    // A drop-down window open above the forms: a press anywhere else, or the
    // deactivation of its owner form, closes it through `dismiss`.
    void SetDropDown(TCustomForm* popup, TNotifyEvent dismiss);
    TCustomForm* DropDown() const { return FDropDown.Get(); }
    void CloseDropDown();

    // While a modal form runs, only it (and its drop-downs) take input.
    TCustomForm* ModalForm() const { return FModalForms.empty() ? nullptr : FModalForms.back().Get(); }
    bool AcceptsInput(const TCustomForm* form) const;

    // Makes a form the modal one for as long as the scope lives: however the
    // modal loop ends, by a result, an early return or an exception, the form
    // leaves the modal stack with it.
    class TModalScope {
    public:
        TModalScope(TApplication* application, TCustomForm* form);
        ~TModalScope();
        TModalScope(const TModalScope&) = delete;
        TModalScope& operator=(const TModalScope&) = delete;

    private:
        TApplication* FApplication;
    };

    // A form lost the activation: a drop-down of its controls closes.
    void FormDeactivated(TCustomForm* form);

    // Test drivers on a display that never blocks set this: a modal loop
    // calls it whenever its queue runs empty, so the test can act in it.
    std::function<void(TCustomForm* modal)> ModalIdleHook;

protected:
    void BeforeDestruction() override;

private:
    LRESULT AppWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    TComponentRef<TCustomForm> FMainForm;
    bool FTerminated = false;
    int FExitCode = 0;
    bool FIdleDone = false;   // OnIdle has run for the present empty queue
    std::string FTitle;
    HWND FHandle = nullptr;
    TComponentRef<TCustomForm> FDropDown;
    TNotifyEvent FDropDownDismiss;
    // Innermost last; a form freed inside its own modal loop reads nullptr.
    std::vector<TComponentRef<TCustomForm>> FModalForms;
    std::vector<const TObject*> FReporting;   // sources whose report is up
};

// The form a component drops from: for a drop-down window or a popup, the
// form of the control (or the form itself) that owns it; nullptr when it has
// no such owner.
TCustomForm* OwnerFormOf(const TComponent* component);

// The application object and the screen of the running program.
extern TApplication* Application;
extern TScreen* Screen;
