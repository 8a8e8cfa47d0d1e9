// SPDX-License-Identifier: MIT
// One two-pin jumper of the card as the user sees it: two bare pins on a grey
// header (open) or a cap over both pins (closed), lying or standing. A click
// toggles it, the way the user fits or pulls the real jumper.
#pragma once

#include "toolkit/forms/Controls.h"

#include <memory>

enum TOrientationType { otUp, otDown, otLeft, otRight };

class TTwoJumper : public TGraphicControl {
public:
    explicit TTwoJumper(TComponent* owner);
    static constexpr const char* StaticClassName = "TTwoJumper";
    const char* ClassName() const override { return StaticClassName; }

    bool Closed() const { return FClosed; }
    void SetClosed(bool value);
    TColor BaseColor() const { return FBaseColor; }
    void SetBaseColor(TColor value);
    TColor PinColor() const { return FPinColor; }
    void SetPinColor(TColor value);
    TColor JumperColor() const { return FJumperColor; }
    void SetJumperColor(TColor value);
    TOrientationType Orientation() const { return FOrientation; }
    void SetOrientation(TOrientationType value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

    // Toggles, applies the parent radio panel's rule, then raises OnClick.
    void Click() override;
    static void DescribeProperties(TPropertyTable& table);

protected:
    void Paint() override;

private:
    void DrawUpright(int width, int height);
    void Turn();

    TOrientationType FOrientation = otUp;
    bool FClosed = false;
    std::unique_ptr<TBitmap> FTurnedBitmap;
    std::unique_ptr<TBitmap> FUprightBitmap;
    bool FSizeSwapPending = false;
    bool FPaintedOnce = false;
    TColor FBaseColor = 0x00808080;
    TColor FJumperColor = 0x00000080;
    TColor FPinColor = 0x0000FFFF;
    TBorderStyle FBorderStyle = bsSingle;
};
