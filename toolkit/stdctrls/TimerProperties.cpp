// SPDX-License-Identifier: MIT
#include "toolkit/stdctrls/ExtCtrls.h"
#include "toolkit/core/Properties.h"

// Declares the timer's three streamable properties for descriptions: Enabled defaults to true,
// Interval to 1000, and OnTimer is an event with no default.
void TTimer::DescribeProperties(TPropertyTable& t)
{
    t.Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
        .Integer("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
        .Event("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}
