// SPDX-License-Identifier: MIT
#include "toolkit/graphics/Imaging.h"
#include "toolkit/core/Properties.h"

void TPicture::DescribeProperties(TPropertyTable& table)
{
    // Exposes the picture's resource name as the "Data" property, read and set through these two
    // accessors.
    table.Resource("Data", &TPicture::ResourceName, &TPicture::SetResourceName);
}
