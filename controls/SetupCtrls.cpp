// SPDX-License-Identifier: MIT
#include "controls/SetupCtrls.h"
#include "toolkit/Toolkit.h"

void RegisterSetupCtrlsClasses()
{
    RegisterToolkitClasses();
    if (FindClassEntry(TBoardImage::StaticClassName))
        return;
    RegisterClass<TBoardImage, TCustomPanel>();
    RegisterClass<TBoardHighlight, TGraphicControl>();
    RegisterClass<TRadioPanel, TCustomPanel>();
    RegisterClass<TTwoJumper, TGraphicControl>();
    // Popups are built in code only, never read from a description.
    RegisterClass<TPopupForm, TForm>(CreatedInCodeOnly);
    RegisterClass<TSetupSupporter, TComponent>();
}
