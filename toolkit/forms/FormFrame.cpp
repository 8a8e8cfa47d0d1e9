// SPDX-License-Identifier: MIT
#include "toolkit/forms/FormFrame.h"

// Any style not listed, bsSizeable included, falls through to a 4-pixel border and a 19-pixel
// caption.
TFrameMetrics FrameMetricsOf(TFormBorderStyle style)
{
    switch (style) {
    case bsNone: return {0, 0};
    case bsSingle:
    case bsDialog: return {3, 19};
    case bsToolWindow: return {3, 16};
    case bsSizeToolWin: return {4, 16};
    case bsSizeable:
    default: return {4, 19};
    }
}

namespace {

// How far into the window a corner's sizing area reaches along each edge.
constexpr int CornerReach = 16;

// Dialogs and tool windows keep empty minimise and maximise rectangles, which hit-testing and
// painting take as absent.
bool HasMinMaxButtons(TFormBorderStyle style) { return style == bsSizeable || style == bsSingle; }

}   // namespace

// Example: bsSizeable, 300 by 200, MenuHeight 19 gives Caption (4,4,296,22), buttons 16 wide and
// 14 high, Close (278,6,294,20), Maximize (260,6,276,20), Minimize (244,6,260,20) touching it,
// Icon (6,5,22,21), Title (24,4,242,22), MenuBar (4,23,296,42) and Client (4,42,296,196).
TFrameLayout LayoutFrame(const TFrameOptions& o)
{
    TFrameLayout f;
    TFrameMetrics m = FrameMetricsOf(o.Style);
    f.Window = Rect(0, 0, o.Width, o.Height);
    f.Border = m.Border;
    f.Sizeable = o.Style == bsSizeable || o.Style == bsSizeToolWin;
    f.SmallCaption = o.Style == bsToolWindow || o.Style == bsSizeToolWin;
    int b = m.Border;
    if (m.Caption > 0) {
        // The bar leaves one line of the frame's face under it.
        f.Caption = Rect(b, b, o.Width - b, b + m.Caption - 1);
        int barHeight = m.Caption - 1;
        // Buttons are two pixels shorter than wide, two pixels in from the bar's top and right.
        int buttonHeight = barHeight - 4, buttonWidth = barHeight - 2;
        int top = f.Caption.top + 2, right = f.Caption.right - 2;
        f.CloseButton = Rect(right - buttonWidth, top, right, top + buttonHeight);
        int titleRight = f.CloseButton.left;
        if (HasMinMaxButtons(o.Style)) {
            right = f.CloseButton.left - 2;
            f.MaximizeButton = Rect(right - buttonWidth, top, right, top + buttonHeight);
            f.MinimizeButton = OffsetRect(f.MaximizeButton, -buttonWidth, 0);
            titleRight = f.MinimizeButton.left;
        }
        int titleLeft = f.Caption.left + 2;
        // No icon on tool-window captions or dialogs; a shown one is centred vertically in the
        // bar.
        if (o.HasIcon && !f.SmallCaption && o.Style != bsDialog) {
            int size = 16, iconTop = f.Caption.top + (barHeight - size) / 2;
            f.Icon = Bounds(f.Caption.left + 2, iconTop, size, size);
            titleLeft = f.Icon.right + 2;
        }
        f.Title = Rect(titleLeft, f.Caption.top, titleRight - 2, f.Caption.bottom);
    }
    // With MenuHeight 0 the menu rectangle has no height, so hit-testing never lands on it.
    int menuTop = b + m.Caption;
    f.MenuBar = Rect(b, menuTop, o.Width - b, menuTop + o.MenuHeight);
    f.Client = Rect(b, menuTop + o.MenuHeight, o.Width - b, o.Height - b);
    return f;
}

int FrameHitTest(const TFrameLayout& f, POINT p)
{
    if (!PtInRect(&f.Window, p))
        return HTNOWHERE;
    if (PtInRect(&f.Client, p))
        return HTCLIENT;
    if (PtInRect(&f.MenuBar, p))
        return HTMENU;
    int b = f.Border;
    int w = f.Window.right, h = f.Window.bottom;
    // Client and menu were ruled out first, so this only catches points within Border pixels of an
    // outer edge.
    bool onBorder = p.x < b || p.y < b || p.x >= w - b || p.y >= h - b;
    if (onBorder) {
        if (!f.Sizeable)
            return HTBORDER;
        // Corners reach CornerReach pixels along each edge, further than the border is thick: on a
        // 300 by 200 sizeable frame, (10, 2) gives HTTOPLEFT and (2, 190) gives HTBOTTOMLEFT.
        bool left = p.x < CornerReach, right = p.x >= w - CornerReach;
        bool top = p.y < CornerReach, bottom = p.y >= h - CornerReach;
        if (p.y < b)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (p.y >= h - b)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (p.x < b)
            return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
        return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    }
    if (PtInRect(&f.CloseButton, p))
        return HTCLOSE;
    if (PtInRect(&f.MaximizeButton, p))
        return HTMAXBUTTON;
    if (PtInRect(&f.MinimizeButton, p))
        return HTMINBUTTON;
    if (PtInRect(&f.Icon, p))
        return HTSYSMENU;
    // The bar's rows and the face line under it (hence bottom + 1) give HTCAPTION, the title and
    // the gaps between buttons included; points in no part fall back to HTBORDER.
    if (!IsRectEmpty(f.Caption) && p.y < f.Caption.bottom + 1)
        return HTCAPTION;
    return HTBORDER;
}

// Opposite corners share one diagonal cursor; the caption, the buttons and HTBORDER keep the
// arrow.
int FrameCursor(int area)
{
    switch (area) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return IDC_SIZENESW;
    default: return IDC_ARROW;
    }
}
