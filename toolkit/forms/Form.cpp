// SPDX-License-Identifier: MIT
#include "toolkit/forms/Menus.h"
#include "toolkit/streaming/Streaming.h"

#include <algorithm>

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner)
{
    // This is the same style set that TControl starts with, given again explicitly for forms.
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    SetColor(clBtnFace);
    // The form has no native window yet, so the SetBounds override's ResizeSurface and
    // SyncNativeBounds have nothing to update.
    SetBounds(0, 0, 320, 240);
    // Visibility is cleared without running VisibleChanged, so the first Show is what places the
    // form and creates its native window.
    SetVisibleQuietly(false);
    if (Screen)
        Screen->AddForm(this);
}

void TCustomForm::BeforeDestruction()
{
    // OnDestroy runs first, while the children, the menu and the window are all still in place.
    if (OnDestroy)
        OnDestroy(this);
    if (Screen)
        Screen->RemoveForm(this);
    // The active control is cleared directly rather than through SetActiveControl, so no OnExit or
    // OnEnter handler runs while the form is being torn down.
    FActiveControl = nullptr;
    // The menu is unlinked only if it still names this form, so a menu that was moved to another
    // form keeps its link there.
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
    // SetMenu registers for free notification. When the menu is freed, the pointer is dropped and
    // the client area takes back the menu bar's rows.
    if (operation != opRemove)
        return;
    if (component == FMenu) {
        FMenu = nullptr;
        MenuChanged();
    }
}

void TCustomForm::InitFromDescription(const std::string& resourceName, const TFormBindings* bindings)
{
    // The whole description is read before OnCreate fires, so the handler already sees every
    // component it names.
    ReadDescriptionResource(this, resourceName, bindings);
    DoCreate();
}

void TCustomForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

// ---- style, state and menu ----

void TCustomForm::SetBorderStyle(TFormBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    // For example, a 320-wide form with a 4-pixel border has ClientWidth 312. If the new style's
    // border is 1, SetClientWidth(312) makes the form 314 wide.
    int cw = ClientWidth(), ch = ClientHeight();
    FBorderStyle = value;
    // The client area keeps its size; the frame grows or shrinks around it.
    SetClientWidth(cw);
    SetClientHeight(ch);
    // This also passes the new Resizable and ToolWindow flags to the native window when they
    // differ from the last ones sent.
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
    // The border style is set directly, without SetBorderStyle, so the client size is not kept and
    // the native window is not updated. Turning popup back off leaves the border style as it is.
    if (value)
        FBorderStyle = bsNone;
}

