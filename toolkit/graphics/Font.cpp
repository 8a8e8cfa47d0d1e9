// SPDX-License-Identifier: MIT
// The drawing attributes a canvas carries: font, pen and brush. Each tells its
// owner through OnChange when a value really changes.
#include "toolkit/graphics/Graphics.h"

#include <cmath>

namespace {

// Rounds half away from zero, as sizes in points and pixels convert both ways.
int RoundedRatio(int value, int numerator, int denominator)
{
    // std::lround rounds halves away from zero, so negative heights and positive sizes round
    // alike; the product is taken in double, so large values cannot overflow int before the
    // division.
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// Writes value only when it differs and reports whether it did; every setter below fires OnChange
// only on a true result, so setting the current value stays silent.
template <class T>
bool Store(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

}   // namespace

TFont::TFont() = default;

void TFont::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TFont::Assign(const TPersistent* source)
{
    const TFont* font = dynamic_cast<const TFont*>(source);
    if (!font) {
        TPersistent::Assign(source);
        return;
    }
    // An equal source leaves the font untouched and silent; otherwise all six fields are copied
    // first and Changed fires once, so a listener never sees a half-copied font.
    if (*this == *font)
        return;
    FName = font->FName;
    FHeight = font->FHeight;
    FStyle = font->FStyle;
    FColor = font->FColor;
    FCharset = font->FCharset;
    FPitch = font->FPitch;
    Changed();
}

bool TFont::operator==(const TFont& other) const
{
    // OnChange is not compared, so fonts with different listeners can still be equal.
    return FName == other.FName && FHeight == other.FHeight && FStyle == other.FStyle && FColor == other.FColor &&
           FCharset == other.FCharset && FPitch == other.FPitch;
}

void TFont::SetName(const std::string& value)
{
    // An empty name is ignored and the previous name kept.
    if (!value.empty() && Store(FName, value))
        Changed();
}

void TFont::SetHeight(int value)
{
    if (Store(FHeight, value))
        Changed();
}

// With the default height -11: 11 * 72 / 96 = 8.25, rounded to 8 points.
int TFont::Size() const { return RoundedRatio(-FHeight, 72, ScreenPixelsPerInch); }

// 8 points: 8 * 96 / 72 = 10.67, rounded to 11 and stored as height -11 through SetHeight, so its
// notification rule applies.
void TFont::SetSize(int points) { SetHeight(-RoundedRatio(points, ScreenPixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles value)
{
    if (Store(FStyle, value))
        Changed();
}

void TFont::SetColor(TColor value)
{
    if (Store(FColor, value))
        Changed();
}

void TFont::SetCharset(int value)
{
    if (Store(FCharset, value))
        Changed();
}

void TFont::SetPitch(TFontPitch value)
{
    if (Store(FPitch, value))
        Changed();
}

void TPen::Assign(const TPersistent* source)
{
    const TPen* pen = dynamic_cast<const TPen*>(source);
    if (!pen) {
        TPersistent::Assign(source);
        return;
    }
    // Same pattern as TFont::Assign: an equal pen is silent, otherwise one notification after all
    // three fields are copied.
    if (FColor == pen->FColor && FWidth == pen->FWidth && FStyle == pen->FStyle)
        return;
    FColor = pen->FColor;
    FWidth = pen->FWidth;
    FStyle = pen->FStyle;
    if (OnChange)
        OnChange(this);
}

void TPen::SetColor(TColor value)
{
    if (Store(FColor, value) && OnChange)
        OnChange(this);
}

void TPen::SetWidth(int value)
{
    // A negative width is dropped without notice; zero is accepted.
    if (value >= 0 && Store(FWidth, value) && OnChange)
        OnChange(this);
}

void TPen::SetStyle(TPenStyle value)
{
    if (Store(FStyle, value) && OnChange)
        OnChange(this);
}

void TBrush::Assign(const TPersistent* source)
{
    const TBrush* brush = dynamic_cast<const TBrush*>(source);
    if (!brush) {
        TPersistent::Assign(source);
        return;
    }
    if (FColor == brush->FColor && FStyle == brush->FStyle)
        return;
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    if (OnChange)
        OnChange(this);
}

void TBrush::SetColor(TColor value)
{
    if (Store(FColor, value) && OnChange)
        OnChange(this);
}

void TBrush::SetStyle(TBrushStyle value)
{
    if (Store(FStyle, value) && OnChange)
        OnChange(this);
}
