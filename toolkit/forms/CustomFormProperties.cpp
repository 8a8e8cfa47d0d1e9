// SPDX-License-Identifier: MIT
#include "toolkit/forms/Menus.h"
#include "toolkit/core/Properties.h"

// Describes the form's published properties to the table. Defaults are given both for inherited
// properties and for the form's own properties, each defined with its getter, setter and default
// value. The Color and Visible defaults agree with what the constructor sets: clBtnFace, and a
// form that starts hidden. ParentFont defaults to false here, while a TControl starts it as true.
// TabOrder and TabStop are hidden for forms. The BorderStyle names follow the order of
// TFormBorderStyle's values. The form's events are registered by name, as are the Menu component
// link and the scaling integers.
void TCustomForm::DescribeProperties(TPropertyTable& t)
{
    t.Default("Color", TPropValue(static_cast<int64_t>(clBtnFace)))
        .Default("Visible", TPropValue(false))
        .Default("ParentFont", TPropValue(false))
        .Hide("TabOrder")
        .Hide("TabStop")
        .Enum("BorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
              &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, bsSizeable)
        .Enum("FormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}, &TCustomForm::FormStyle,
              &TCustomForm::SetFormStyle, fsNormal)
        .Enum("Position",
              {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter", "poDesktopCenter",
               "poMainFormCenter", "poOwnerFormCenter"},
              &TCustomForm::Position, &TCustomForm::SetPosition, poDefaultPosOnly)
        .Enum("WindowState", {"wsNormal", "wsMinimized", "wsMaximized"}, &TCustomForm::WindowState,
              &TCustomForm::SetWindowState, wsNormal)
        .Component("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
        .Boolean("AutoScroll", &TCustomForm::AutoScroll, &TCustomForm::SetAutoScroll, true)
        .Boolean("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false)
        .Boolean("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled, true)
        .Integer("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch, 96)
        .Integer("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight, 13)
        .Event("OnActivate", &TCustomForm::OnActivate)
        .Event("OnClose", &TCustomForm::OnClose)
        .Event("OnCloseQuery", &TCustomForm::OnCloseQuery)
        .Event("OnCreate", &TCustomForm::OnCreate)
        .Event("OnDeactivate", &TCustomForm::OnDeactivate)
        .Event("OnDestroy", &TCustomForm::OnDestroy)
        .Event("OnHide", &TCustomForm::OnHide)
        .Event("OnShow", &TCustomForm::OnShow);
}
