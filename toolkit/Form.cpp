/*
 * Implements a top-level form whose outer bounds hold a frame set by its border style, a caption
 * and, when its menu has visible items, a menu bar; its client size is what remains after these.
 * The native window is made on first show. After that, each SetBounds refits the off-screen
 * surface, marks it all dirty and sends the client rectangle and any changed style flags to the
 * native window. WM_MOVE and WM_SIZE coming back from the native window set FSyncingFromNative so
 * they are not sent back. Forms share Screen's form list and active form, and Application's modal
 * stack.
 */
#include "Forms.h"
#include "Menus.h"
#include "Streaming.h"

#include <algorithm>

// Gives the border thickness and caption height for a style. Styles not listed get the sizeable
// frame; bsNone has neither, so its client size is its outer size less the menu bar.
TFrameMetrics FrameMetricsOf(TFormBorderStyle style)
{
    switch (style) {
    case bsNone:
        return {0, 0};
    case bsSingle:
    case bsDialog:
        return {3, 19};
    case bsToolWindow:
        return {3, 16};
    case bsSizeToolWin:
        return {4, 16};
    case bsSizeable:
    default:
        return {4, 19};
    }
}

// Forms start hidden at 320x240 and have no native window until VisibleChanged makes one on first
// show. The form joins Screen's list here and leaves it in BeforeDestruction.
TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner)
{
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    SetVisibleQuietly(false);
    if (Screen)
        Screen->FForms.push_back(this);
}

// OnDestroy runs while the form is still listed and still linked to its menu. The menu's back link
// is cleared only if it still names this form. The native window is destroyed after the base class
// has torn down.
void TCustomForm::BeforeDestruction()
{
    if (OnDestroy)
        OnDestroy(this);
    if (Screen) {
        auto& forms = Screen->FForms;
        forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
        if (Screen->FActiveForm == this)
            Screen->FActiveForm = nullptr;
    }
    FActiveControl = nullptr;
    if (FMenu && FMenu->Form() == this)
        FMenu->SetForm(nullptr);
    TWinControl::BeforeDestruction();
    if (FHandle) {
        DestroyWindow(FHandle);
        FHandle = nullptr;
    }
}

void TCustomForm::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    // Only removals matter: each reference to a component being removed is cleared. Losing the
    // menu gives its rows back to the client area.
    if (operation != opRemove)
        return;
    if (component == FMenu) {
        FMenu = nullptr;
        MenuChanged();
    }
    if (component == FActiveControl)
        FActiveControl = nullptr;
    if (component == FDefaultButton)
        FDefaultButton = nullptr;
    if (component == FCancelButton)
        FCancelButton = nullptr;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    // The client size is read under the old style's frame and written back under the new one, so
    // only the outer size changes.
    int cw = ClientWidth(), ch = ClientHeight();
    FBorderStyle = value;
    // The client area keeps its size; the frame grows or shrinks around it.
    SetClientWidth(cw);
    SetClientHeight(ch);
    SyncNativeBounds();
}

void TCustomForm::SetFormStyle(TFormStyle value)
{
    if (value == FFormStyle)
        return;
    FFormStyle = value;
    SyncNativeBounds();
}

void TCustomForm::SetPopupWindow(bool value)
{
    FPopupWindow = value;
    // The field is written directly, so a popup gets bsNone without the client-size keeping or
    // native sync that SetBorderStyle does.
    if (value)
        FBorderStyle = bsNone;
}

void TCustomForm::SetWindowState(TWindowState value)
{
    if (value == FWindowState)
        return;
    FWindowState = value;
    // A hidden form takes the new state on its next show, through VisibleChanged. Leaving
    // wsMaximized keeps the current bounds.
    if (Visible())
        ApplyMaximized();
}

void TCustomForm::SetMenu(TMainMenu* menu)
{
    if (menu == FMenu)
        return;
    // FreeNotification makes Notification clear FMenu when the new menu is removed.
    if (FMenu && FMenu->Form() == this)
        FMenu->SetForm(nullptr);
    FMenu = menu;
    if (menu) {
        menu->FreeNotification(this);
        menu->SetForm(this);
    }
    MenuChanged();
}

int TCustomForm::MenuHeight() const
{
    return FMenu && FMenu->HasVisibleItems() ? MenuBarHeight : 0;
}

void TCustomForm::MenuChanged()
{
    // The outer size stays; the client area gives up or takes back the bar's rows.
    int oldClientHeight = ClientHeight();
    // Resize fires only when the client height actually changed.
    ResizeSurface();
    if (ClientHeight() != oldClientHeight)
        Resize();
    Invalidate();
}