void TCustomForm::SetWindowState(TWindowState value)
{
    if (value == FWindowState)
        return;
    // Minimising only acts on the native window. FWindowState keeps its previous value, and
    // nothing happens without a window or while the form is hidden.
    if (value == wsMinimized) {
        Minimize();
        return;
    }
    TWindowState old = FWindowState;
    FWindowState = value;
    // Restored bounds are captured only on the way from normal to maximised, so a maximised size
    // is never saved as the restored one.
    if (value == wsMaximized && old == wsNormal)
        FRestoredBounds = BoundsRect();
    // While the form is hidden, only the state is recorded; VisibleChanged calls ApplyMaximized on
    // the next show.
    if (!Visible())
        return;
    // An alClient form is skipped here because ApplyMaximized fills the work area with it in every
    // state.
    if (value == wsNormal && !IsRectEmpty(FRestoredBounds) && Align() != alClient) {
        RECT r = FRestoredBounds;
        SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    ApplyMaximized();
    SyncNativeBounds();
    InvalidateNonClient();
}

void TCustomForm::Minimize()
{
    if (FHandle && Visible())
        MinimizeNativeWindow(FHandle);
}

void TCustomForm::SetMenu(TMainMenu* menu)
{
    if (menu == FMenu)
        return;
    // The old menu is unlinked only if it still points at this form.
    if (FMenu && FMenu->Form() == this)
        FMenu->SetForm(nullptr);
    FMenu = menu;
    if (menu) {
        // Free notification makes Notification clear FMenu if the menu is freed while it is
        // attached.
        menu->FreeNotification(this);
        menu->SetForm(this);
    }
    MenuChanged();
}

// A menu with no visible items takes no rows, so it leaves the client area unchanged.
int TCustomForm::MenuHeight() const { return FMenu && FMenu->HasVisibleItems() ? MenuBarHeight : 0; }

void TCustomForm::MenuChanged()
{
    // The outer size stays; the client area gives up or takes back the bar's rows.
    int oldClientHeight = ClientHeight();
    // The surface keeps the outer size, but every pixel is marked dirty, because the client area
    // starts at a different row.
    ResizeSurface();
    if (ClientHeight() != oldClientHeight)
        Resize();
    Invalidate();
}

// ---- frame and client area ----

int TCustomForm::ClientWidth() const { return std::max(0, Width() - 2 * Frame().Border); }

// For example, a 240-high form with a 4-pixel border, a 20-pixel caption and a 20-pixel menu bar
// gives 240 - 8 - 20 - 20 = 192. The result is never below 0.
int TCustomForm::ClientHeight() const
{
    return std::max(0, Height() - 2 * Frame().Border - Frame().Caption - MenuHeight());
}

void TCustomForm::SetClientWidth(int value) { SetWidth(value + 2 * Frame().Border); }

// This is the inverse of ClientHeight apart from the clamp, so the menu bar's rows are added back
// to the outer height.
void TCustomForm::SetClientHeight(int value) { SetHeight(value + 2 * Frame().Border + Frame().Caption + MenuHeight()); }

POINT TCustomForm::ClientOrigin() const
{
    // The surface covers the whole outer window, so the client area's screen position is the
    // form's Left and Top plus the client offset on the surface.
    POINT origin = ClientSurfaceOrigin();
    return POINT{Left() + origin.x, Top() + origin.y};
}

TFrameLayout TCustomForm::FrameLayout() const
{
    // Whether a caption icon exists, including one borrowed from the main form, is passed on so
    // the layout can leave room for it.
    return LayoutFrame(TFrameOptions{FBorderStyle, Width(), Height(), MenuHeight(), CaptionIcon() != nullptr});
}

// Windows without an icon of their own show the main window's.
const TBitmap* TCustomForm::CaptionIcon() const
{
    if (FCaptionIcon)
        return FCaptionIcon.get();
    // The main form itself, or any form when there is no Application or main form, gets nullptr if
    // it has no icon of its own.
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    return main && main != this ? main->FCaptionIcon.get() : nullptr;
}

POINT TCustomForm::ClientSurfaceOrigin() const
{
    // The client area starts inside the left border, and below the top border, the caption and the
    // menu bar.
    return POINT{Frame().Border, Frame().Border + Frame().Caption + MenuHeight()};
}

// ---- the native window ----

POINT TCustomForm::NativeOffset() const
{
    // A maximised form's sizing border lies outside the work area, as ApplyMaximized places it.
    // The native window is inset by that border on every side, so it covers only the visible part.
    int border = FWindowState == wsMaximized ? Frame().Border : 0;
    return POINT{border, border};
}

RECT TCustomForm::NativeRect() const
{
    POINT inset = NativeOffset();
    // For example, a maximised form at -4,-4 with size 1032 x 776 and a 4-pixel border gives the
    // native rectangle 0,0 to 1024,768.
    return Rect(Left() + inset.x, Top() + inset.y, Left() + Width() - inset.x, Top() + Height() - inset.y);
}

NativeWindowStyle TCustomForm::NativeStyle() const
{
    NativeWindowStyle s;
    s.TopMost = FFormStyle == fsStayOnTop;
    // Every window but the main one belongs to the main one, as a utility window.
    bool secondary = Application && Application->MainForm() && Application->MainForm() != this;
    s.ToolWindow = FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin || secondary;
    s.Popup = FPopupWindow;
    s.Resizable = FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin;
    s.Maximized = FWindowState == wsMaximized;
    // Only the minimum sizes are passed to the native window.
    s.MinWidth = Constraints()->MinWidth();
    s.MinHeight = Constraints()->MinHeight();
    return s;
}

void TCustomForm::CreateNativeWindow()
{
    // The style is recorded so that SyncNativeBounds sends a new one only when something in it
    // differs.
    FLastStyle = NativeStyle();
    FHandle = CreateTopLevelWindow([this](HWND, UINT msg, WPARAM w, LPARAM l) { return NativeMessage(msg, w, l); },
                                   FLastStyle, NativeRect());
    // Input that is not mouse input is handled as key input. The callbacks capture this, and
    // BeforeDestruction destroys the window before the form is gone.
    SetWindowInputProc(FHandle, [this](HWND, const platform::Input& input) {
        if (auto* mouse = std::get_if<platform::MouseInput>(&input))
            HandleMouse(*mouse);
        else
            HandleKey(std::get<platform::KeyInput>(input));
    });
    SetNativeWindowTitle(FHandle, Caption());
    if (!FIcon.empty())
        SetNativeWindowIcon(FHandle, FIcon.data(), FIconWidth, FIconHeight);
    // Ownership and the surface both need FHandle, so they come after the window is created.
    OwnNativeWindow();
    ResizeSurface();
}

void TCustomForm::OwnNativeWindow()
{
    // Popup windows, and forms of an application with no main form yet, get no owner.
    if (FPopupWindow || !Application || !Application->MainForm())
        return;
    TCustomForm* main = Application->MainForm();
    if (main != this) {
        if (main->FHandle)
            SetNativeWindowOwner(FHandle, main->FHandle);
        return;
    }
    // Windows made before the main one had a window of its own.
    for (int i = 0; Screen && i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form != this && form->FHandle && !form->FPopupWindow)
            SetNativeWindowOwner(form->FHandle, FHandle);
    }
}

