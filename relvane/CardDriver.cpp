// SPDX-License-Identifier: MIT
#include "relvane/CardDriver.h"

// Fills all five members from the linked library's functions of the same names.
TCardDriver LibraryCardDriver()
{
    return TCardDriver{&GetNumCards, &QueryCardInfo, &RelInPortB, &RelOutPortB, &BrevantLastProblem};
}
