// SPDX-License-Identifier: MIT
// The mouse on a form's frame: the caption buttons, moving by the caption,
// sizing by the border, and the double click that maximises. A window
// manager may take caption and border presses over (the display asks the
// form's HitTest); what reaches the form is done here.
#include "toolkit/forms/Menus.h"

namespace {

bool IsCaptionButton(int area) { return area == HTCLOSE || area == HTMAXBUTTON || area == HTMINBUTTON; }

bool MovesOrSizes(int area) { return area == HTCAPTION || (area >= HTLEFT && area <= HTBOTTOMRIGHT); }

POINT CursorOnScreen()
{
    POINT p;
    GetCursorPos(&p);
    return p;
}

}   // namespace

int TCustomForm::HitTest(POINT p)
{
    TFrameLayout frame = FrameLayout();
    int area = FrameHitTest(frame, p);
    bool maximized = FWindowState == wsMaximized;
    if (maximized && area >= HTLEFT && area <= HTBOTTOMRIGHT)
        return HTBORDER;
    if (area != HTCLIENT)
        return area;
    // A control may make part of the client area work as frame (a size grip).
    POINT client{p.x - frame.Client.left, p.y - frame.Client.top};
    TControl* control = ControlAtPos(client, true, true);
    if (!control || maximized)
        return HTCLIENT;
    RECT r = control->SurfaceRect();
    return control->HitTestArea(p.x - r.left, p.y - r.top);
}

bool TCustomForm::HandleFrameMouse(const platform::MouseInput& input, POINT p)
{
    using Action = platform::MouseInput::Action;
    using TFramePress = TFormPointer::TFramePress;
    TFramePress& framePress = FPointer.FramePress;
    if (framePress.Area != HTNOWHERE) {
        // The press's window keeps the pointer until the release.
        if (input.What == Action::Move) {
            if (!IsCaptionButton(framePress.Area)) {
                TrackMoveSize(CursorOnScreen());
            } else if (bool over = HitTest(p) == framePress.Area; over != framePress.Over) {
                framePress.Over = over;
                InvalidateNonClient();
            }
        } else if (input.What == Action::Release && input.Button == 1) {
            TFramePress done = framePress;
            framePress = TFramePress{};
            if (IsCaptionButton(done.Area)) {
                InvalidateNonClient();
                if (done.Over)
                    ClickCaptionButton(done.Area);
            }
        }
        return true;
    }
    if (FPointer.Capture)
        return false;
    int area = HitTest(p);
    if (input.What == Action::Move)
        SetCursorShape(FrameCursor(area));
    if (area == HTCLIENT || area == HTMENU || area == HTNOWHERE)
        return false;

    bool press = input.What == Action::Press;
    TComponentRef<TCustomForm> self = this;
    if (input.What == Action::Move || press)
        SetHover(this);
    if (press) {
        // A press anywhere on the window closes its menus, as one on a control does.
        if (self && Application->DropDown() && Application->DropDown() != this)
            Application->CloseDropDown();
        if (self && FMenu)
            FMenu->CloseMenus();
    }
    if (!press || input.Button != 1 || !self)
        return true;
    bool canMaximize = !IsRectEmpty(FrameLayout().MaximizeButton);
    if (input.Double && area == HTCAPTION && canMaximize) {
        ClickCaptionButton(HTMAXBUTTON);
        return true;
    }
    if (IsCaptionButton(area)) {
        framePress = TFramePress{area, true, CursorOnScreen(), BoundsRect()};
        InvalidateNonClient();
    } else if (MovesOrSizes(area) && FWindowState != wsMaximized) {
        framePress = TFramePress{area, false, CursorOnScreen(), BoundsRect()};
    }
    return true;
}

void TCustomForm::ClickCaptionButton(int area)
{
    switch (area) {
    case HTCLOSE: Close(); break;
    case HTMAXBUTTON: SetWindowState(FWindowState == wsMaximized ? wsNormal : wsMaximized); break;
    case HTMINBUTTON: Minimize(); break;
    default: break;
    }
}

// Follows the pointer from where the press began: the caption moves the
// window, an edge or corner moves that side within the size constraints
// while the opposite side stays where it was.
void TCustomForm::TrackMoveSize(POINT cursor)
{
    const TFormPointer::TFramePress& press = FPointer.FramePress;
    const RECT& start = press.StartBounds;
    int dx = cursor.x - press.Start.x, dy = cursor.y - press.Start.y;
    int area = press.Area;
    if (area == HTCAPTION) {
        SetBounds(start.left + dx, start.top + dy, Width(), Height());
        return;
    }
    bool left = area == HTLEFT || area == HTTOPLEFT || area == HTBOTTOMLEFT;
    bool right = area == HTRIGHT || area == HTTOPRIGHT || area == HTBOTTOMRIGHT;
    bool top = area == HTTOP || area == HTTOPLEFT || area == HTTOPRIGHT;
    bool bottom = area == HTBOTTOM || area == HTBOTTOMLEFT || area == HTBOTTOMRIGHT;
    int width = start.right - start.left + (right ? dx : left ? -dx : 0);
    int height = start.bottom - start.top + (bottom ? dy : top ? -dy : 0);
    // The frame itself needs room: its border on both sides and the caption.
    TFrameMetrics metrics = Frame();
    width = std::max(width, 2 * metrics.Border + 1);
    height = std::max(height, 2 * metrics.Border + metrics.Caption);
    Constraints()->Constrain(width, height);
    int x = left ? start.right - width : start.left;
    int y = top ? start.bottom - height : start.top;
    SetBounds(x, y, width, height);
}