void TCustomForm::SyncNativeBounds()
{
    // While WM_MOVE or WM_SIZE is being applied, the bounds came from the native window. Sending
    // them back would start an echo of move and size messages.
    if (!FHandle || FSyncingFromNative)
        return;
    NativeWindowStyle style = NativeStyle();
    if (!(style == FLastStyle)) {
        FLastStyle = style;
        SetNativeWindowStyle(FHandle, style);
    }
    SetNativeWindowBounds(FHandle, NativeRect());
}

void TCustomForm::ResizeSurface()
{
    if (!FHandle)
        return;
    // The surface is created on the first call after a window exists. It is reallocated at the
    // outer size on every later call.
    if (!FSurface)
        FSurface = std::make_unique<TBitmap>();
    // The whole surface is painted again before it is shown.
    FSurface->Reallocate(Width(), Height());
    FDirty = Rect(0, 0, Width(), Height());
    // A hidden form only records the dirty area; VisibleChanged invalidates the window when the
    // form is shown.
    if (Visible())
        InvalidateWindow(FHandle);
}

void TCustomForm::SetBounds(int left, int top, int width, int height)
{
    // The base class sets the new size first, so the surface and the native window follow the
    // updated Width and Height.
    TWinControl::SetBounds(left, top, width, height);
    ResizeSurface();
    SyncNativeBounds();
}

void TCustomForm::TextChanged()
{
    // The title goes to the native window, and the drawn caption bar is repainted as well.
    if (FHandle)
        SetNativeWindowTitle(FHandle, Caption());
    InvalidateNonClient();
}

void TCustomForm::SetIconPixels(const std::vector<uint32_t>& argb, int width, int height)
{
    FIcon = argb;
    FIconWidth = width;
    FIconHeight = height;
    // Clearing the caption icon first means a buffer that is too small for the given size leaves
    // no caption icon.
    FCaptionIcon.reset();
    if (!FIcon.empty() && width > 0 && height > 0 && FIcon.size() >= static_cast<size_t>(width) * height) {
        // The caption shows it at 16 x 16, every pixel taken from its place in the original.
        constexpr int Size = 16;
        FCaptionIcon = std::make_unique<TBitmap>();
        FCaptionIcon->SetSize(Size, Size);
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                FCaptionIcon->ScanLine(y)[x] = FIcon[static_cast<size_t>(y * height / Size) * width + x * width / Size];
    }
    if (FHandle && !FIcon.empty())
        SetNativeWindowIcon(FHandle, FIcon.data(), width, height);
    // The windows without an icon of their own show the main window's.
    for (int i = 0; Screen && i < Screen->FormCount(); ++i)
        Screen->Forms(i)->InvalidateNonClient();
}

// ---- showing, placing, closing ----

void TCustomForm::Show()
{
    // SetVisible runs VisibleChanged, which creates the window on the first show. The window is
    // then raised, and activated unless it is a popup or already active.
    SetVisible(true);
    if (FHandle) {
        RaiseNativeWindow(FHandle);
        if (!FPopupWindow && !Active())
            ActivateNativeWindow(FHandle);
    }
}

