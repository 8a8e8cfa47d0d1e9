// SPDX-License-Identifier: MIT
// The program icons drawn in shapes on the grid of their pixel art (IconArt.cpp):
// the same card, chips, jumpers and lamps, with round lamps, pins and
// contacts that the 32-pixel grid has no room for.
#include "tools/icons/IconArt.h"

namespace {

constexpr uint32_t Black = 0x000000, Green = 0x008000, Trace = 0x2E9A3E, Gold = 0xE8C020, Silver = 0xC0C0C0,
                   Gray = 0x808080, Olive = 0x808000, Yellow = 0xFFFF00, White = 0xFFFFFF;

void DrawCard(TIconDrawing& icon)
{
    icon.Rect(1, 7, 27, 25, Black, 0.9f);
    icon.Rect(1.7f, 7.7f, 26.3f, 24.3f, Green, 0.4f);
    // Bus contacts on a tab along the bottom, with their traces.
    icon.Rect(4, 24, 24, 29, Black, 0.6f);
    icon.Rect(4.7f, 24, 23.3f, 28.3f, Green, 0.3f);
    for (int x = 6; x <= 21; x += 2) {
        icon.Rect(x + 0.35f, 22.5f, x + 0.65f, 25.5f, Trace);
        icon.Rect(x + 0.1f, 25.4f, x + 0.9f, 28, Gold, 0.2f);
    }
    // The bracket along the right end, folded over at the top, with its slot.
    icon.Rect(27, 4, 30, 30, Gray, 0.3f);
    icon.Rect(27.5f, 4.5f, 29.5f, 29.5f, Silver, 0.2f);
    icon.Rect(26, 3, 31, 5, Gray, 0.4f);
    icon.Rect(28.1f, 12, 28.9f, 21, Black, 0.4f);
}

void DrawChip(TIconDrawing& icon, int left, int top, int length)
{
    for (int x = left + 1; x < left + length - 1; x += 2) {
        icon.Rect(x + 0.15f, top - 1.0f, x + 0.85f, top + 0.5f, Silver, 0.15f);
        icon.Rect(x + 0.15f, top + 2.5f, x + 0.85f, top + 4.0f, Silver, 0.15f);
    }
    icon.Rect(left, top, left + length, top + 3, Black, 0.3f);
    icon.Ellipse(left + 0.8f, top + 0.8f, 0.35f, 0.35f, Gray);
}

}   // namespace

TIconDrawing SettingsDrawing()
{
    TIconDrawing icon;
    DrawCard(icon);
    DrawChip(icon, 14, 10, 10);
    DrawChip(icon, 14, 17, 10);
    // A column of two-pin jumpers, the first and third closed by a cap, with
    // the highlight ring around them.
    for (int y = 11; y <= 20; y += 3) {
        icon.Rect(7, y, 10, y + 2, Black, 0.3f);
        icon.Ellipse(7.8f, y + 1.0f, 0.4f, 0.4f, Silver);
        icon.Ellipse(9.2f, y + 1.0f, 0.4f, 0.4f, Silver);
        if (y == 11 || y == 17)
            icon.Rect(7.2f, y + 0.25f, 9.8f, y + 1.6f, Yellow, 0.35f);
    }
    icon.Ring(8.5f, 16, 7, 5.3f, Yellow);
    icon.Ring(8.5f, 16, 7.8f, 7, Olive);
    return icon;
}

TIconDrawing TestPanelDrawing()
{
    TIconDrawing icon;
    DrawCard(icon);
    DrawChip(icon, 4, 9, 8);
    DrawChip(icon, 14, 9, 10);
    // Two rows of round lamps in black bezels: inputs green, outputs red,
    // the lit ones bright with a gleam.
    const struct {
        uint32_t Rgb;
        bool Lit;
    } lamps[2][4] = {{{0x00FF00, true}, {0x008000, false}, {0x00FF00, true}, {0x00FF00, true}},
                     {{0xFF0000, true}, {0xFF0000, true}, {0x800000, false}, {0xFF0000, true}}};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i) {
            const float cx = 5 + i * 6, cy = 16 + row * 6;
            icon.Ellipse(cx, cy, 2.9f, 2.9f, Black);
            icon.Ellipse(cx, cy, 2.1f, 2.1f, lamps[row][i].Rgb);
            if (lamps[row][i].Lit)
                icon.Ellipse(cx - 0.7f, cy - 0.7f, 0.55f, 0.55f, White);
        }
    return icon;
}
