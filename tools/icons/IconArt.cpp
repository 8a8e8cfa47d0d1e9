// SPDX-License-Identifier: MIT
#include "tools/icons/IconArt.h"

namespace {

// The card both icons show: board, chips, bus contacts and bracket.
void DrawCard(TIconImage& icon)
{
    icon.Fill(1, 7, 26, 24, icGreen);
    icon.Frame(1, 7, 26, 24, icBlack);
    // Bus contacts on a tab along the bottom.
    icon.Fill(5, 25, 22, 27, icGreen);
    icon.Fill(4, 25, 4, 27, icBlack);
    icon.Fill(23, 25, 23, 27, icBlack);
    icon.Fill(5, 28, 22, 28, icBlack);
    for (int x = 6; x <= 21; x += 2)
        icon.Fill(x, 25, x, 27, icYellow);
    // The bracket along the right end.
    icon.Fill(27, 4, 29, 29, icSilver);
    icon.Frame(27, 4, 29, 29, icGray);
    icon.Fill(26, 3, 30, 4, icGray);
    icon.Fill(28, 12, 28, 20, icBlack);
}

void DrawChip(TIconImage& icon, int left, int top, int length)
{
    for (int x = left + 1; x < left + length - 1; x += 2) {
        icon.Plot(x, top - 1, icSilver);
        icon.Plot(x, top + 3, icSilver);
    }
    icon.Fill(left, top, left + length - 1, top + 2, icBlack);
    icon.Plot(left, top + 1, icGray);
}

}   // namespace

TIconImage SettingsIcon()
{
    TIconImage icon;
    DrawCard(icon);
    DrawChip(icon, 14, 10, 10);
    DrawChip(icon, 14, 17, 10);
    // A column of jumpers with the highlight ring around it.
    for (int y = 11; y <= 20; y += 3)
        icon.Fill(7, y, 9, y + 1, icBlack);
    icon.Plot(8, 11, icYellow);
    icon.Plot(8, 17, icYellow);
    icon.Ring(8.5f, 16, 7, 5.3f, icYellow);
    icon.Ring(8.5f, 16, 7.8f, 7, icOlive);
    return icon;
}

TIconImage TestPanelIcon()
{
    TIconImage icon;
    DrawCard(icon);
    DrawChip(icon, 4, 9, 8);
    DrawChip(icon, 14, 9, 10);
    // Two rows of indicator lamps in black bezels: inputs green, outputs red,
    // some lit and some dark.
    const TIconColor lamps[2][4] = {{icLime, icGreen, icLime, icLime}, {icRed, icRed, icMaroon, icRed}};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i) {
            int x = 3 + i * 6, y = 14 + row * 6;
            TIconColor color = lamps[row][i];
            icon.Fill(x - 1, y, x + 4, y + 3, icBlack);
            icon.Fill(x, y - 1, x + 3, y + 4, icBlack);
            icon.Fill(x, y, x + 3, y + 3, color);
            if (color == icLime || color == icRed)
                icon.Plot(x + 1, y + 1, icWhite);
        }
    return icon;
}