int TCustomForm::ClientWidth() const
{
    return std::max(0, Width() - 2 * Frame().Border);
}

int TCustomForm::ClientHeight() const
{
    return std::max(0, Height() - 2 * Frame().Border - Frame().Caption - MenuHeight());
}

void TCustomForm::SetClientWidth(int value)
{
    SetWidth(value + 2 * Frame().Border);
}

void TCustomForm::SetClientHeight(int value)
{
    SetHeight(value + 2 * Frame().Border + Frame().Caption + MenuHeight());
}

POINT TCustomForm::ClientOrigin() const
{
    // The client origin lies below the menu bar, but NativeClientRect starts above it. The native
    // client area includes the bar rows, which the form paints on its own surface.
    return POINT{Left() + Frame().Border, Top() + Frame().Border + Frame().Caption + MenuHeight()};
}

RECT TCustomForm::NativeClientRect() const
{
    int x = Left() + Frame().Border, y = Top() + Frame().Border + Frame().Caption;
    return Bounds(x, y, ClientWidth(), MenuHeight() + ClientHeight());
}

NativeWindowStyle TCustomForm::NativeStyle() const
{
    NativeWindowStyle s;
    s.TopMost = FFormStyle == fsStayOnTop;
    s.ToolWindow = FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin;
    s.Popup = FPopupWindow;
    s.Resizable = FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin;
    int extraW = 2 * Frame().Border, extraH = 2 * Frame().Border + Frame().Caption;
    // Constraints are outer sizes. They become client minimums by taking off the frame, but not
    // the menu bar; with bsNone, a MinWidth of 200 gives 200, and a zero constraint stays 0.
    s.MinClientWidth = Constraints()->MinWidth() > 0 ? std::max(0, Constraints()->MinWidth() - extraW) : 0;
    s.MinClientHeight = Constraints()->MinHeight() > 0 ? std::max(0, Constraints()->MinHeight() - extraH) : 0;
    return s;
}

void TCustomForm::CreateNativeWindow()
{
    // The style is remembered so SyncNativeBounds can detect a change. An icon set before the
    // window existed is applied here.
    FLastStyle = NativeStyle();
    FHandle = CreateTopLevelWindow(
        [this](HWND, UINT msg, WPARAM w, LPARAM l) { return NativeMessage(msg, w, l); }, FLastStyle,
        NativeClientRect());
    SetNativeWindowTitle(FHandle, Caption());
    if (!FIcon.empty())
        SetNativeWindowIcon(FHandle, FIcon.data(), FIconWidth, FIconHeight);
    ResizeSurface();
}

void TCustomForm::SyncNativeBounds()
{
    // Skipped while handling WM_MOVE or WM_SIZE, because the native window already has those
    // bounds. The style is sent again only when a field differs; the bounds are always sent.
    if (!FHandle || FSyncingFromNative)
        return;
    NativeWindowStyle style = NativeStyle();
    if (style.TopMost != FLastStyle.TopMost || style.ToolWindow != FLastStyle.ToolWindow ||
        style.Popup != FLastStyle.Popup || style.Resizable != FLastStyle.Resizable ||
        style.MinClientWidth != FLastStyle.MinClientWidth || style.MinClientHeight != FLastStyle.MinClientHeight) {
        FLastStyle = style;
        SetNativeWindowStyle(FHandle, style);
    }
    SetNativeWindowBounds(FHandle, NativeClientRect());
}

void TCustomForm::ResizeSurface()
{
    if (!FHandle)
        return;
    if (!FSurface)
        FSurface = std::make_unique<TBitmap>();
    // The surface covers the bar rows plus the client area. The whole surface is marked dirty,
    // replacing rather than joining the earlier dirty area.
    int w = ClientWidth(), h = MenuHeight() + ClientHeight();
    if (FSurface->Width() != w || FSurface->Height() != h)
        FSurface->SetSize(w, h);
    FDirty = Rect(0, 0, w, h);
    if (Visible())
        InvalidateWindow(FHandle);
}

void TCustomForm::SetBounds(int left, int top, int width, int height)
{
    TWinControl::SetBounds(left, top, width, height);
    // Runs for every bounds change, including those from native messages, so the surface always
    // fits.
    ResizeSurface();
    SyncNativeBounds();
}

