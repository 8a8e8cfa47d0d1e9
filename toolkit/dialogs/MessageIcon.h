// SPDX-License-Identifier: MIT
// The icons of message boxes, drawn with the canvas: stop, question,
// exclamation and information.
#pragma once

#include "toolkit/forms/Controls.h"

enum TMessageIconKind { mikNone, mikHand, mikQuestion, mikExclamation, mikAsterisk };

// The icon a message box style asks for (its MB_ICON* bits).
TMessageIconKind MessageIconOf(UINT type);

class TMessageIcon : public TGraphicControl {
public:
    explicit TMessageIcon(TComponent* owner);   // 32 x 32
    const char* ClassName() const override { return "TMessageIcon"; }

    TMessageIconKind Kind() const { return FKind; }
    void SetKind(TMessageIconKind value);

protected:
    void Paint() override;

private:
    TMessageIconKind FKind = mikNone;
};
