// SPDX-License-Identifier: MIT
// The texts a highlight derives from its title.
#include "controls/BoardHighlight.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool StartsIdentifier(char c) { return IsAsciiLetter(c) || c == '_'; }

bool ContinuesIdentifier(char c) { return StartsIdentifier(c) || (c >= '0' && c <= '9'); }

// ASCII only: the first character must be a letter or an underscore, and every other character a
// letter, a digit or an underscore.
bool IsIdentifier(const std::string& text)
{
    if (text.empty() || !StartsIdentifier(text[0]))
        return false;
    for (char c : text)
        if (!ContinuesIdentifier(c))
            return false;
    return true;
}

}   // namespace

// Removes every ampersand, doubled ones included. Example: "&Next" gives "Next".
std::string StripAmpersands(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '&')
            out += c;
    return out;
}

// Skips leading characters that cannot start an identifier, then drops every character that cannot
// continue one. Example: "2 Jumper-A" gives "JumperA"; "123" gives an empty string.
std::string MakeIdentifier(const std::string& text)
{
    if (text.empty() || IsIdentifier(text))
        return text;
    size_t start = 0;
    while (start < text.size() && !StartsIdentifier(text[start]))
        ++start;
    if (start == text.size())
        return {};
    std::string out(1, text[start]);
    for (size_t i = start + 1; i < text.size(); ++i)
        if (ContinuesIdentifier(text[i]))
            out += text[i];
    return out;
}
