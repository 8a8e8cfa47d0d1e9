// SPDX-License-Identifier: MIT
#include "testing/TestForms.h"

TForm* MakeForm(const std::string& name, int left, int top, int width, int height)
{
    // Owned by Application. An empty name leaves the name unset.
    auto* form = new TForm(Application);
    if (!name.empty())
        form->SetName(name);
    form->SetPosition(poDesigned);
    form->SetBounds(left, top, width, height);
    return form;
}
