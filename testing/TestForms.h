// SPDX-License-Identifier: MIT
// Forms and controls as tests put them up: at the place the test names, by name.
#pragma once

#include "toolkit/forms/Forms.h"

#include <string>

// A form at (left, top) of the given outer size, where it was put (poDesigned); not shown yet.
TForm* MakeForm(const std::string& name, int left, int top, int width, int height);

// A control owned by form, named, at (left, top) in parent (the form itself when null).
template <class T>
T* Place(TForm* form, const std::string& name, int left, int top, TWinControl* parent = nullptr)
{
    auto* control = new T(form);
    control->SetName(name);
    control->SetLeft(left);
    control->SetTop(top);
    control->SetParent(parent ? parent : form);
    return control;
}
