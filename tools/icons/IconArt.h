// SPDX-License-Identifier: MIT
// The pictures of the two program icons.
#pragma once

#include "tools/icons/IconDrawing.h"
#include "tools/icons/IconImage.h"

// The set-up assistant: a card with a highlight ring round its jumpers.
TIconImage SettingsIcon();
// The test panel: a card with lit and dark indicator lamps.
TIconImage TestPanelIcon();

// The same two pictures drawn in shapes, for sizes above the pixel art's own.
TIconDrawing SettingsDrawing();
TIconDrawing TestPanelDrawing();
