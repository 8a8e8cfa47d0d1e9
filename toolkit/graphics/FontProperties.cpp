// SPDX-License-Identifier: MIT
#include "toolkit/graphics/Graphics.h"
#include "toolkit/core/Properties.h"

void TFont::DescribeProperties(TPropertyTable& table)
{
    // Defaults come from a freshly constructed TFont, so they follow its member initialisers, for
    // example Height -11 and Name "MS Sans Serif"; the Style names are listed in TFontStyle's
    // order.
    const TFont defaults;
    table.Integer("Charset", &TFont::Charset, &TFont::SetCharset, defaults.Charset())
        .Color("Color", &TFont::Color, &TFont::SetColor, defaults.Color())
        .Integer("Height", &TFont::Height, &TFont::SetHeight, defaults.Height())
        .String("Name", &TFont::Name, &TFont::SetName, defaults.Name())
        .Set("Style", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, &TFont::Style, &TFont::SetStyle,
             defaults.Style());
}
