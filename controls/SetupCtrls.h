// SPDX-License-Identifier: MIT
// The board set-up controls: the board picture, the highlight circles with
// their popup windows and menu entries, the radio panels, the drawn jumpers
// and the setup supporter.
#pragma once

#include "controls/BoardHighlight.h"
#include "controls/BoardImage.h"
#include "controls/PopupForm.h"
#include "controls/RadioPanel.h"
#include "controls/SetupSupporter.h"
#include "controls/TwoJumper.h"

// Registers the classes of these controls with the class registry, so that a
// window description can name them (idempotent; the toolkit's classes first).
void RegisterSetupCtrlsClasses();
