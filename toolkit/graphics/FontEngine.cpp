// SPDX-License-Identifier: MIT
#include "toolkit/graphics/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

namespace {

// The metric-compatible faces for the classic user-interface fonts live here,
// outside fontconfig's default search path.
constexpr const char* ClassicFontFolder = "/usr/share/wine/fonts";
// The face for "MS Sans Serif" there has bitmap strikes only, and the usual
// system configuration rejects faces that do not scale; this rule lets that
// one file in (an accepted pattern outweighs a rejected one).
constexpr const char* AcceptBitmapFace = R"(<?xml version="1.0"?>
<fontconfig>
  <selectfont>
    <acceptfont>
      <pattern><patelt name="file"><string>/usr/share/wine/fonts/ms_sans_serif.ttf</string></patelt></pattern>
    </acceptfont>
  </selectfont>
</fontconfig>
)";
// Names that match no installed face end here rather than at whatever the
// system's generic fallback happens to be.
constexpr const char* FallbackFamily = "DejaVu Sans";
// tan(12 degrees) in 16.16 fixed point: the slant of synthesised italics.
constexpr FT_Fixed ItalicShear = 0x0366A;
// The same slope as a plain number (about 0.2126), used to shift rows of bitmap glyphs where
// outlines get ItalicShear.
constexpr double ItalicSlope = 0x0366A / 65536.0;

// Computes value * numerator / denominator in double and rounds halves away from zero, for scaling
// font units to pixels.
int RoundDiv(long long value, long long numerator, long long denominator)
{
    return static_cast<int>(std::llround(static_cast<double>(value) * numerator / denominator));
}

// Converts 26.6 fixed point to whole pixels by adding half a pixel before the shift, so 704 (11.0)
// gives 11 and 736 (11.5) gives 12.
int Pixels26Dot6(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// The file, face index, family, weight and slant read from one fontconfig match; weight and slant
// decide below whether bold or italic has to be synthesised.
struct TFaceChoice {
    std::string File;
    int Index = 0;
    std::string Family;
    int Weight = FC_WEIGHT_REGULAR;
    int Slant = FC_SLANT_ROMAN;
};

// Bitmap font formats are left to the scalable faces and bitmap-only
// TrueType files that share their family names.
bool UsableFormat(FcPattern* font)
{
    FcChar8* format = nullptr;
    // A font with no format property is treated as usable.
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch)
        return true;
    std::string name(reinterpret_cast<const char*>(format));
    return name != "Windows FNT" && name != "PCF" && name != "BDF";
}

// Only the file is required; index, family, weight and slant are read when present, and false
// means the match names no file.
bool ReadChoice(FcPattern* font, TFaceChoice& choice)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
        return false;
    choice.File = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(font, FC_INDEX, 0, &choice.Index);
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
        choice.Family = reinterpret_cast<const char*>(family);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &choice.Weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &choice.Slant);
    return true;
}

// The process-wide FreeType library, fontconfig set-up and face cache.
class TFontLibrary {
public:
    // Built on the first call and destroyed at process exit, so FreeType and fontconfig are set up
    // once for every face.
    static TFontLibrary& Instance()
    {
        static TFontLibrary library;
        return library;
    }

