// SPDX-License-Identifier: MIT
#include "toolkit/stdctrls/ExtCtrls.h"
#include "toolkit/core/Properties.h"

void TCustomPanel::DescribeProperties(TPropertyTable& t)
{
    // The panel's colour defaults to clBtnFace, cast to int64_t for TPropValue. Alignment defaults
    // to taCenter, the outer bevel to bvRaised, the inner bevel to bvNone, the bevel width to 1
    // and the border width to 0. BorderStyle defaults to bsNone, and Ctl3D, FullRepaint and
    // ParentCtl3D all default to true.
    t.Default("Color", TPropValue(static_cast<int64_t>(clBtnFace)))
        .Enum("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"}, &TCustomPanel::Alignment,
              &TCustomPanel::SetAlignment, taCenter)
        .Enum("BevelInner", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}, &TCustomPanel::BevelInner,
              &TCustomPanel::SetBevelInner, bvNone)
        .Enum("BevelOuter", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}, &TCustomPanel::BevelOuter,
              &TCustomPanel::SetBevelOuter, bvRaised)
        .Integer("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1)
        .Integer("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth, 0)
        .Enum("BorderStyle", {"bsNone", "bsSingle"}, &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle, bsNone)
        .Boolean("Ctl3D", &TCustomPanel::Ctl3D, &TCustomPanel::SetCtl3D, true)
        .Boolean("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint, true)
        .Boolean("ParentCtl3D", &TCustomPanel::ParentCtl3D, &TCustomPanel::SetParentCtl3D, true);
}
