// SPDX-License-Identifier: MIT
// Colours, fonts, pens, brushes, bitmaps and the canvas that draws on them.
// Pixels are 32 bits, bytes in memory blue, green, red, fourth; drawing
// primitives leave the fourth byte 0. Rectangles follow the raster
// convention: right and bottom are exclusive.
#pragma once

#include "toolkit/core/Classes.h"
#include "toolkit/graphics/PixelStore.h"
#include "platform/WinApi.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TPropertyTable;

// 0x00BBGGRR, or a system colour 0x80000000 | index.
using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0x80000000u | static_cast<uint32_t>(index)); }
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);

// The classic desktop scheme: clBtnFace is (192, 192, 192), clWindow white, and so on.
uint32_t ColorToRGB(TColor color);     // 0x00BBGGRR with system colours resolved
uint32_t ColorToPixel(TColor color);   // 0x00RRGGBB as stored in a bitmap
TColor PixelToColor(uint32_t pixel);
// "clBtnFace" <-> value; other values as decimal or $hex text.
bool IdentToColor(const std::string& ident, TColor& color);
bool ColorToIdent(TColor color, std::string& ident);

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };

constexpr int ScreenPixelsPerInch = 96;

class TFont : public TPersistent {
public:
    TFont();
    static constexpr const char* StaticClassName = "TFont";
    const char* ClassName() const override { return StaticClassName; }
    void Assign(const TPersistent* source) override;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& value);
    // Negative: character height in pixels; positive: cell height in pixels.
    int Height() const { return FHeight; }
    void SetHeight(int value);
    // Points at 96 pixels per inch; Size = -Height * 72 / 96, rounded.
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Charset() const { return FCharset; }
    void SetCharset(int value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch value);
    bool operator==(const TFont& other) const;

    TNotifyEvent OnChange;
    static void DescribeProperties(TPropertyTable& table);

private:
    void Changed();
    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    int FCharset = 1;   // DEFAULT_CHARSET
    TFontPitch FPitch = fpDefault;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

class TPen : public TPersistent {
public:
    const char* ClassName() const override { return "TPen"; }
    void Assign(const TPersistent* source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle value);
    TNotifyEvent OnChange;

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TPersistent {
public:
    const char* ClassName() const override { return "TBrush"; }
    void Assign(const TPersistent* source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value);
    TNotifyEvent OnChange;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

// Text layout flags for TCanvas::DrawText.
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_BOTTOM = 0x0008;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_EXPANDTABS = 0x0040;
constexpr unsigned DT_NOCLIP = 0x0100;
constexpr unsigned DT_CALCRECT = 0x0400;
constexpr unsigned DT_NOPREFIX = 0x0800;   // without it, & underlines the next letter and && shows one &
constexpr unsigned DT_END_ELLIPSIS = 0x8000;

struct TSize {
    int cx = 0;
    int cy = 0;
};

struct TTextMetric {
    int Height = 0;   // ascent + descent
    int Ascent = 0;
    int Descent = 0;
    int AveCharWidth = 0;
};

class TGraphic;
class TBitmap;

class TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;
    const char* ClassName() const override { return "TCanvas"; }

    TPen* Pen() const { return FPen.get(); }
    TBrush* Brush() const { return FBrush.get(); }
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* font) { FFont->Assign(font); }

    // The surface with this canvas's origin and clip; nullptr when it draws nowhere.
    HDC Handle();
    RECT ClipRect();

    void MoveTo(int x, int y);
    void LineTo(int x, int y);   // the end point is not drawn
    POINT PenPos() const { return FPenPos; }
    // Outline with the pen, interior with the brush.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const RECT& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
    void RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    void Ellipse(int left, int top, int right, int bottom);
    void Polygon(const std::vector<POINT>& points);
    void FillRect(const RECT& r);                                           // brush only
    void FrameRect(const RECT& r);                                          // one-pixel frame in the brush colour
    void Frame3D(RECT& r, TColor topLeft, TColor bottomRight, int width);   // shrinks r by width
    void DrawFocusRect(const RECT& r);                                      // dotted, inverting
    uint32_t Pixel(int x, int y);                                           // 0x00RRGGBB, 0 outside
    void SetPixel(int x, int y, TColor color);

