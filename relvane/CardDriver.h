// SPDX-License-Identifier: MIT
// The four driver operations the test panel calls, and the library's reason
// for having no cards, gathered so that a window can be given another set (a
// recording double in the tests) instead of the library's.
#pragma once

#include "driver/Brevant.h"

struct TCardDriver {
    TGetNumCards GetNumCards = nullptr;
    TQueryCardInfo QueryCardInfo = nullptr;
    TRelInPortB RelInPortB = nullptr;
    TRelOutPortB RelOutPortB = nullptr;
    TBrevantLastProblem BrevantLastProblem = nullptr;
};

// The operations of the driver library the program is linked with.
TCardDriver LibraryCardDriver();