    // The key lowercases the name so that "Arial" and "arial" share one face, while Load still
    // searches with the name as given. The returned reference stays valid for the life of the
    // process because the map holds each face through a unique_ptr and never drops an entry before
    // the destructor.
    TFontFace& Face(const TFont& font)
    {
        std::string name = font.Name();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        bool bold = font.Style().Contains(fsBold), italic = font.Style().Contains(fsItalic);
        auto key = std::make_tuple(name, font.Height(), bold, italic);
        auto found = FFaces.find(key);
        if (found != FFaces.end())
            return *found->second;
        // Load throws when nothing matches, and then nothing is cached, so a later call tries
        // again.
        auto face = Load(font.Name(), font.Height(), bold, italic);
        return *FFaces.emplace(key, std::move(face)).first->second;
    }

private:
    // FreeType starts first and its failure throws before fontconfig is touched. The accept rule
    // is parsed before the folder is added so that it is in force while that folder is scanned;
    // the return values of the fontconfig calls are not checked.
    TFontLibrary()
    {
        if (FT_Init_FreeType(&FLibrary) != 0)
            throw EOutOfResources("The font renderer cannot start");
        FcInit();
        FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(AcceptBitmapFace),
                                       FcFalse);
        FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(ClassicFontFolder));
    }

    ~TFontLibrary()
    {
        // Faces go first because each TFontFace calls FT_Done_Face, which needs the library still
        // alive.
        FFaces.clear();
        FT_Done_FreeType(FLibrary);
    }

    std::unique_ptr<TFontFace> Load(const std::string& name, int height, bool bold, bool italic)
    {
        // Tries the requested family, then FallbackFamily; a family that matches nothing, or whose
        // file FreeType cannot open, moves on to the next one.
        for (const std::string& family : {name, std::string(FallbackFamily)}) {
            TFaceChoice choice;
            if (!Match(family, bold, italic, choice))
                continue;
            FT_Face face = nullptr;
            if (FT_New_Face(FLibrary, choice.File.c_str(), choice.Index, &face) != 0)
                continue;
            // Bold is synthesised when the matched face is lighter than demibold, and italic only
            // when it is upright, so an oblique match counts as slanted.
            bool fakeBold = bold && choice.Weight < FC_WEIGHT_DEMIBOLD;
            bool fakeItalic = italic && choice.Slant == FC_SLANT_ROMAN;
            auto result = std::make_unique<TFontFace>(face, choice.Family, height, fakeBold, fakeItalic);
            // A real bold scalable face is compared with its regular sibling; its outlines are
            // thickened when its strokes prove no heavier.
            if (bold && !fakeBold && FT_IS_SCALABLE(face))
                result->SetThickenOutlines(!HeavierThanRegular(face, choice, italic));
            return result;
        }
        throw EOutOfResources("No font face found for '" + name + "'");
    }

    // Whether a bold face's strokes are really heavier than its family's
    // regular face: the stem of an 'l', as a share of the em, at least 15 %
    // wider. Some free stand-in faces carry bold metrics over regular outlines.
    bool HeavierThanRegular(FT_Face boldFace, const TFaceChoice& bold, bool italic)
    {
        // Returns true, so no thickening, whenever the comparison cannot be made: no regular
        // match, the regular match is the bold file itself, the file fails to open, or a stem
        // cannot be measured. Example: a regular stem of 0.090 em and a bold one of 0.100 em give
        // 0.100 < 0.1035, so false and the bold glyphs get thickened.
        TFaceChoice regular;
        if (!Match(bold.Family, false, italic, regular) || regular.File == bold.File)
            return true;
        FT_Face regularFace = nullptr;
        if (FT_New_Face(FLibrary, regular.File.c_str(), regular.Index, &regularFace) != 0)
            return true;
        double boldStem = StemShare(boldFace), regularStem = StemShare(regularFace);
        // Only the regular face is closed here; the bold face belongs to the caller.
        FT_Done_Face(regularFace);
        return boldStem <= 0 || regularStem <= 0 || boldStem >= regularStem * 1.15;
    }

    // Loads 'l' unscaled, so its width is in font units, and divides by units per em; returns 0
    // when the face has no 'l', no em size, or the glyph fails to load.
    static double StemShare(FT_Face face)
    {
        FT_UInt index = FT_Get_Char_Index(face, 'l');
        if (!index || !face->units_per_EM || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0)
            return 0;
        return static_cast<double>(face->glyph->metrics.width) / face->units_per_EM;
    }

    static bool Match(const std::string& family, bool bold, bool italic, TFaceChoice& choice)
    {
        // The pattern lists the requested family and then FallbackFamily, so the sorted list ranks
        // the fallback above any unrelated face.
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(FallbackFamily));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        // Configuration substitution and then defaults must run before sorting, or the match
        // ignores the system's rules and default properties.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Without trimming, every font comes back ordered by closeness; the first of them in a
        // usable format that names a file wins.
        FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        bool found = false;
        for (int i = 0; fonts && i < fonts->nfont && !found; ++i)
            found = UsableFormat(fonts->fonts[i]) && ReadChoice(fonts->fonts[i], choice);
        if (fonts)
            FcFontSetDestroy(fonts);
        FcPatternDestroy(pattern);
        return found;
    }

    FT_Library FLibrary = nullptr;
    std::map<std::tuple<std::string, int, bool, bool>, std::unique_ptr<TFontFace>> FFaces;
};

