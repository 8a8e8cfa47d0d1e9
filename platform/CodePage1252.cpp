// SPDX-License-Identifier: MIT
#include "platform/CodePage1252.h"

#include <cstdint>

namespace platform {

namespace {

// Bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char32_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Decodes one character at `pos`, advancing it; returns -1 for a malformed sequence.
long DecodeUtf8(const std::string& s, size_t& pos)
{
    // Expects pos < s.size(). The lead byte is consumed first, so every call advances pos by at
    // least one byte, which keeps Utf8ToCodePage1252's loop moving on malformed input.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(pos++);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t ch;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        ch = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        ch = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        ch = lead & 0x07;
    } else {
        return -1;
    }
    for (int i = 0; i < extra; ++i) {
        // A missing or wrong continuation byte returns with pos still on it, so that byte is read
        // again as a lead on the next call.
        if (pos >= s.size() || (byte(pos) & 0xC0) != 0x80)
            return -1;
        ch = (ch << 6) | (byte(pos++) & 0x3F);
    }
    // Indexed by the count of continuation bytes: E0 80 80 decodes to 0, which is below 0x800, and
    // is refused as overlong.
    static constexpr char32_t Smallest[4] = {0, 0x80, 0x800, 0x10000};
    if (ch < Smallest[extra] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return -1;
    return static_cast<long>(ch);
}

void AppendUtf8(std::string& out, char32_t ch)
{
    // Writes at most three bytes, so it takes code points below U+10000.
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

}   // namespace

// Only 0x80..0x9F go through the table. Every other byte is its own code point.
char32_t CodePage1252ToUnicode(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F ? High[byte - 0x80] : byte; }

int UnicodeToCodePage1252(char32_t ch)
{
    // ASCII and 0xA0..0xFF map to themselves. Any other character is found only if the table holds
    // it, at byte 0x80 plus its index.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<int>(ch);
    for (int i = 0; i < 32; ++i) {
        if (High[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

std::string Utf8ToCodePage1252(const std::string& utf8)
{
    std::string out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        long ch = DecodeUtf8(utf8, pos);
        // A malformed sequence is dropped. DecodeUtf8 has already moved pos past at least its lead
        // byte.
        if (ch < 0)
            continue;
        int byte = UnicodeToCodePage1252(static_cast<char32_t>(ch));
        // A character without a code page byte is dropped too, so the result can hold fewer bytes
        // than characters were decoded.
        if (byte >= 0)
            out += static_cast<char>(byte);
    }
    return out;
}

std::string CodePage1252ToUtf8(const std::string& text)
{
    std::string out;
    // Each byte becomes one character of one to three UTF-8 bytes, so the result is never shorter
    // than the text.
    for (char c : text)
        AppendUtf8(out, CodePage1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

}   // namespace platform
