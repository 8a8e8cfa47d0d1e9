// SPDX-License-Identifier: MIT
#include "toolkit/core/Properties.h"

void TComponent::DescribeProperties(TPropertyTable& table)
{
    // Name is not in the table: it is the header of each object in a description.
    table.Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
}
