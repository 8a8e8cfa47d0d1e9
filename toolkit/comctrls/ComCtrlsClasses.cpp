// The published properties of the status bar and the rich-text box, and
// their registration.
#include "toolkit/comctrls/ComCtrls.h"

// Caption, TabOrder and TabStop are hidden. Align defaults to alBottom and Color to clBtnFace. The
// SimplePanel default of false and the SizeGrip default of true match the field initializers in
// TStatusBar.
void TStatusBar::DescribeProperties(TPropertyTable& t)
{
    t.Hide("Caption")
        .Hide("TabOrder")
        .Hide("TabStop")
        .Default("Align", TPropValue(static_cast<int64_t>(alBottom)))
        .Default("Color", TPropValue(static_cast<int64_t>(clBtnFace)))
        .Boolean("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, false)
        .String("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
        .Boolean("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip, true);
}

// The TabStop default of true matches the constructor's SetTabStop(true). The ReadOnly, ScrollBars
// and WordWrap defaults match the initial values of FReadOnly, FScrollBars and FWordWrap.
void TRichEdit::DescribeProperties(TPropertyTable& t)
{
    t.Hide("Caption")
        .Default("TabStop", TPropValue(true))
        .Boolean("ReadOnly", &TRichEdit::ReadOnly, &TRichEdit::SetReadOnly, false)
        .Enum("ScrollBars", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}, &TRichEdit::ScrollBars,
              &TRichEdit::SetScrollBars, ssNone)
        .Boolean("WordWrap", &TRichEdit::WordWrap, &TRichEdit::SetWordWrap, true);
}

// Each class is registered by its name string, with "TWinControl" as its parent.
void RegisterComCtrlsClasses()
{
    RegisterComponentClass<TStatusBar>("TStatusBar", "TWinControl");
    RegisterComponentClass<TRichEdit>("TRichEdit", "TWinControl");
}
