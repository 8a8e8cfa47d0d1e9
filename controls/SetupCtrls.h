// The board set-up controls: the board picture, the highlight circles with
// their popup windows and menu entries, the radio panels, the drawn jumpers
// and the setup supporter.
#pragma once

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "SetupSupporter.h"
#include "TwoJumper.h"

// Registers the classes of these controls with the class registry, so that a
// window description can name them (idempotent; the toolkit's classes first).
void RegisterSetupCtrlsClasses();
