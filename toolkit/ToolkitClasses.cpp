// SPDX-License-Identifier: MIT
// Every class of the toolkit that window descriptions name, each after its
// parent. The tables themselves are beside the classes (*Properties.cpp).
#include "toolkit/Toolkit.h"
#include "toolkit/comctrls/ComCtrls.h"
#include "toolkit/forms/Forms.h"
#include "toolkit/forms/Menus.h"
#include "toolkit/graphics/Imaging.h"
#include "toolkit/stdctrls/ExtCtrls.h"
#include "toolkit/stdctrls/StdCtrls.h"

// Returns at once when an entry is already found under TForm's class name, so a second call
// registers nothing more.
void RegisterToolkitClasses()
{
    if (FindClassEntry(TForm::StaticClassName))
        return;
    // Each class is registered after the parent named as its second template argument, so the
    // parent's entry is already there when the child's is added.
    RegisterClass<TComponent>(CreatedInCodeOnly);
    RegisterClass<TFont>(CreatedInCodeOnly);
    RegisterClass<TSizeConstraints>(CreatedInCodeOnly);
    RegisterClass<TPicture>(CreatedInCodeOnly);
    RegisterClass<TControl, TComponent>(CreatedInCodeOnly);
    RegisterClass<TWinControl, TControl>(CreatedInCodeOnly);
    RegisterClass<TGraphicControl, TControl>(CreatedInCodeOnly);
    RegisterClass<TCustomControl, TWinControl>(CreatedInCodeOnly);
    RegisterClass<TCustomPanel, TCustomControl>(CreatedInCodeOnly);
    RegisterClass<TPanel, TCustomPanel>();
    RegisterClass<TCustomForm, TWinControl>(CreatedInCodeOnly);
    RegisterClass<TForm, TCustomForm>();
    RegisterClass<TTimer, TComponent>();

    RegisterClass<TLabel, TGraphicControl>();
    RegisterClass<TCustomEdit, TWinControl>(CreatedInCodeOnly);
    RegisterClass<TEdit, TCustomEdit>();
    RegisterClass<TMemo, TCustomEdit>();
    RegisterClass<TComboBox, TWinControl>();
    RegisterClass<TButtonControl, TWinControl>(CreatedInCodeOnly);
    RegisterClass<TButton, TButtonControl>();
    RegisterClass<TCheckBox, TButtonControl>();
    RegisterClass<TGroupBox, TCustomControl>();

    RegisterClass<TMenuItem, TComponent>();
    RegisterClass<TMainMenu, TComponent>();

    // These two are registered here with TWinControl given as their parent class.
    RegisterClass<TStatusBar, TWinControl>();
    RegisterClass<TRichEdit, TWinControl>();

    // The JPEG format is registered last, once every class above has its entry.
    RegisterJpegFormat();
}
