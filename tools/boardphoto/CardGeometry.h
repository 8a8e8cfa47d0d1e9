// SPDX-License-Identifier: MIT
// Where things sit on the card, in picture pixels. The jumper blocks are
// placed by the rectangles the set-up assistant circles on the photograph.
#pragma once

#include "tools/boardphoto/Raster.h"

namespace Card {

constexpr int PictureWidth = 600;
constexpr int PictureHeight = 639;

// Main body of the board; the bus tab hangs below it.
constexpr float Left = 10;
constexpr float Top = 14;
constexpr float Right = 541;
constexpr float Bottom = 592;
constexpr float TabLeft = 84;
constexpr float TabRight = 506;
constexpr float TabBottom = 630;
constexpr float FingerTop = 598;
constexpr float FingerPitch = 8;
constexpr int ExtensionFingers = 18;   // the 16-bit extension, away from the bracket
constexpr int BusFingers = 31;
constexpr float ExtensionLeft = 92;
constexpr float NotchLeft = ExtensionLeft + ExtensionFingers * FingerPitch + 1;
constexpr float NotchRight = NotchLeft + 14;
constexpr float BusLeft = NotchRight + 1;

// The rectangles circled in the set-up assistant (left, top, width, height).
constexpr TBox AddressArea{176, 57, 176 + 47, 57 + 149};
constexpr TBox IrqArea{85, 60, 85 + 42, 60 + 188};
constexpr TBox FilterArea{244, 316, 244 + 280, 316 + 40};
constexpr TBox UpgradeArea0{136, 202, 136 + 48, 202 + 19};
constexpr TBox UpgradeArea1{127, 127, 127 + 48, 127 + 19};

constexpr int AddressJumpers = 7;
constexpr float AddressPitch = 20;
constexpr int IrqJumpers = 11;
constexpr float IrqPitch = 17;
constexpr int FilterJumpers = 16;
constexpr float FilterPitch = 16;
constexpr float FilterGroupGap = 20;   // between the two groups of eight, edge to edge

inline float AddressJumperY(int i) { return AddressArea.CenterY() + (i - (AddressJumpers - 1) / 2.0f) * AddressPitch; }
inline float IrqJumperY(int i) { return IrqArea.CenterY() + (i - (IrqJumpers - 1) / 2.0f) * IrqPitch; }
// Channel 0..15 from left to right; each standing header is 14 pixels wide.
inline float FilterJumperX(int i)
{
    const float headerWidth = 14;
    float group = 7 * FilterPitch;   // centre of first to centre of last in a group
    float firstCentre = FilterArea.CenterX() - FilterGroupGap / 2 - headerWidth / 2 - group;
    return firstCentre + (i % 8) * FilterPitch + (i / 8) * (group + headerWidth + FilterGroupGap);
}

// The input optocouplers stand under the filter jumpers.
constexpr float OptoY = 378;
// Two rows of eight relays.
constexpr float RelayWidth = 28;
constexpr float RelayHeight = 66;
constexpr float RelayPitch = 34;
constexpr float RelayLeftX = 259;
constexpr float RelayRowY[2] = {443, 523};

// The bracket and its connector.
constexpr TBox BracketStrip{540, 16, 584, 602};
constexpr float DSubX = 562;
constexpr float DSubY = 318;
constexpr float DSubPadX = 526;   // the solder row of the connector's 19 pins; the 18 are 10 to the right

}   // namespace Card
