// SPDX-License-Identifier: MIT
// A form's icon from an icon file among the program's resources.
#include "toolkit/forms/Forms.h"
#include "toolkit/core/Resources.h"
#include "toolkit/graphics/Icon.h"

void TCustomForm::SetIconResource(const std::string& name)
{
    if (!HasResource(name))
        throw EReadError("Icon resource '" + name + "' not found");
    TIcon icon;
    try {
        icon.LoadFromBytes(FindResource(name));
    } catch (const EInvalidGraphic& e) {
        throw EInvalidGraphic("Icon resource '" + name + "': " + e.Message());
    }
    SetIconPixels(icon.ArgbPixels(), icon.Width(), icon.Height());
}
