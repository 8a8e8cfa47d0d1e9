// Code page 1252, the system's ANSI code page: Latin-1 with printable
// characters in 0x80..0x9F. The five codes it leaves undefined map to the C1
// control characters of the same value, so every byte survives a round trip.
#include "toolkit/graphics/Graphics.h"

namespace {

constexpr uint16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,   // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,   // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,   // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,   // 98..9F
};

void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The next code point of UTF-8 text, or 0xFFFFFFFF for a malformed sequence
// (which is then skipped one byte at a time).
uint32_t NextCodePoint(const std::string& text, size_t& at)
{
    unsigned char lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0 || (lead >= 0xF0 && extra != 3))
        return 0xFFFFFFFFu;
    uint32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (at + static_cast<size_t>(i) >= text.size())
            return 0xFFFFFFFFu;
        unsigned char next = static_cast<unsigned char>(text[at + static_cast<size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            return 0xFFFFFFFFu;
        code = (code << 6) | (next & 0x3F);
    }
    static constexpr uint32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < Smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
        return 0xFFFFFFFFu;
    at += static_cast<size_t>(extra);
    return code;
}

}  // namespace

uint32_t AnsiToUnicode(unsigned char c)
{
    if (c >= 0x80 && c < 0xA0)
        return HighControls[c - 0x80];
    return c;
}

std::string AnsiToUtf8(const std::string& ansi)
{
    std::string out;
    out.reserve(ansi.size());
    for (char c : ansi)
        AppendUtf8(out, AnsiToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToAnsi(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    size_t at = 0;
    while (at < utf8.size()) {
        uint32_t code = NextCodePoint(utf8, at);
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            out.push_back(static_cast<char>(code));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (HighControls[i] == code)
                mapped = static_cast<char>(0x80 + i);
        out.push_back(mapped);
    }
    return out;
}
