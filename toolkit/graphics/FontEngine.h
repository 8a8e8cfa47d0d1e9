// SPDX-License-Identifier: MIT
// Faces for TFont values, private to the toolkit: fontconfig finds the face
// file, FreeType renders its glyphs as 8-bit coverage. Faces and their glyphs
// are loaded once per (font name, height, bold, italic) and kept for the life
// of the process.
#pragma once

#include "toolkit/graphics/Graphics.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

struct TGlyphImage {
    int Left = 0;   // from the pen position to the first column
    int Top = 0;    // from the baseline up to the first row
    int Width = 0;
    int Rows = 0;
    int Advance = 0;                 // whole pixels
    std::vector<uint8_t> Coverage;   // Width x Rows, row by row, 0..255
};

class TFontFace {
public:
    TFontFace(FT_FaceRec_* face, const std::string& family, int height, bool bold, bool italic);
    ~TFontFace();
    TFontFace(const TFontFace&) = delete;
    TFontFace& operator=(const TFontFace&) = delete;

    const std::string& Family() const { return FFamily; }
    int Ascent() const { return FAscent; }
    int Descent() const { return FDescent; }
    int Height() const { return FAscent + FDescent; }
    int AveCharWidth() const { return FAveCharWidth; }
    // Lines of the underline and strike-out styles: first row relative to the
    // baseline (positive downwards) and thickness in rows.
    int UnderlineRow() const { return FUnderlineRow; }
    int StrikeOutRow() const { return FStrikeOutRow; }
    int LineThickness() const { return FLineThickness; }
    bool SyntheticBold() const { return FSyntheticBold; }
    // A bold face whose strokes are drawn no heavier than its regular face's:
    // its glyphs are thickened (its advances are already bold).
    void SetThickenOutlines(bool value) { FThickenOutlines = value; }
    bool SyntheticItalic() const { return FSyntheticItalic; }

    const TGlyphImage& Glyph(uint32_t codePoint);
    int Advance(uint32_t codePoint) { return Glyph(codePoint).Advance; }

private:
    void SelectSize(int height);
    void LoadMetrics();
    TGlyphImage Render(uint32_t codePoint);

    FT_FaceRec_* FFace;
    std::string FFamily;
    bool FScalable = true;
    bool FSyntheticBold = false;
    bool FThickenOutlines = false;
    bool FSyntheticItalic = false;
    int FPixelsPerEm = 0;
    int FAscent = 0;
    int FDescent = 0;
    int FAveCharWidth = 0;
    int FUnderlineRow = 1;
    int FStrikeOutRow = -3;
    int FLineThickness = 1;
    std::unordered_map<uint32_t, TGlyphImage> FGlyphs;
};

// The face and size that draw `font`.
TFontFace& FontFaceFor(const TFont& font);
