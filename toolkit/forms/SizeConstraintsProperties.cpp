// SPDX-License-Identifier: MIT
#include "toolkit/forms/Controls.h"
#include "toolkit/core/Properties.h"

// Registers the four size limits as integer properties with their getters and setters, each
// defaulting to 0: maximum height, maximum width, minimum height, minimum width.
void TSizeConstraints::DescribeProperties(TPropertyTable& t)
{
    t.Integer("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0)
        .Integer("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0)
        .Integer("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0)
        .Integer("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0);
}