void TCustomForm::TextChanged()
{
    if (FHandle)
        SetNativeWindowTitle(FHandle, Caption());
}

void TCustomForm::SetIconPixels(const std::vector<uint32_t>& argb, int width, int height)
{
    // The pixels are kept so a native window created later still gets the icon.
    FIcon = argb;
    FIconWidth = width;
    FIconHeight = height;
    if (FHandle && !FIcon.empty())
        SetNativeWindowIcon(FHandle, FIcon.data(), width, height);
}

void TCustomForm::InitFromDescription(const std::string& resourceName, const TFormBindings* bindings)
{
    ReadDescriptionResource(this, resourceName, bindings);
    DoCreate();
}

void TCustomForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

// ---- showing, placing, closing ----

void TCustomForm::Show()
{
    // SetVisible leads to VisibleChanged, which creates the native window when needed. Popup
    // windows are raised but never activated.
    SetVisible(true);
    if (FHandle) {
        RaiseNativeWindow(FHandle);
        if (!FPopupWindow && !Active())
            ActivateNativeWindow(FHandle);
    }
}

void TCustomForm::Hide()
{
    SetVisible(false);
}

void TCustomForm::VisibleChanged()
{
    TWinControl::VisibleChanged();
    if (Visible()) {
        if (!FHandle)
            CreateNativeWindow();
        // Placement happens once per form. Maximizing comes after it, so it overrides the placed
        // bounds.
        if (!FShownOnce) {
            FShownOnce = true;
            PlaceForFirstShow();
        }
        ApplyMaximized();
        SyncNativeBounds();
        ShowNativeWindow(FHandle, true);
        FDirty = Rect(0, 0, FSurface ? FSurface->Width() : 0, FSurface ? FSurface->Height() : 0);
        InvalidateWindow(FHandle);
        if (OnShow)
            OnShow(this);
    } else {
        if (FHandle)
            ShowNativeWindow(FHandle, false);
        if (FMenu)
            FMenu->CloseMenus();
        // A drop-down whose owner is a control on this form is closed along with the form. The
        // dynamic_cast checks that the owner is a control before ParentForm is called.
        if (Application && Application->DropDown() && Application->DropDown() != this &&
            Application->DropDown()->Owner() && dynamic_cast<TControl*>(Application->DropDown()->Owner()) &&
            static_cast<TControl*>(Application->DropDown()->Owner())->ParentForm() == this)
            Application->CloseDropDown();
        if (OnHide)
            OnHide(this);
    }
}

void TCustomForm::PlaceForFirstShow()
{
    // Without a Screen, placement uses a 1024x768 area at the origin.
    RECT work = Screen ? Screen->WorkAreaRect() : Rect(0, 0, 1024, 768);
    auto centreOn = [&](const RECT& r) {
        // Keeps the size and centres the form. A form wider than the area gets a negative offset:
        // width 1100 in a 1024-wide area gives left -38.
        SetBounds(r.left + (r.right - r.left - Width()) / 2, r.top + (r.bottom - r.top - Height()) / 2, Width(),
                  Height());
    };
    switch (FPosition) {
    case poDefault:
    case poDefaultPosOnly:
    case poDefaultSizeOnly: {
        // The window system's cascade: each new window a little further down and right.
        int step = Screen ? 24 * (Screen->FCascade++ % 8) : 0;
        SetBounds(work.left + 8 + step, work.top + 8 + step, Width(), Height());
        break;
    }
    case poScreenCenter:
    case poDesktopCenter:
        centreOn(work);
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TCustomForm* other = nullptr;
        // Centres on the owner if it is a form, otherwise on the main form. The work area is used
        // when that form is missing, hidden or this form.
        if (FPosition == poOwnerFormCenter)
            other = dynamic_cast<TCustomForm*>(Owner());
        if (!other && Application)
            other = Application->MainForm();
        if (other && other != this && other->Visible())
            centreOn(other->BoundsRect());
        else
            centreOn(work);
        break;
    }
    case poDesigned:
    default:
        break;
    }
}

void TCustomForm::ApplyMaximized()
{
    if (FWindowState != wsMaximized && Align() != alClient)
        return;
    RECT work = Screen ? Screen->WorkAreaRect() : Rect(0, 0, 1024, 768);
    // As on the classic desktop, a maximised window's sizing border lies just
    // outside the work area, so its client area spans the whole width.
    int border = FWindowState == wsMaximized ? Frame().Border : 0;
    SetBounds(work.left - border, work.top - border, work.right - work.left + 2 * border,
              work.bottom - work.top + 2 * border);
}