void TCustomForm::VisibleChanged()
{
    TWinControl::VisibleChanged();
    if (Visible()) {
        // Placed before its native window and surface are made, so that both
        // are made once, at their final size.
        if (!FShownOnce) {
            FShownOnce = true;
            PlaceForFirstShow();
        }
        // Maximised and alClient forms take their work-area bounds before the window is created,
        // so the window is created at its final size.
        ApplyMaximized();
        if (!FHandle)
            CreateNativeWindow();
        SyncNativeBounds();
        ShowNativeWindow(FHandle, true);
        // The whole surface is marked dirty so the first frame shown is fully painted. A surface
        // exists here once CreateNativeWindow has run.
        FDirty = Rect(0, 0, FSurface ? FSurface->Width() : 0, FSurface ? FSurface->Height() : 0);
        InvalidateWindow(FHandle);
        // OnShow fires only after the native window is shown and its repaint has been requested.
        if (OnShow)
            OnShow(this);
    } else {
        if (FHandle)
            ShowNativeWindow(FHandle, false);
        // Open menus close, and so does a drop-down whose owning control sits on this form, since
        // neither can stay up without the form.
        if (FMenu)
            FMenu->CloseMenus();
        if (Application && Application->DropDown() && Application->DropDown() != this &&
            OwnerFormOf(Application->DropDown()) == this)
            Application->CloseDropDown();
        if (OnHide)
            OnHide(this);
    }
}

void TCustomForm::PlaceForFirstShow()
{
    // A default 1024 x 768 work area is used when there is no Screen.
    RECT work = Screen ? Screen->WorkAreaRect() : Rect(0, 0, 1024, 768);
    auto centreOn = [&](const RECT& r) {
        // For example, a 320 x 240 form on a 1024 x 768 work area at 0,0 is placed at 352,264.
        SetBounds(r.left + (r.right - r.left - Width()) / 2, r.top + (r.bottom - r.top - Height()) / 2, Width(),
                  Height());
    };
    switch (FPosition) {
    case poDefault:
    case poDefaultPosOnly:
    case poDefaultSizeOnly: {
        // The window system's cascade: each new window a little further down and right.
        int step = Screen ? Screen->NextCascadeOffset() : 0;
        SetBounds(work.left + 8 + step, work.top + 8 + step, Width(), Height());
        break;
    }
    case poScreenCenter:
    case poDesktopCenter: centreOn(work); break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TCustomForm* other = nullptr;
        // The owner form comes first when there is one. Otherwise the main form is used, and
        // failing that, or if that form is hidden or is this form, the work area.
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
    default: break;
    }
}

void TCustomForm::ApplyMaximized()
{
    // A form in the normal state is left alone unless it is aligned alClient.
    if (FWindowState != wsMaximized && Align() != alClient)
        return;
    RECT work = Screen ? Screen->WorkAreaRect() : Rect(0, 0, 1024, 768);
    // As on the classic desktop, a maximised window's sizing border lies just
    // outside the work area, so its client area spans the whole width.
    int border = FWindowState == wsMaximized ? Frame().Border : 0;
    // For example, maximising on a 1024 x 768 work area with a 4-pixel border gives bounds -4,-4
    // with size 1032 x 776. An alClient form in the normal state gets exactly 0,0 with size 1024 x
    // 768.
    SetBounds(work.left - border, work.top - border, work.right - work.left + 2 * border,
              work.bottom - work.top + 2 * border);
}

void TCustomForm::Close()
{
    // Closing a form that is already being destroyed does nothing.
    if (IsDestroying())
        return;
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    if (!canClose)
        return;
    // The default action is caHide. OnClose may change it, and caNone keeps the form as it is.
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone)
        return;
    // A modal form is not hidden here. The loop ends on a result, and a result set before Close is
    // kept rather than replaced by mrCancel.
    if (FInShowModal) {
        if (FModalResult == mrNone)
            FModalResult = mrCancel;
        return;
    }
    // Closing the main form terminates the application, whatever action OnClose chose.
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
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
    // A form that is already modal or already visible cannot be run modally; the call throws.
    if (FInShowModal || Visible())
        throw EInvalidOperation("Cannot make a visible window modal");
    FInShowModal = true;
    FModalResult = mrNone;
    // The loop's handlers may free the form. The reference reads nullptr after that, and then no
    // member is touched.
    TComponentRef<TCustomForm> self = this;
    try {
        RunModalLoop();
    } catch (...) {
        // On an exception, a form that still exists leaves the modal state and is hidden before
        // the exception is rethrown.
        if (self) {
            FInShowModal = false;
            Hide();
        }
        throw;
    }
    // A form freed during its modal loop reports mrCancel.
    if (!self)
        return mrCancel;
    FInShowModal = false;
    Hide();
    return FModalResult;
}

