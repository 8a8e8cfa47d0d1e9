// The pictures of the two program icons.
#pragma once

#include "IconImage.h"

// The set-up assistant: a card with a highlight ring round its jumpers.
TIconImage SettingsIcon();
// The test panel: a card with lit and dark indicator lamps.
TIconImage TestPanelIcon();
