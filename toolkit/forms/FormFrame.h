// SPDX-License-Identifier: MIT
// The classic window frame that the toolkit draws around a form: where its
// sizing border, caption bar, icon, title and caption buttons lie, and which
// of them a point falls on.
#pragma once

#include "toolkit/forms/Controls.h"

#include <string>

// The frame the toolkit reckons around a form's client area.
struct TFrameMetrics {
    int Border = 0;    // each side
    int Caption = 0;   // title bar height, with the line under it
};
TFrameMetrics FrameMetricsOf(TFormBorderStyle style);
constexpr int MenuBarHeight = 19;

// Rectangles in window coordinates ((0, 0) is the outer top-left corner);
// the parts a frame does not have are empty.
struct TFrameLayout {
    RECT Window{};
    RECT Caption{};   // the coloured bar
    RECT Icon{};
    RECT Title{};   // where the title text may go
    RECT CloseButton{};
    RECT MaximizeButton{};
    RECT MinimizeButton{};
    RECT MenuBar{};
    RECT Client{};
    int Border = 0;
    bool Sizeable = false;
    bool SmallCaption = false;
};

struct TFrameOptions {
    TFormBorderStyle Style = bsSizeable;
    int Width = 0;
    int Height = 0;
    int MenuHeight = 0;
    bool HasIcon = false;
};
TFrameLayout LayoutFrame(const TFrameOptions& options);

// HTCAPTION, HTCLOSE, HTLEFT, ... for the frame's parts; HTMENU on the menu
// bar, HTCLIENT in the client area, HTNOWHERE outside the window.
int FrameHitTest(const TFrameLayout& layout, POINT p);

// The pointer shape over a part of the frame (IDC_ARROW away from the sizing border).
int FrameCursor(int area);

class TBitmap;

// What the frame shows besides its shape.
struct TFrameLook {
    bool Active = false;
    bool Maximized = false;         // the maximise button offers to restore
    int PushedButton = HTNOWHERE;   // HTCLOSE, HTMAXBUTTON or HTMINBUTTON held down
    std::string Title;
    const TBitmap* Icon = nullptr;   // 16 x 16; pixels whose fourth byte is 0 are left out
};
void PaintFrame(TCanvas* canvas, const TFrameLayout& layout, const TFrameLook& look);
