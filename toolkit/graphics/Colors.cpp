// SPDX-License-Identifier: MIT
// Colour values: the system colours of the classic grey desktop scheme, the
// conversion to stored pixels, and the cl names used in window descriptions.
#include "toolkit/graphics/Graphics.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// Indexed by system colour number (the low byte of clBtnFace and the others).
constexpr uint32_t SystemScheme[] = {
    Rgb(192, 192, 192),   // clScrollBar
    Rgb(0, 128, 128),     // clBackground
    Rgb(0, 0, 128),       // clActiveCaption
    Rgb(128, 128, 128),   // clInactiveCaption
    Rgb(192, 192, 192),   // clMenu
    Rgb(255, 255, 255),   // clWindow
    Rgb(0, 0, 0),         // clWindowFrame
    Rgb(0, 0, 0),         // clMenuText
    Rgb(0, 0, 0),         // clWindowText
    Rgb(255, 255, 255),   // clCaptionText
    Rgb(192, 192, 192),   // clActiveBorder
    Rgb(192, 192, 192),   // clInactiveBorder
    Rgb(128, 128, 128),   // clAppWorkSpace
    Rgb(0, 0, 128),       // clHighlight
    Rgb(255, 255, 255),   // clHighlightText
    Rgb(192, 192, 192),   // clBtnFace
    Rgb(128, 128, 128),   // clBtnShadow
    Rgb(128, 128, 128),   // clGrayText
    Rgb(0, 0, 0),         // clBtnText
    Rgb(192, 192, 192),   // clInactiveCaptionText
    Rgb(255, 255, 255),   // clBtnHighlight
    Rgb(0, 0, 0),         // cl3DDkShadow
    Rgb(223, 223, 223),   // cl3DLight
    Rgb(0, 0, 0),         // clInfoText
    Rgb(255, 255, 225),   // clInfoBk
};

struct TColorName {
    TColor Value;
    const char* Name;
};

constexpr TColorName ColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
};

// Decimal with an optional sign, or $ followed by hex digits.
bool ParseColorNumber(const std::string& text, TColor& color)
{
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    long long value;
    if (text[0] == '$') {
        if (text.size() == 1 || text.size() > 9)
            return false;
        value = std::strtoll(begin + 1, &end, 16);
        if (value < 0 || value > 0xFFFFFFFFLL || begin[1] == '-' || begin[1] == '+')
            return false;
    } else {
        value = std::strtoll(begin, &end, 10);
        if (value < INT32_MIN || value > 0xFFFFFFFFLL)
            return false;
    }
    if (end != begin + text.size())
        return false;
    color = static_cast<TColor>(static_cast<uint32_t>(value));
    return true;
}

}   // namespace

uint32_t ColorToRGB(TColor color)
{
    uint32_t value = static_cast<uint32_t>(color);
    if (value & 0x80000000u) {
        uint32_t index = value & 0xFF;
        return index < std::size(SystemScheme) ? SystemScheme[index] : 0;
    }
    return value & 0xFFFFFFu;
}

uint32_t ColorToPixel(TColor color)
{
    uint32_t rgb = ColorToRGB(color);
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

TColor PixelToColor(uint32_t pixel)
{
    return static_cast<TColor>(((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF));
}

bool IdentToColor(const std::string& ident, TColor& color)
{
    for (const TColorName& entry : ColorNames)
        if (SameText(ident, entry.Name)) {
            color = entry.Value;
            return true;
        }
    return ParseColorNumber(ident, color);
}

bool ColorToIdent(TColor color, std::string& ident)
{
    for (const TColorName& entry : ColorNames)
        if (entry.Value == color) {
            ident = entry.Name;
            return true;
        }
    // No name: hand back the hex form so that a caller may still write it.
    char text[16];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(color));
    ident = text;
    return false;
}
