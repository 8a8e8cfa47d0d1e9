// SPDX-License-Identifier: MIT
// Panels and timers.
#pragma once

#include "toolkit/forms/Controls.h"

// A control that fills its client area in its colour, framed by an optional one-pixel border and
// up to two 3D bevels, with its caption drawn on a single line. Aligned children are placed inside
// the frame.
class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* owner);
    static constexpr const char* StaticClassName = "TCustomPanel";
    const char* ClassName() const override { return StaticClassName; }

    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    // FullRepaint, Ctl3D and ParentCtl3D are only stored and returned; the panel's painting and
    // layout never read them.
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool value) { FFullRepaint = value; }
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value) { FCtl3D = value; }
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool value) { FParentCtl3D = value; }

    // The client area minus the border, the bevels and BorderWidth; aligned children are placed in
    // it.
    RECT AlignRect() const override;
    static void DescribeProperties(TPropertyTable& table);

protected:
    void Paint() override;
    // A caption change only repaints; the panel keeps its size.
    void TextChanged() override { Invalidate(); }

private:
    TBevelCut FBevelInner = bvNone;
    // By default the panel has one raised outer bevel one pixel wide, no inner bevel, no border
    // and a centred caption.
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    TAlignment FAlignment = taCenter;
    bool FFullRepaint = true;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
};

class TPanel : public TCustomPanel {
public:
    explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
    static constexpr const char* StaticClassName = "TPanel";
    const char* ClassName() const override { return StaticClassName; }
};

// A component without a window of its own on screen. It calls OnTimer every Interval milliseconds
// while it is enabled, through a system timer with id 1 on a private message window.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    static constexpr const char* StaticClassName = "TTimer";
    const char* ClassName() const override { return StaticClassName; }

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned value);
    TNotifyEvent OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent value);

    static void DescribeProperties(TPropertyTable& table);

protected:
    void BeforeDestruction() override;
    void Loaded() override;

private:
    void UpdateTimer();
    void RunOnTimer();
    bool FEnabled = true;
    // In milliseconds, as SetTimer takes it; 0 keeps the timer stopped.
    unsigned FInterval = 1000;
    TNotifyEvent FOnTimer;
    // Created in the constructor and destroyed in BeforeDestruction, after which it is null.
    HWND FWindow = nullptr;
};
