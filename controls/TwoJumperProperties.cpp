// SPDX-License-Identifier: MIT
#include "controls/TwoJumper.h"
#include "controls/PublishedOrder.h"

void TTwoJumper::DescribeProperties(TPropertyTable& table)
{
    // The defaults given here equal the fields' initial values in TTwoJumper. Keep both in step
    // when either changes.
    TPropertyTable own;
    own.Boolean("Closed", &TTwoJumper::Closed, &TTwoJumper::SetClosed, false)
        .Color("BaseColor", &TTwoJumper::BaseColor, &TTwoJumper::SetBaseColor, 0x00808080)
        .Color("PinColor", &TTwoJumper::PinColor, &TTwoJumper::SetPinColor, 0x0000FFFF)
        .Color("JumperColor", &TTwoJumper::JumperColor, &TTwoJumper::SetJumperColor, 0x00000080)
        .Enum("Orientation", {"otUp", "otDown", "otLeft", "otRight"}, &TTwoJumper::Orientation,
              &TTwoJumper::SetOrientation, otUp)
        .Enum("BorderStyle", {"bsNone", "bsSingle"}, &TTwoJumper::BorderStyle, &TTwoJumper::SetBorderStyle, bsSingle);
    // The names are passed in the order they are to be published. The jumper's own properties are
    // placed among the inherited ones, with OnClick after BorderStyle.
    PublishInOrder(table, own,
                   {"Tag",         "Left",        "Top",      "Width",       "Height",         "Cursor",      "Hint",
                    "Closed",      "BaseColor",   "PinColor", "JumperColor", "Orientation",    "BorderStyle", "OnClick",
                    "Align",       "Anchors",     "Enabled",  "Constraints", "ParentShowHint", "ShowHint",    "Visible",
                    "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}
