// The mouse on a form's frame: the caption buttons, moving by the caption,
// sizing by the border, and the double click that maximises. A window
// manager may take caption and border presses over (the display asks the
// form's HitTest); what reaches the form is done here.
#include "toolkit/forms/Forms.h"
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

bool TCustomForm::HandleFrameMouse(const TMessage& m, POINT p)
{
    if (FFramePress.Area != HTNOWHERE) {
        // The press's window keeps the pointer until the release.
        if (m.Msg == WM_MOUSEMOVE) {
            if (!IsCaptionButton(FFramePress.Area)) {
                TrackMoveSize(CursorOnScreen());
            } else if (bool over = HitTest(p) == FFramePress.Area; over != FFramePress.Over) {
                FFramePress.Over = over;
                InvalidateNonClient();
            }
        } else if (m.Msg == WM_LBUTTONUP) {
            TFramePress done = FFramePress;
            FFramePress = TFramePress{};
            if (IsCaptionButton(done.Area)) {
                InvalidateNonClient();
                if (done.Over)
                    ClickCaptionButton(done.Area);
            }
        }
        return true;
    }
    TControl* capture = Application->CaptureControl();
    if (capture && capture->ParentForm() == this)
        return false;
    int area = HitTest(p);
    if (m.Msg == WM_MOUSEMOVE)
        SetCursorShape(FrameCursor(area));
    if (area == HTCLIENT || area == HTMENU || area == HTNOWHERE)
        return false;

    bool press = m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK;
    if (m.Msg == WM_MOUSEMOVE || press || m.Msg == WM_RBUTTONDOWN)
        Application->SetMouseControl(this);
    if (press || m.Msg == WM_RBUTTONDOWN) {
        // A press anywhere on the window closes its menus, as one on a control does.
        if (Application->DropDown() && Application->DropDown() != this)
            Application->CloseDropDown();
        if (FMenu)
            FMenu->CloseMenus();
    }
    if (!press)
        return true;
    bool canMaximize = !IsRectEmpty(FrameLayout().MaximizeButton);
    if (m.Msg == WM_LBUTTONDBLCLK && area == HTCAPTION && canMaximize) {
        ClickCaptionButton(HTMAXBUTTON);
        return true;
    }
    if (IsCaptionButton(area)) {
        FFramePress = TFramePress{area, true, CursorOnScreen(), BoundsRect()};
        InvalidateNonClient();
    } else if (MovesOrSizes(area) && FWindowState != wsMaximized) {
        FFramePress = TFramePress{area, false, CursorOnScreen(), BoundsRect()};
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
    const RECT& start = FFramePress.StartBounds;
    int dx = cursor.x - FFramePress.Start.x, dy = cursor.y - FFramePress.Start.y;
    int area = FFramePress.Area;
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