void TCustomForm::Close()
{
    if (IsDestroying())
        return;
    // OnCloseQuery can veto the close. OnClose can change the action, which starts as caHide, and
    // caNone stops here.
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    if (!canClose)
        return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone)
        return;
    // Inside ShowModal, only a modal result is set, which ends the loop; the action is ignored,
    // and an existing result such as mrOk is kept.
    if (FInShowModal) {
        if (FModalResult == mrNone)
            FModalResult = mrCancel;
        return;
    }
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    // caFree goes through Release, so freeing happens later from the message loop.
    if (action == caFree)
        Release();
    else
        Hide();
}

void TCustomForm::DoClose(TCloseAction& action)
{
    if (OnClose)
        OnClose(this, action);
}

TModalResult TCustomForm::ShowModal()
{
    // Application must exist, since it is used here without a check.
    if (FInShowModal || Visible())
        throw EInvalidOperation("Cannot make a visible window modal");
    FInShowModal = true;
    // The old result is cleared so the loop does not end at once. The push and pop of the modal
    // stack and the final Hide happen on both the normal and the exception path.
    FModalResult = mrNone;
    Application->FModalForms.push_back(this);
    try {
        Show();
        // When no message was waiting, idle processing runs, then the hook if one is set,
        // otherwise WaitMessage blocks.
        while (FModalResult == mrNone && !Application->Terminated()) {
            if (Application->ProcessMessage())
                continue;
            Application->Idle();
            if (Application->ModalIdleHook)
                Application->ModalIdleHook(this);
            else
                WaitMessage();
        }
    } catch (...) {
        Application->FModalForms.pop_back();
        FInShowModal = false;
        Hide();
        throw;
    }
    Application->FModalForms.pop_back();
    FInShowModal = false;
    Hide();
    return FModalResult;
}

void TCustomForm::Release()
{
    if (Application)
        PostMessage(Application->Handle(), CM_RELEASE, 0, reinterpret_cast<LPARAM>(this));
}

bool TCustomForm::Active() const
{
    return Screen && Screen->ActiveForm() == this;
}

void TCustomForm::SetFocus()
{
    if (!Visible())
        return;
    if (FHandle && !FPopupWindow)
        ActivateNativeWindow(FHandle);
}

void TCustomForm::SetDefaultButton(TWinControl* button, bool isDefault)
{
    // The slot is cleared only if it holds this button, so a button that stops being default
    // cannot unset another.
    if (isDefault)
        FDefaultButton = button;
    else if (FDefaultButton == button)
        FDefaultButton = nullptr;
}

void TCustomForm::SetCancelButton(TWinControl* button, bool isCancel)
{
    if (isCancel)
        FCancelButton = button;
    else if (FCancelButton == button)
        FCancelButton = nullptr;
}

void TCustomForm::SetActiveControl(TWinControl* control)
{
    if (control == FActiveControl)
        return;
    // Passing the form itself means no active control. During destruction only the pointer
    // changes, and no events run.
    if (control == this)
        control = nullptr;
    TWinControl* old = FActiveControl;
    if (IsDestroying()) {
        FActiveControl = control;
        return;
    }
    // The chains of containers from each control up to the form.
    auto chain = [this](TWinControl* c) {
        std::vector<TWinControl*> out;
        for (TWinControl* p = c; p && p != this; p = p->Parent())
            out.push_back(p);
        return out;
    };
    // Shared containers are trimmed from the top. Edit1 and Edit2 in Panel1 give [Edit1, Panel1]
    // and [Edit2, Panel1], trimmed to [Edit1] and [Edit2], so Panel1 gets neither exit nor enter.
    std::vector<TWinControl*> oldChain = chain(old), newChain = chain(control);
    while (!oldChain.empty() && !newChain.empty() && oldChain.back() == newChain.back()) {
        oldChain.pop_back();
        newChain.pop_back();
    }
    // The control is recorded before the events, so DoExit and DoEnter handlers see it as active.
    // Exits run innermost first; enters run outermost first.
    FActiveControl = control;
    if (old)
        old->Invalidate();
    if (control)
        control->Invalidate();
    for (TWinControl* c : oldChain)
        c->DoExit();
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        (*it)->DoEnter();
}

