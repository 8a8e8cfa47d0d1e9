#include "controls/SetupCtrls.h"
#include "toolkit/Toolkit.h"

void RegisterSetupCtrlsClasses()
{
    RegisterToolkitClasses();
    RegisterComponentClass<TBoardImage>("TBoardImage", "TCustomPanel");
    RegisterComponentClass<TBoardHighlight>("TBoardHighlight", "TGraphicControl");
    RegisterComponentClass<TRadioPanel>("TRadioPanel", "TCustomPanel");
    RegisterComponentClass<TTwoJumper>("TTwoJumper", "TGraphicControl");
    // Popups are built in code only, never read from a description.
    RegisterClass("TPopupForm", "TForm", nullptr, &TPopupForm::DescribeProperties);
    RegisterSetupSupporterClass();
}