// Copies a rendered FreeType bitmap into 8-bit coverage.
bool CopyCoverage(FT_Library library, const FT_Bitmap& source, TGlyphImage& glyph)
{
    // A glyph with no pixels, such as a space, yields empty coverage and still succeeds.
    glyph.Width = static_cast<int>(source.width);
    glyph.Rows = static_cast<int>(source.rows);
    glyph.Coverage.assign(static_cast<size_t>(glyph.Width) * glyph.Rows, 0);
    if (glyph.Coverage.empty())
        return true;
    FT_Bitmap gray;
    FT_Bitmap_Init(&gray);
    const FT_Bitmap* from = &source;
    // Non-gray modes such as 1-bit are converted to one byte per pixel with alignment 1; the
    // temporary bitmap is released on every path.
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY) {
        if (FT_Bitmap_Convert(library, &source, &gray, 1) != 0) {
            FT_Bitmap_Done(library, &gray);
            return false;
        }
        from = &gray;
    }
    // Scales samples to 0..255: a converted 1-bit bitmap has 2 levels, so 1 becomes 255; a
    // 256-level gray bitmap passes through unchanged.
    int levels = std::max(2, static_cast<int>(from->num_grays)) - 1;
    for (int row = 0; row < glyph.Rows; ++row) {
        const unsigned char* line = from->buffer + static_cast<ptrdiff_t>(row) * from->pitch;
        for (int x = 0; x < glyph.Width; ++x)
            glyph.Coverage[static_cast<size_t>(row) * glyph.Width + x] = static_cast<uint8_t>(
                std::min(255, line[x] * 255 / levels));
    }
    FT_Bitmap_Done(library, &gray);
    return true;
}

// Bold for bitmap glyphs: each row drawn again one pixel to the right.
void SmearRight(TGlyphImage& glyph)
{
    if (glyph.Coverage.empty())
        return;
    // The glyph grows one column; each pixel takes the larger of itself and its left neighbour, so
    // a row 0, 255, 0 becomes 0, 255, 255, 0.
    int width = glyph.Width + 1;
    std::vector<uint8_t> wider(static_cast<size_t>(width) * glyph.Rows, 0);
    for (int row = 0; row < glyph.Rows; ++row)
        for (int x = 0; x < width; ++x) {
            uint8_t here = x < glyph.Width ? glyph.Coverage[static_cast<size_t>(row) * glyph.Width + x] : 0;
            uint8_t left = x > 0 ? glyph.Coverage[static_cast<size_t>(row) * glyph.Width + x - 1] : 0;
            wider[static_cast<size_t>(row) * width + x] = std::max(here, left);
        }
    glyph.Width = width;
    glyph.Coverage = std::move(wider);
}

// Italic for bitmap glyphs: rows above the baseline move right.
void Slant(TGlyphImage& glyph)
{
    if (glyph.Coverage.empty())
        return;
    // Row 0 is the top row, so with Top 10 and 10 rows the top row shifts by round(9 * 0.2126) = 2
    // and the bottom row, just above the baseline, by 0; rows below the baseline shift left.
    auto shift = [&](int row) { return static_cast<int>(std::floor((glyph.Top - row - 1) * ItalicSlope + 0.5)); };
    int low = std::min(shift(0), shift(glyph.Rows - 1)), high = std::max(shift(0), shift(glyph.Rows - 1));
    int width = glyph.Width + high - low;
    std::vector<uint8_t> slanted(static_cast<size_t>(width) * glyph.Rows, 0);
    for (int row = 0; row < glyph.Rows; ++row) {
        int offset = shift(row) - low;
        for (int x = 0; x < glyph.Width; ++x)
            slanted[static_cast<size_t>(row) * width + x + offset] =
                glyph.Coverage[static_cast<size_t>(row) * glyph.Width + x];
    }
    // Moving Left by the smallest shift keeps every row's offset from the pen position as
    // computed, including negative shifts below the baseline.
    glyph.Left += low;
    glyph.Width = width;
    glyph.Coverage = std::move(slanted);
}

}   // namespace