void TCustomForm::RunModalLoop()
{
    // The scope object stays alive for the whole loop, including when the loop ends by an
    // exception.
    TApplication::TModalScope modal(Application, this);
    TComponentRef<TCustomForm> self = this;
    Show();
    // A form freed inside its own loop ends it.
    while (self && FModalResult == mrNone && !Application->Terminated()) {
        // While ProcessMessage returns true, the loop goes on processing messages. Idle work and
        // waiting happen only when it returns false.
        if (Application->ProcessMessage())
            continue;
        Application->Idle();
        // A ModalIdleHook, when one is set, takes the place of WaitMessage.
        if (Application->ModalIdleHook)
            Application->ModalIdleHook(this);
        else
            WaitMessage();
    }
}

void TCustomForm::Release()
{
    // The form is not freed here. Instead, CM_RELEASE carrying the form's address is posted to the
    // application's window, to be handled after the present message returns.
    if (Application)
        PostMessage(Application->Handle(), CM_RELEASE, 0, reinterpret_cast<LPARAM>(this));
}

// ---- activation and focus ----

bool TCustomForm::Active() const { return Screen && Screen->ActiveForm() == this; }

void TCustomForm::SetFocus()
{
    // A hidden form ignores the call. Popup windows are never activated natively, and the active
    // control is not changed.
    if (!Visible())
        return;
    if (FHandle && !FPopupWindow)
        ActivateNativeWindow(FHandle);
}

void TCustomForm::SetDefaultButton(TWinControl* button, bool isDefault)
{
    // A button that clears its default flag removes the default only if it is still the default,
    // so a newer default button stays in place.
    if (isDefault)
        FDefaultButton = button;
    else if (FDefaultButton.Get() == button)
        FDefaultButton = nullptr;
}

void TCustomForm::SetCancelButton(TWinControl* button, bool isCancel)
{
    // The same rule as for the default button applies to the cancel button.
    if (isCancel)
        FCancelButton = button;
    else if (FCancelButton.Get() == button)
        FCancelButton = nullptr;
}

void TCustomForm::SetActiveControl(TWinControl* control)
{
    if (control == FActiveControl)
        return;
    // Passing the form itself means that no control is active.
    if (control == this)
        control = nullptr;
    TWinControl* old = FActiveControl;
    // During destruction, the control is stored without repainting or running OnExit and OnEnter.
    if (IsDestroying()) {
        FActiveControl = control;
        return;
    }
    // The chains of containers from each control up to the form. The OnExit
    // and OnEnter handlers may free any of them: a freed one is passed over.
    auto chain = [this](TWinControl* c) {
        std::vector<TComponentRef<TWinControl>> out;
        for (TWinControl* p = c; p && p != this; p = p->Parent())
            out.emplace_back(p);
        return out;
    };
    std::vector<TComponentRef<TWinControl>> oldChain = chain(old), newChain = chain(control);
    // Containers shared by both chains keep the focus and get neither event. For example, moving
    // from edit A to edit B inside the same panel P gives chains [A,P] and [B,P]; P drops out, so
    // only A exits and only B enters.
    while (!oldChain.empty() && !newChain.empty() && oldChain.back() == newChain.back()) {
        oldChain.pop_back();
        newChain.pop_back();
    }
    // The new active control is stored before any handler runs, so OnExit and OnEnter handlers
    // already see it.
    FActiveControl = control;
    if (old)
        old->Invalidate();
    if (control)
        control->Invalidate();
    // Exits run from the old control outwards, and enters run from the outermost new container
    // inwards.
    for (const auto& c : oldChain)
        if (c)
            c->DoExit();
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (*it)
            (*it)->DoEnter();
}

void TCustomForm::TakeFocus(TWinControl* control)
{
    SetActiveControl(control);
    // The window is activated only when it is not already active, has a native window, is visible
    // and is not a popup.
    if (!Active() && FHandle && Visible() && !FPopupWindow)
        ActivateNativeWindow(FHandle);
}

