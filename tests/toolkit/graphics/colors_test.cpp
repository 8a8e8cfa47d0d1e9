// SPDX-License-Identifier: MIT
// Colour values, their names, and code page 1252 text.
#include "toolkit/graphics/Graphics.h"

#include <gtest/gtest.h>

namespace {

// Packs a TColor-style value with red in the low byte. Pixels use the opposite order and hold red
// in the high byte.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// Every named colour; the test below needs each name to convert both ways.
const std::pair<const char*, TColor> NamedColors[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
};

}   // namespace

TEST(GraphicsColors, SystemColoursFollowTheClassicGreyScheme)
{
    const std::pair<TColor, uint32_t> cases[] = {
        {clBtnFace, Rgb(192, 192, 192)},     {clBtnShadow, Rgb(128, 128, 128)}, {clBtnHighlight, Rgb(255, 255, 255)},
        {cl3DDkShadow, Rgb(0, 0, 0)},        {cl3DLight, Rgb(223, 223, 223)},   {clWindow, Rgb(255, 255, 255)},
        {clWindowText, Rgb(0, 0, 0)},        {clHighlight, Rgb(0, 0, 128)},     {clHighlightText, Rgb(255, 255, 255)},
        {clGrayText, Rgb(128, 128, 128)},    {clMenu, Rgb(192, 192, 192)},      {clMenuText, Rgb(0, 0, 0)},
        {clActiveCaption, Rgb(0, 0, 128)},   {clInfoBk, Rgb(255, 255, 225)},    {clBtnText, Rgb(0, 0, 0)},
        {clCaptionText, Rgb(255, 255, 255)},
    };
    for (const auto& [color, rgb] : cases)
        EXPECT_EQ(ColorToRGB(color), rgb) << std::hex << color;
    // The menu and the button face share the same grey.
    EXPECT_EQ(ColorToRGB(clMenu), ColorToRGB(clBtnFace));
}

TEST(GraphicsColors, PixelsStoreRedGreenBlueFromTheHighByteDown)
{
    // clTeal has green and blue at 0x80, so as a TColor its low red byte is 00.
    EXPECT_EQ(ColorToRGB(clTeal), 0x808000u);
    EXPECT_EQ(ColorToPixel(clRed), 0xFF0000u);
    EXPECT_EQ(ColorToPixel(clBlue), 0x0000FFu);
    EXPECT_EQ(ColorToPixel(clInfoBk), 0xFFFFE1u);
    // Converting from a pixel swaps the outer bytes, so 0x123456 becomes 0x563412, and a round
    // trip gives back the original colour.
    EXPECT_EQ(PixelToColor(0x123456u), 0x563412);
    EXPECT_EQ(PixelToColor(ColorToPixel(0x0A0B0C)), 0x0A0B0C);
}

TEST(GraphicsColors, EveryNameConvertsBothWays)
{
    for (const auto& [name, value] : NamedColors) {
        TColor color = 0;
        std::string ident;
        EXPECT_TRUE(IdentToColor(name, color)) << name;
        EXPECT_EQ(color, value) << name;
        EXPECT_TRUE(ColorToIdent(value, ident)) << name;
        EXPECT_EQ(ident, name);
    }
    TColor color = 0;
    // Name lookup ignores case.
    EXPECT_TRUE(IdentToColor("CLBTNFACE", color));
    EXPECT_EQ(color, clBtnFace);
}

TEST(GraphicsColors, OtherValuesAreNumbers)
{
    // A number is hex after '$' or decimal otherwise. -2147483633 is 0x8000000F read as a signed
    // 32-bit value, the same as the hex entry below it.
    const std::pair<const char*, TColor> numbers[] = {
        {"$00123456", 0x123456},  {"$FF", 0xFF}, {"4210752", 0x404040}, {"-2147483633", clBtnFace},
        {"$8000000F", clBtnFace},
    };
    for (const auto& [text, value] : numbers) {
        TColor color = 0;
        EXPECT_TRUE(IdentToColor(text, color)) << text;
        EXPECT_EQ(color, value) << text;
    }
    // Empty text, a bare '$', unknown names, stray characters and values too large for 32 bits all
    // fail, and each leaves the output at its earlier value of 7.
    for (const char* bad : {"", "$", "clNoSuchColour", "12x", "$GG", "$123456789", "99999999999"}) {
        TColor color = 7;
        EXPECT_FALSE(IdentToColor(bad, color)) << bad;
        EXPECT_EQ(color, 7) << bad;
    }
    std::string ident;
    // A value with no name reports false but still writes its hex form.
    EXPECT_FALSE(ColorToIdent(0x123456, ident));
    EXPECT_EQ(ident, "$00123456");
}
