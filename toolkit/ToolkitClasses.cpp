// The published properties of the core classes and their registration.
#include "toolkit/Toolkit.h"
#include "toolkit/comctrls/ComCtrls.h"
#include "toolkit/stdctrls/ExtCtrls.h"
#include "toolkit/forms/Forms.h"
#include "toolkit/graphics/Imaging.h"
#include "toolkit/forms/Menus.h"
#include "toolkit/stdctrls/StdCtrls.h"

namespace {
void NothingNew(TPropertyTable&) {}
}  // namespace

void TSizeConstraints::DescribeProperties(TPropertyTable& t)
{
    t.Integer("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0)
        .Integer("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0)
        .Integer("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0)
        .Integer("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0);
}

void TControl::DescribeProperties(TPropertyTable& t)
{
    t.Integer("Left", &TControl::Left, &TControl::SetLeft)
        .Integer("Top", &TControl::Top, &TControl::SetTop)
        .Integer("Width", &TControl::Width, &TControl::SetWidth)
        .Integer("Height", &TControl::Height, &TControl::SetHeight)
        .Integer("Cursor", &TControl::Cursor, &TControl::SetCursor, 0)
        .String("Hint", &TControl::Hint, &TControl::SetHint)
        .Integer("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext, 0)
        .Enum("Align", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"}, &TControl::Align,
              &TControl::SetAlign, alNone)
        .Set("Anchors", {"akLeft", "akTop", "akRight", "akBottom"}, &TControl::Anchors, &TControl::SetAnchors,
             TAnchors{akLeft, akTop})
        .Enum("BiDiMode", {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"},
              &TControl::BiDiMode, &TControl::SetBiDiMode, bdLeftToRight)
        .Boolean("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
        .String("Caption", &TControl::Caption, &TControl::SetCaption)
        .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
        .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
        .Object("Constraints", &TControl::Constraints)
        .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
        .Object("Font", &TControl::Font)
        .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
        .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
        .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
        .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
        .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
        .Event("OnCanResize", &TControl::OnCanResize)
        .Event("OnClick", &TControl::OnClick)
        .Event("OnConstrainedResize", &TControl::OnConstrainedResize)
        .Event("OnDblClick", &TControl::OnDblClick)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Event("OnMouseUp", &TControl::OnMouseUp)
        .Event("OnResize", &TControl::OnResize);
}

void TWinControl::DescribeProperties(TPropertyTable& t)
{
    t.Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
        .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
        .Event("OnEnter", &TWinControl::OnEnter)
        .Event("OnExit", &TWinControl::OnExit)
        .Event("OnKeyDown", &TWinControl::OnKeyDown)
        .Event("OnKeyPress", &TWinControl::OnKeyPress)
        .Event("OnKeyUp", &TWinControl::OnKeyUp);
}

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

void TCustomPanel::DescribeProperties(TPropertyTable& t)
{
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

void TTimer::DescribeProperties(TPropertyTable& t)
{
    t.Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
        .Integer("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
        .Event("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

void RegisterToolkitClasses()
{
    if (FindClassEntry("TForm"))
        return;
    RegisterClass("TComponent", "", nullptr, &TComponent::DescribeProperties);
    RegisterClass("TFont", "", nullptr, &TFont::DescribeProperties);
    RegisterClass("TSizeConstraints", "", nullptr, &TSizeConstraints::DescribeProperties);
    RegisterClass("TPicture", "", nullptr, &TPicture::DescribeProperties);
    RegisterClass("TControl", "TComponent", nullptr, &TControl::DescribeProperties);
    RegisterClass("TWinControl", "TControl", nullptr, &TWinControl::DescribeProperties);
    RegisterClass("TGraphicControl", "TControl", nullptr, &NothingNew);
    RegisterClass("TCustomControl", "TWinControl", nullptr, &NothingNew);
    RegisterClass("TCustomPanel", "TCustomControl", nullptr, &TCustomPanel::DescribeProperties);
    RegisterClass("TPanel", "TCustomPanel", [](TComponent* o) -> TComponent* { return new TPanel(o); }, &NothingNew);
    RegisterClass("TCustomForm", "TWinControl", nullptr, &TCustomForm::DescribeProperties);
    RegisterClass("TForm", "TCustomForm", [](TComponent* o) -> TComponent* { return new TForm(o); }, &NothingNew);
    RegisterComponentClass<TTimer>("TTimer", "TComponent");
    RegisterStdCtrlsClasses();
    RegisterMenuClasses();
    RegisterComCtrlsClasses();
    RegisterJpegFormat();
}