// Takes ownership of the FreeType face, which the destructor releases; the result of selecting the
// Unicode character map is not checked.
TFontFace::TFontFace(FT_FaceRec_* face, const std::string& family, int height, bool bold, bool italic)
    : FFace(face), FFamily(family), FScalable(FT_IS_SCALABLE(face)), FSyntheticBold(bold), FSyntheticItalic(italic)
{
    FT_Select_Charmap(FFace, FT_ENCODING_UNICODE);
    // A zero height asks for the default size; absurd sizes are held to something drawable.
    if (height == 0)
        height = -11;
    height = std::clamp(height, -1000, 1000);
    // SelectSize must come before LoadMetrics, which scales by the pixels per em and ascent it
    // sets, and measures 'x' at the chosen size.
    SelectSize(height);
    LoadMetrics();
}

TFontFace::~TFontFace() { FT_Done_Face(FFace); }

// A negative height sets the pixels per em directly; a positive one is a cell height that ascent
// plus descent must fill. With 1000 units, ascent 900 and descent 300: height -12 gives 12 ppem,
// ascent 11, descent 4; height 12 gives 10 ppem, ascent 9, descent 3.
void TFontFace::SelectSize(int height)
{
    if (FScalable) {
        // The cell spans usWinAscent and usWinDescent of the OS/2 table where the face has one.
        long long units = FFace->units_per_EM, ascent = FFace->ascender, descent = -FFace->descender;
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
        if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
            ascent = os2->usWinAscent;
            descent = os2->usWinDescent;
        }
        // Fallbacks for faces reporting no em size or no vertical extent: a 1000-unit em split
        // four fifths ascent, one fifth descent.
        if (units <= 0)
            units = 1000;
        if (ascent + descent <= 0) {
            ascent = units * 4 / 5;
            descent = units - ascent;
        }
        if (height < 0) {
            FPixelsPerEm = -height;
            FAscent = RoundDiv(-height, ascent, units);
            FDescent = RoundDiv(-height, descent, units);
        } else {
            FPixelsPerEm = std::max(1, RoundDiv(height, units, ascent + descent));
            FAscent = RoundDiv(height, ascent, ascent + descent);
            FDescent = height - FAscent;
        }
        FT_Set_Pixel_Sizes(FFace, 0, static_cast<FT_UInt>(FPixelsPerEm));
        return;
    }
    // A bitmap-only face offers fixed strikes. A character height is compared
    // with each strike's ascent, a cell height with its full height.
    int best = 0, bestDistance = INT_MAX;
    // Each strike is selected in turn to read its metrics; ties keep the earlier strike because
    // the comparison is strict, and with no strikes nothing is selected.
    for (int i = 0; i < FFace->num_fixed_sizes; ++i) {
        if (FT_Select_Size(FFace, i) != 0)
            continue;
        int distance = height < 0 ? std::abs(Pixels26Dot6(FFace->size->metrics.ascender) + height)
                                  : std::abs(FFace->available_sizes[i].height - height);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (FFace->num_fixed_sizes > 0)
        FT_Select_Size(FFace, best);
    // y_ppem is already whole pixels, so the shift and conversion return it unchanged.
    FPixelsPerEm = Pixels26Dot6(FFace->size->metrics.y_ppem << 6);
    FAscent = Pixels26Dot6(FFace->size->metrics.ascender);
    FDescent = -Pixels26Dot6(FFace->size->metrics.descender);
}

