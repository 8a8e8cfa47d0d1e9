// SPDX-License-Identifier: MIT
// Code page 1252, the single-byte character set of the programs' strings, and
// its conversion to and from the UTF-8 the displays speak.
#pragma once

#include <string>

namespace platform {

// The Unicode character of a code page byte (the five unassigned bytes map to themselves).
char32_t CodePage1252ToUnicode(unsigned char byte);
// The code page byte of a Unicode character, or -1 when the code page has none.
int UnicodeToCodePage1252(char32_t ch);

// Characters without a code page byte, and malformed UTF-8, are left out:
// typed and pasted text reaches the controls with nothing the user did not
// enter (no stand-in '?' that a hex field or a name would take as typed).
std::string Utf8ToCodePage1252(const std::string& utf8);
std::string CodePage1252ToUtf8(const std::string& text);

}   // namespace platform
