// SPDX-License-Identifier: MIT
// What the window description of the main window binds: its handlers by
// name, and the fields that receive its components once it is read.
#include "relvane/MainUnit.h"

namespace MainUnit {

const TFormBindings& TMainForm::Bindings()
{
    static const TFormBindings bindings = [] {
        using F = TMainForm;
        TFormBindings b;
        b.Field("GroupBox1", &F::GroupBox1)
            .Field("CardCombo", &F::CardCombo)
            .Field("GoButton", &F::GoButton)
            .Field("InGroup0", &F::InGroup0)
            .Field("OutGroup0", &F::OutGroup0)
            .Field("ReadTime", &F::ReadTime)
            .Field("InGroup1", &F::InGroup1)
            .Field("OutGroup1", &F::OutGroup1)
            .Handler<&F::FormCreate>("FormCreate")
            .Handler<&F::GoButtonClick>("GoButtonClick")
            .Handler<&F::ReadTimeTimer>("ReadTimeTimer")
            .Handler<&F::OutCheckClick>("OutCheckClick");
        return b;
    }();
    return bindings;
}

}   // namespace MainUnit
