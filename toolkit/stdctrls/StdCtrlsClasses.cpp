// The published properties of the standard controls and their registration.
#include "toolkit/stdctrls/StdCtrls.h"

namespace {

// A describer that adds nothing, used where a class needs an entry in the class table without
// properties of its own.
void NothingNew(TPropertyTable&) {}

// Events of resizable containers that these controls do not publish.
void HideResizeEvents(TPropertyTable& t)
{
    // Each Hide returns the table, so the three calls chain.
    t.Hide("OnCanResize").Hide("OnConstrainedResize").Hide("OnResize");
}

// Shared by the label and memo tables, so both publish the same three alignment names.
const std::vector<std::string> AlignmentNames{"taLeftJustify", "taRightJustify", "taCenter"};

}  // namespace

// The Color default of clBtnFace with ParentColor true lets a label take its parent's face;
// AutoSize defaults to true, matching a new label's auto-size.
void TLabel::DescribeProperties(TPropertyTable& t)
{
    HideResizeEvents(t);
    t.Hide("HelpContext")
        .Default("Color", TPropValue(static_cast<int64_t>(clBtnFace)))
        .Default("ParentColor", TPropValue(true))
        .Enum("Alignment", AlignmentNames, &TLabel::Alignment, &TLabel::SetAlignment, taLeftJustify)
        .Boolean("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, true)
        .Component("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
        .Enum("Layout", {"tlTop", "tlCenter", "tlBottom"}, &TLabel::Layout, &TLabel::SetLayout, tlTop)
        .Boolean("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, true)
        .Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false)
        .Boolean("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false);
}

// TabStop defaults to true and MaxLength to 0; Caption is hidden because an edit's content is its
// text.
void TCustomEdit::DescribeProperties(TPropertyTable& t)
{
    HideResizeEvents(t);
    t.Hide("Caption")
        .Default("TabStop", TPropValue(true))
        .Enum("BorderStyle", {"bsNone", "bsSingle"}, &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, bsSingle)
        .Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0)
        .Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false)
        .Event("OnChange", &TCustomEdit::OnChange);
}

// Text goes through TControl::SetText, which is virtual, so setting it from the table reaches
// TCustomEdit::SetText and raises OnChange unless the text is unchanged.
void TEdit::DescribeProperties(TPropertyTable& t)
{
    t.Boolean("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect, true)
        .Enum("CharCase", {"ecNormal", "ecUpperCase", "ecLowerCase"}, &TEdit::CharCase, &TEdit::SetCharCase, ecNormal)
        .String("Text", &TControl::Text, &TControl::SetText);
}

// A memo's content is published as its lines only.
void TMemo::DescribeProperties(TPropertyTable& t)
{
    t.Enum("Alignment", AlignmentNames, &TMemo::Alignment, &TMemo::SetAlignment, taLeftJustify)
        .Strings("Lines", &TMemo::Lines)
        .Enum("ScrollBars", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}, &TMemo::ScrollBars,
              &TMemo::SetScrollBars, ssNone)
        .Boolean("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns, true)
        .Boolean("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, true);
}

// OnDblClick is hidden because a double click on a button counts as a second press.
void TButton::DescribeProperties(TPropertyTable& t)
{
    HideResizeEvents(t);
    t.Hide("Color")
        .Hide("ParentColor")
        .Hide("OnDblClick")
        .Default("TabStop", TPropValue(true))
        .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
        .Boolean("Default", &TButton::Default, &TButton::SetDefault, false)
        .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0);
}

// Alignment is stored as TLeftRight but published under the ta names, and Checked and State both
// read and write the same state, so only one of them is needed to restore it.
void TCheckBox::DescribeProperties(TPropertyTable& t)
{
    HideResizeEvents(t);
    t.Default("Color", TPropValue(static_cast<int64_t>(clBtnFace)))
        .Default("ParentColor", TPropValue(true))
        .Default("TabStop", TPropValue(true))
        .Enum("Alignment", {"taLeftJustify", "taRightJustify"}, &TCheckBox::Alignment, &TCheckBox::SetAlignment,
              lrRightJustify)
        .Boolean("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, false)
        .Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false)
        .Enum("State", {"cbUnchecked", "cbChecked", "cbGrayed"}, &TCheckBox::State, &TCheckBox::SetState, cbUnchecked);
}

// A group box only takes the button-face colour from its parent; it adds no properties.
void TGroupBox::DescribeProperties(TPropertyTable& t)
{
    t.Default("Color", TPropValue(static_cast<int64_t>(clBtnFace))).Default("ParentColor", TPropValue(true));
}

// TLabel is registered first, so finding it means the whole set is already in place and a second
// call returns at once.
void RegisterStdCtrlsClasses()
{
    if (FindClassEntry("TLabel"))
        return;
    RegisterComponentClass<TLabel>("TLabel", "TGraphicControl");
    // TCustomEdit and TButtonControl are registered with a null third argument and a describer
    // only, unlike the component classes beside them.
    RegisterClass("TCustomEdit", "TWinControl", nullptr, &TCustomEdit::DescribeProperties);
    RegisterComponentClass<TEdit>("TEdit", "TCustomEdit");
    RegisterComponentClass<TMemo>("TMemo", "TCustomEdit");
    RegisterComponentClass<TComboBox>("TComboBox", "TWinControl");
    RegisterClass("TButtonControl", "TWinControl", nullptr, &NothingNew);
    RegisterComponentClass<TButton>("TButton", "TButtonControl");
    RegisterComponentClass<TCheckBox>("TCheckBox", "TButtonControl");
    RegisterComponentClass<TGroupBox>("TGroupBox", "TCustomControl");
}