    void Draw(int x, int y, TGraphic* graphic);
    void StretchDraw(const RECT& r, TGraphic* graphic);
    void CopyRect(const RECT& dest, TCanvas* source, const RECT& src);

    void TextOut(int x, int y, const std::string& text);   // transparent unless Brush bsSolid
    void TextRect(const RECT& r, int x, int y, const std::string& text);
    // Lays out text in r by the DT_ flags; with DT_CALCRECT only measures (r grows or shrinks). Returns the height.
    int DrawText(const std::string& text, RECT& r, unsigned flags);
    TSize TextExtent(const std::string& text);
    int TextWidth(const std::string& text) { return TextExtent(text).cx; }
    int TextHeight(const std::string& text) { return TextExtent(text).cy; }
    TTextMetric TextMetrics();

    // Direct surface set-up, for bitmaps and for controls painting on their form.
    void SetSurface(const DeviceContext& dc);
    void ClearSurface();

protected:
    // Called before every primitive: a control's canvas recomputes its origin and clip here.
    virtual void RequiredState() {}
    DeviceContext FDC;
    bool FHasSurface = false;

private:
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TFont> FFont;
    POINT FPenPos;
};

// Size of text in a font as DrawText with DT_CALCRECT lays it out (maxWidth
// is the wrapping width with DT_WORDBREAK). Needs no surface.
TSize MeasureText(const TFont* font, const std::string& text, unsigned flags = 0, int maxWidth = 0);

class TGraphic : public TPersistent {
public:
    const char* ClassName() const override { return "TGraphic"; }
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const { return Width() == 0 || Height() == 0; }
    virtual void SetWidth(int value) {}
    virtual void SetHeight(int value) {}
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool value);
    // Palettes belong to 8-bit displays; a true-colour graphic has none (0).
    virtual uintptr_t Palette() const { return 0; }
    bool PaletteModified() const { return FPaletteModified; }
    void SetPaletteModified(bool value) { FPaletteModified = value; }
    // Raises EInvalidGraphic with a clear message for data it cannot read.
    virtual void LoadFromBytes(std::string_view data) = 0;
    // Draws the graphic stretched into r of the canvas.
    virtual void Draw(TCanvas* canvas, const RECT& r) = 0;

    TNotifyEvent OnChange;

protected:
    void Changed();
    bool FTransparent = false;
    bool FPaletteModified = false;
};

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

class TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;
    const char* ClassName() const override { return "TBitmap"; }
    void Assign(const TPersistent* source) override;

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void SetWidth(int value) override;
    void SetHeight(int value) override;
    void SetSize(int width, int height);   // keeps the overlapping pixels, new ones black
    // Sets the size and leaves every pixel undefined, reusing the buffer when
    // it is large enough: for a caller that writes all of them next.
    void Reallocate(int width, int height);
    TPixelFormat PixelFormat() const { return pf32bit; }
    void SetPixelFormat(TPixelFormat) {}   // always 32 bits per pixel
    uint32_t* ScanLine(int row);
    const uint32_t* ScanLine(int row) const;
    uint32_t* Bits() { return FPixels.data(); }
    const uint32_t* Bits() const { return FPixels.data(); }
    TCanvas* Canvas();

    void LoadFromBytes(std::string_view data) override;   // BMP is not needed; raises EInvalidGraphic
    void Draw(TCanvas* canvas, const RECT& r) override;
    bool SavePng(const std::string& path) const;

private:
    void SurfaceChanged();
    int FWidth = 0;
    int FHeight = 0;
    TPixelStore FPixels;
    std::unique_ptr<TCanvas> FCanvas;
};