void TCustomForm::SelectNext(TWinControl* current, bool forward)
{
    std::vector<TWinControl*> list = TabList();
    list.erase(std::remove_if(list.begin(), list.end(), [](TWinControl* c) { return !c->CanFocus(); }), list.end());
    if (list.empty())
        return;
    auto it = std::find(list.begin(), list.end(), current);
    size_t index;
    // With three controls and current at index 0, going backward gives (0 + 3 - 1) % 3 = 2. If
    // current is not in the list, forward gives the first control and backward the last.
    if (it == list.end())
        index = forward ? 0 : list.size() - 1;
    else if (forward)
        index = (static_cast<size_t>(it - list.begin()) + 1) % list.size();
    else
        index = (static_cast<size_t>(it - list.begin()) + list.size() - 1) % list.size();
    list[index]->SetFocus();
}

void TCustomForm::HandleActivate(bool active)
{
    if (active) {
        // On activation with nothing active, the first focusable control in tab order is chosen
        // before OnActivate runs.
        if (!FActiveControl) {
            std::vector<TWinControl*> list = TabList();
            for (TWinControl* c : list)
                if (c->CanFocus()) {
                    SetActiveControl(c);
                    break;
                }
        }
        Activate();
    } else {
        if (FMenu)
            FMenu->CloseMenus();
        Deactivate();
    }
}

void TCustomForm::Activate()
{
    if (OnActivate)
        OnActivate(this);
}

void TCustomForm::Deactivate()
{
    if (OnDeactivate)
        OnDeactivate(this);
}

void TCustomForm::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ACTIVATE:
        HandleActivate(message.WParam != WA_INACTIVE);
        message.Result = 0;
        break;
    default:
        TWinControl::WndProc(message);
        break;
    }
}

LRESULT TCustomForm::NativeMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ACTIVATE:
        // Screen's active form is updated before Perform, so Active() is already correct inside
        // OnActivate and OnDeactivate.
        if (Screen) {
            if (wParam != WA_INACTIVE)
                Screen->FActiveForm = this;
            else if (Screen->FActiveForm == this)
                Screen->FActiveForm = nullptr;
        }
        if (wParam == WA_INACTIVE && Application)
            Application->FormDeactivated(this);
        return Perform(WM_ACTIVATE, wParam, lParam);
    case WM_PAINT:
        PaintNow();
        return 0;
    case WM_CLOSE:
        // A close from the native window is ignored when Application does not accept input for
        // this form.
        if (Application && !Application->AcceptsInput(this))
            return 0;
        Close();
        return 0;
    case WM_MOVE:
        FSyncingFromNative = true;
        // lParam is the native client origin, which is above the bar; taking off the border and
        // caption gives the outer left and top.
        SetBounds(GET_X_LPARAM(lParam) - Frame().Border, GET_Y_LPARAM(lParam) - Frame().Border - Frame().Caption,
                  Width(), Height());
        FSyncingFromNative = false;
        return 0;
    case WM_SIZE:
        FSyncingFromNative = true;
        // The native client height covers the bar plus the client area, so adding only the frame
        // gives back Height.
        SetBounds(Left(), Top(), LOWORD(static_cast<uintptr_t>(lParam)) + 2 * Frame().Border,
                  HIWORD(static_cast<uintptr_t>(lParam)) + 2 * Frame().Border + Frame().Caption);
        FSyncingFromNative = false;
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_MOUSELEAVE: {
        // The message starts with Result 0, which is returned unless HandleMouse or HandleKey
        // changes it.
        TMessage m{msg, wParam, lParam, 0};
        HandleMouse(m);
        return m.Result;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR: {
        TMessage m{msg, wParam, lParam, 0};
        HandleKey(m);
        return m.Result;
    }
    default:
        return DefWindowProc(FHandle, msg, wParam, lParam);
    }
}

// ---- description properties shared by all forms ----

void TCustomForm::Invalidate()
{
    if (FSurface)
        InvalidateSurface(Rect(0, 0, FSurface->Width(), FSurface->Height()));
}

void TCustomForm::InvalidateSurface(const RECT& r)
{
    if (!FSurface)
        return;
    // A native repaint is asked for only when the area was clean and no paint is running. PaintNow
    // asks for one itself if more became dirty meanwhile.
    RECT clipped = IntersectRect(r, Rect(0, 0, FSurface->Width(), FSurface->Height()));
    if (IsRectEmpty(clipped))
        return;
    bool wasClean = IsRectEmpty(FDirty);
    FDirty = UnionRect(FDirty, clipped);
    if (wasClean && FHandle && Visible() && !FPainting)
        InvalidateWindow(FHandle);
}
