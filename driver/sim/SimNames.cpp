// SPDX-License-Identifier: MIT
#include "driver/sim/SimNames.h"

#include <cstdio>

namespace BrevantSim {

namespace {

// The length of the UTF-8 character at `at` with its code point in `ch`, or
// 0 when the byte there does not start a well-formed character (overlong
// forms, surrogates and code points past U+10FFFF are not well-formed).
size_t CharacterAt(std::string_view text, size_t at, char32_t& ch)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Expects at < text.size(). The lead byte sets the length and keeps its payload bits: 0xC3
    // gives length 2 and ch 0x03.
    const unsigned char lead = byte(at);
    size_t length;
    if (lead < 0x80) {
        ch = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        ch = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        ch = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        ch = lead & 0x07;
    } else {
        return 0;
    }
    // This is checked before any continuation byte is read, so a sequence cut off by the end of
    // the text is refused instead of read past.
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
        ch = ch << 6 | (byte(at + i) & 0x3F);
    }
    // Indexed by length. A code point below the smallest that needs that many bytes is overlong,
    // so C0 80 (ch 0, below 0x80) is refused.
    static constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (ch < Smallest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return 0;
    return length;
}

// Covers C0 controls, DEL, and C1 as decoded code points U+0080..U+009F, which appear in the text
// as the two bytes C2 80..C2 9F.
bool IsControl(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F); }

void AppendEscaped(std::string& out, std::string_view bytes)
{
    for (char c : bytes) {
        char escape[5];
        // Four characters and the terminating zero fill the five bytes, so 0x1B becomes \x1B.
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
        out += escape;
    }
}

}   // namespace

std::optional<std::string> SimNameProblem(std::string_view name)
{
    // A control character does not stop the scan. The whole name is checked for UTF-8 first, so
    // malformed bytes are reported even when a control character comes before them. An empty name
    // has no problem.
    bool control = false;
    for (size_t at = 0; at < name.size();) {
        char32_t ch = 0;
        const size_t length = CharacterAt(name, at, ch);
        if (length == 0)
            return "is not UTF-8";
        control = control || IsControl(ch);
        at += length;
    }
    if (control)
        return "holds a control character";
    return std::nullopt;
}

std::string SimPrintable(std::string_view text)
{
    std::string printable;
    for (size_t at = 0; at < text.size();) {
        char32_t ch = 0;
        const size_t length = CharacterAt(text, at, ch);
        if (length == 0) {
            // Only the one failing byte is escaped and decoding resumes at the next, so
            // well-formed characters after it still print as themselves.
            AppendEscaped(printable, text.substr(at, 1));
            ++at;
            continue;
        }
        // Every byte of a control character is escaped, so a C1 control prints as two escapes such
        // as \xC2\x85. Backslashes are doubled so that text holding the characters \x1B prints
        // differently from an escaped byte.
        if (IsControl(ch))
            AppendEscaped(printable, text.substr(at, length));
        else if (ch == '\\')
            printable += "\\\\";
        else
            printable += text.substr(at, length);
        at += length;
    }
    return printable;
}

// An empty text still shows, as ''.
std::string SimQuoted(std::string_view text) { return "'" + SimPrintable(text) + "'"; }

}   // namespace BrevantSim