void TCustomForm::SelectNext(TWinControl* current, bool forward)
{
    std::vector<TWinControl*> list = TabList();
    // Controls that cannot take focus are removed first, so the wrap-around counts only focusable
    // ones.
    list.erase(std::remove_if(list.begin(), list.end(), [](TWinControl* c) { return !c->CanFocus(); }), list.end());
    if (list.empty())
        return;
    auto it = std::find(list.begin(), list.end(), current);
    size_t index;
    // A current control outside the list starts at the first entry going forward and at the last
    // going back. For example, with 3 entries, moving forward from index 2 gives (2+1)%3 = 0, and
    // moving back from 0 gives (0+3-1)%3 = 2.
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
        // A form activated with no active control gives focus to the first focusable control in
        // tab order, before OnActivate runs.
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
        // Open menus close when the form loses activation.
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

// ---- messages ----

void TCustomForm::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ACTIVATE:
        // WM_ACTIVATE arrives here through Perform from NativeMessage. It is handled fully by the
        // form and is not passed to the base class.
        HandleActivate(message.WParam != WA_INACTIVE);
        message.Result = 0;
        break;
    default: TWinControl::WndProc(message); break;
    }
}

LRESULT TCustomForm::NativeMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ACTIVATE:
        // The caption shows the activation whatever a form's own handling of it does.
        InvalidateNonClient();
        // Screen records the activation before Perform, so Active() already returns true inside
        // SetActiveControl and OnActivate.
        if (Screen) {
            if (wParam != WA_INACTIVE)
                Screen->SetActiveForm(this);
            else
                Screen->FormDeactivated(this);
        }
        if (wParam == WA_INACTIVE && Application)
            Application->FormDeactivated(this);
        return Perform(WM_ACTIVATE, wParam, lParam);
    case WM_PAINT: PaintNow(); return 0;
    case WM_CLOSE:
        // The close request is refused while the application reports that this form does not
        // accept input.
        if (Application && !Application->AcceptsInput(this))
            return 0;
        Close();
        return 0;
    // The point is made relative to the form's outer Left and Top, not to the native rectangle.
    case WM_NCHITTEST: return HitTest(POINT{GET_X_LPARAM(lParam) - Left(), GET_Y_LPARAM(lParam) - Top()});
    case WM_SETTINGCHANGE:
        // When the work area changes, a visible maximised or alClient form is fitted to it again.
        if (wParam == SPI_SETWORKAREA && Visible())
            ApplyMaximized();
        return 0;
    case WM_MOVE: {
        POINT inset = NativeOffset();
        FSyncingFromNative = true;
        // The native position is inset for a maximised form, so the inset is subtracted back. For
        // example, a native window at 0,0 with a 4-pixel inset gives Left -4.
        SetBounds(GET_X_LPARAM(lParam) - inset.x, GET_Y_LPARAM(lParam) - inset.y, Width(), Height());
        FSyncingFromNative = false;
        return 0;
    }
    case WM_SIZE: {
        POINT inset = NativeOffset();
        FSyncingFromNative = true;
        // The native size excludes the inset on both sides. For example, 1024 x 768 with a 4-pixel
        // inset gives 1032 x 776.
        SetBounds(Left(), Top(), LOWORD(static_cast<uintptr_t>(lParam)) + 2 * inset.x,
                  HIWORD(static_cast<uintptr_t>(lParam)) + 2 * inset.y);
        FSyncingFromNative = false;
        return 0;
    }
    case CM_RECHECKMOUSE: RecheckMouse(); return 0;
    default: return DefWindowProc(FHandle, msg, wParam, lParam);
    }
}

// ---- the dirty area ----

void TCustomForm::Invalidate()
{
    // The form marks its whole surface dirty, frame included. Before a surface exists there is
    // nothing to mark.
    if (FSurface)
        InvalidateSurface(Rect(0, 0, FSurface->Width(), FSurface->Height()));
}

void TCustomForm::InvalidateSurface(const RECT& r)
{
    if (!FSurface)
        return;
    RECT clipped = IntersectRect(r, Rect(0, 0, FSurface->Width(), FSurface->Height()));
    if (IsRectEmpty(clipped))
        return;
    // Only the first dirty rectangle on a clean surface asks the window to repaint. Later ones
    // just enlarge FDirty, and none do during a paint pass.
    bool wasClean = IsRectEmpty(FDirty);
    FDirty = UnionRect(FDirty, clipped);
    if (wasClean && FHandle && Visible() && !FPainting)
        InvalidateWindow(FHandle);
}

// ---- drop-downs ----

TCustomForm* OwnerFormOf(const TComponent* component)
{
    // The form is found through the component's owning control. An owner that is not a control, or
    // a null component, gives nullptr.
    auto* owner = component ? dynamic_cast<const TControl*>(component->Owner()) : nullptr;
    return owner ? owner->ParentForm() : nullptr;
}
