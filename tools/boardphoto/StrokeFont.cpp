// SPDX-License-Identifier: MIT
#include "tools/boardphoto/StrokeFont.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

namespace {

// Glyphs on a grid 4 wide and 6 high, y downwards: polylines separated by
// '|', points "x,y" separated by spaces.
const std::map<char, const char*>& GlyphSource()
{
    // Built once on first call. Only these keys draw: lower-case letters and the space have no
    // entry and draw nothing, though the space still advances. A dot is a stroke a fifth of a unit
    // long, which the round stroke ends turn into a spot.
    static const std::map<char, const char*> glyphs = {
        {'A', "0,6 0,2 2,0 4,2 4,6|0,3.6 4,3.6"},
        {'B', "0,0 0,6 3,6 4,5 4,4 3,3 0,3|0,0 3,0 4,1 4,2 3,3"},
        {'C', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"},
        {'D', "0,0 0,6 2.5,6 4,4.5 4,1.5 2.5,0 0,0"},
        {'E', "4,0 0,0 0,6 4,6|0,3 3,3"},
        {'F', "4,0 0,0 0,6|0,3 3,3"},
        {'G', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.5 2.2,3.5"},
        {'H', "0,0 0,6|4,0 4,6|0,3 4,3"},
        {'I', "1,0 3,0|2,0 2,6|1,6 3,6"},
        {'J', "4,0 4,5 3,6 1,6 0,5"},
        {'K', "0,0 0,6|4,0 0,4|1.4,2.6 4,6"},
        {'L', "0,0 0,6 4,6"},
        {'M', "0,6 0,0 2,3 4,0 4,6"},
        {'N', "0,6 0,0 4,6 4,0"},
        {'O', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
        {'P', "0,6 0,0 3,0 4,1 4,2 3,3 0,3"},
        {'Q', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.5,4.5 4,6"},
        {'R', "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6"},
        {'S', "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"},
        {'T', "0,0 4,0|2,0 2,6"},
        {'U', "0,0 0,5 1,6 3,6 4,5 4,0"},
        {'V', "0,0 2,6 4,0"},
        {'W', "0,0 1,6 2,2.5 3,6 4,0"},
        {'X', "0,0 4,6|4,0 0,6"},
        {'Y', "0,0 2,3 4,0|2,3 2,6"},
        {'Z', "0,0 4,0 0,6 4,6"},
        {'0', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|3.6,0.8 0.4,5.2"},
        {'1', "1,1 2,0 2,6|1,6 3,6"},
        {'2', "0,1 1,0 3,0 4,1 4,2 0,6 4,6"},
        {'3', "0,1 1,0 3,0 4,1 4,2 3,3 4,4 4,5 3,6 1,6 0,5|1.5,3 3,3"},
        {'4', "3,6 3,0 0,4 4,4"},
        {'5', "4,0 0,0 0,2.7 3,2.7 4,3.7 4,5 3,6 1,6 0,5"},
        {'6', "3.5,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3"},
        {'7', "0,0 4,0 1.5,6"},
        {'8', "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"},
        {'9', "4,3 1,3 0,2 0,1 1,0 3,0 4,1 4,5 3,6 0.5,6"},
        {'.', "0.5,5.8 0.5,6"},
        {'-', "0.5,3 3.5,3"},
        {'+', "0.5,3 3.5,3|2,1.5 2,4.5"},
        {'/', "0,6 4,0"},
        {':', "0.5,1.8 0.5,2|0.5,5.8 0.5,6"},
    };
    return glyphs;
}

using TPolyline = std::vector<Sdf::TPoint>;

// Splits the source on '|' into polylines, then each part on whitespace into "x,y" tokens. For
// example, "0,3.6 4,3.6" gives one polyline from (0, 3.6) to (4, 3.6). Text that strtof cannot
// read becomes 0.
std::vector<TPolyline> Parse(const char* source)
{
    std::vector<TPolyline> lines;
    std::stringstream all(source);
    std::string part;
    while (std::getline(all, part, '|')) {
        TPolyline line;
        std::stringstream points(part);
        std::string point;
        while (points >> point) {
            size_t comma = point.find(',');
            line.push_back({std::strtof(point.substr(0, comma).c_str(), nullptr),
                            std::strtof(point.substr(comma + 1).c_str(), nullptr)});
        }
        lines.push_back(line);
    }
    return lines;
}

// The whole table is parsed once into a static map. A character with no glyph gets a reference to
// a static empty list, so callers can loop over the result without checking.
const std::vector<TPolyline>& Glyph(char c)
{
    static const std::map<char, std::vector<TPolyline>> glyphs = [] {
        std::map<char, std::vector<TPolyline>> all;
        for (const auto& [letter, source] : GlyphSource())
            all[letter] = Parse(source);
        return all;
    }();
    static const std::vector<TPolyline> none;
    auto found = glyphs.find(c);
    return found == glyphs.end() ? none : found->second;
}

// Advance in grid units: narrow signs take less room.
float Advance(char c)
{
    // A glyph is 4 units wide plus a 1.5 unit gap, giving 5.5. Dot and colon sit at x = 0.5, so 2
    // units covers them and their gap.
    if (c == '.' || c == ':')
        return 2;
    if (c == ' ')
        return 4;
    return 5.5f;
}

}   // namespace

// Sums the advances, drops the trailing gap, and scales grid units to pixels by height / 6,
// because the grid is 6 units high. For example, "AB" at height 12 gives (5.5 + 5.5 - 1.5) * 2 =
// 19 pixels. Empty text gives 0.
float TextWidth(const std::string& text, float height)
{
    float units = 0;
    for (char c : text)
        units += Advance(c);
    if (!text.empty())
        units -= 1.5f;   // no spacing after the last letter
    return units * height / 6;
}

void DrawText(TRaster& raster, float x, float y, const std::string& text, const TTextStyle& style)
{
    float unit = style.Height / 6;
    float width = TextWidth(text, style.Height);
    // Centre alignment shifts the pen back by half the width and right alignment by the whole
    // width, so the alignment point lands where the header promises.
    float start = style.Align == taLeft ? 0 : style.Align == taCenter ? -width / 2 : -width;

    struct TSegment {
        float Ax, Ay, Bx, By;
    };
    std::vector<TSegment> segments;
    // Text space: u along the line, v down from its top.
    auto place = [&](float u, float v) {
        // When vertical, u runs upwards (y - u) and v runs rightwards (x + v), which turns the
        // line a quarter to the left.
        return style.Vertical ? Sdf::TPoint{x + v, y - u} : Sdf::TPoint{x + u, y + v};
    };
    float pen = start;
    for (char c : text) {
        // A polyline of n points yields n - 1 segments, so a single-point polyline adds nothing.
        // The pen still advances even for unknown characters.
        for (const TPolyline& line : Glyph(c))
            for (size_t i = 0; i + 1 < line.size(); ++i) {
                Sdf::TPoint a = place(pen + line[i].X * unit, line[i].Y * unit);
                Sdf::TPoint b = place(pen + line[i + 1].X * unit, line[i + 1].Y * unit);
                segments.push_back({a.X, a.Y, b.X, b.Y});
            }
        pen += Advance(c) * unit;
    }
    // This returns for empty text or text with no drawable glyphs, before the box sentinels would
    // reach Fill.
    if (segments.empty())
        return;

    // The box starts inverted and grows to enclose every segment end. It is then inflated by the
    // stroke weight so the round ends fit inside.
    TBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const TSegment& s : segments) {
        box.Left = std::min({box.Left, s.Ax, s.Bx});
        box.Top = std::min({box.Top, s.Ay, s.By});
        box.Right = std::max({box.Right, s.Ax, s.Bx});
        box.Bottom = std::max({box.Bottom, s.Ay, s.By});
    }
    box = box.Inflated(style.Weight);
    float half = style.Weight / 2;
    // The distance to the nearest segment minus half the weight is negative inside the stroke.
    // Measuring to the segment's nearest point makes the ends round. Each sample visits every
    // segment.
    auto sdf = [&](float px, float py) {
        float best = 1e9f;
        for (const TSegment& s : segments)
            best = std::min(best, Sdf::SegmentDistance(px, py, s.Ax, s.Ay, s.Bx, s.By));
        return best - half;
    };
    raster.Fill(
        box, sdf, [&](float, float) { return style.Color; }, style.Opacity);
}