void TFontFace::LoadMetrics()
{
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
    auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_POST));
    long long units = std::max<long long>(1, FFace->units_per_EM);
    FAveCharWidth = 0;
    // The OS/2 average width is used only for scalable faces; otherwise, or when it is absent, the
    // advance of 'x' is taken, which also renders and caches that glyph.
    if (FScalable && os2 && os2->xAvgCharWidth > 0)
        FAveCharWidth = RoundDiv(os2->xAvgCharWidth, FPixelsPerEm, units);
    if (FAveCharWidth <= 0)
        FAveCharWidth = std::max(1, Advance('x'));

    // Defaults, and all that bitmap faces get: a one-row underline just below the baseline and a
    // strike-out about three tenths of the ascent above it, so ascent 10 gives row -3.
    FLineThickness = 1;
    FUnderlineRow = 1;
    FStrikeOutRow = -std::max(1, RoundDiv(FAscent, 3, 10));
    if (!FScalable)
        return;
    // The post table's underline is used only when it lies below the baseline within half an em
    // and is thinner than a quarter em.
    if (post && post->underlinePosition < 0 && -post->underlinePosition < units / 2 && post->underlineThickness > 0 &&
        post->underlineThickness < units / 4) {
        FLineThickness = std::max(1, RoundDiv(post->underlineThickness, FPixelsPerEm, units));
        FUnderlineRow = RoundDiv(-post->underlinePosition, FPixelsPerEm, units);
    }
    // Keeps the underline inside the descent: with descent 2 and thickness 1 the row can only be
    // 1.
    FUnderlineRow = std::clamp(FUnderlineRow, 1, std::max(1, FDescent - FLineThickness));
    // The OS/2 strike-out position is used only when it lands strictly inside the ascent.
    if (os2 && os2->yStrikeoutPosition > 0 && os2->yStrikeoutPosition < units) {
        int row = RoundDiv(os2->yStrikeoutPosition, FPixelsPerEm, units);
        if (row > 0 && row < FAscent)
            FStrikeOutRow = -row;
    }
}

const TGlyphImage& TFontFace::Glyph(uint32_t codePoint)
{
    // Each code point is rendered once, failures included as empty images; references stay valid
    // as more glyphs are added because unordered_map does not move its elements.
    auto found = FGlyphs.find(codePoint);
    if (found != FGlyphs.end())
        return found->second;
    return FGlyphs.emplace(codePoint, Render(codePoint)).first->second;
}

TGlyphImage TFontFace::Render(uint32_t codePoint)
{
    TGlyphImage glyph;
    // A code point the face lacks gives index 0, whose glyph is then rendered in its place.
    FT_UInt index = FT_Get_Char_Index(FFace, codePoint);
    // Where a face carries a bitmap strike for this size FreeType hands that
    // out: the small sizes of the classic faces were drawn by hand (their bold
    // outlines are no heavier than the regular ones).
    if (FT_Load_Glyph(FFace, index, FT_LOAD_TARGET_NORMAL) != 0)
        return glyph;
    FT_GlyphSlot slot = FFace->glyph;
    FT_Pos advance = slot->advance.x;
    bool fromBitmap = slot->format == FT_GLYPH_FORMAT_BITMAP;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (FSyntheticBold || FThickenOutlines) {
            // units_per_EM scaled by y_scale is one em in 26.6 pixels, so the strength is a
            // twenty-fourth of an em: at 12 ppem, 768 / 24 = 32, half a pixel. Only synthetic bold
            // widens the advance, because a real bold face's advances already allow for heavy
            // strokes.
            FT_Pos strength = FT_MulFix(FFace->units_per_EM, FFace->size->metrics.y_scale) / 24;
            FT_Outline_Embolden(&slot->outline, strength);
            if (FSyntheticBold)
                advance += strength;
        }
        if (FSyntheticItalic) {
            // Maps x to x + slope * y, so points above the baseline move right.
            FT_Matrix shear{0x10000, ItalicShear, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    // Bitmap slots are already rendered; outlines become 8-bit gray here.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;
    glyph.Advance = Pixels26Dot6(advance);
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
    // A failed copy keeps the advance, so text after the glyph stays spaced.
    if (!CopyCoverage(slot->library, slot->bitmap, glyph))
        return TGlyphImage{0, 0, 0, 0, glyph.Advance, {}};
    // Bitmap glyphs cannot be outlined, so bold smears one column right, and synthetic bold adds
    // that column to the advance.
    if (fromBitmap && (FSyntheticBold || FThickenOutlines)) {
        SmearRight(glyph);
        if (FSyntheticBold)
            ++glyph.Advance;
    }
    if (fromBitmap && FSyntheticItalic)
        Slant(glyph);
    return glyph;
}

// The returned face lives until process exit.
TFontFace& FontFaceFor(const TFont& font) { return TFontLibrary::Instance().Face(font); }
