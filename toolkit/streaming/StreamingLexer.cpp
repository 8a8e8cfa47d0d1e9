// SPDX-License-Identifier: MIT
#include "toolkit/streaming/StreamingLexer.h"

#include "toolkit/core/Classes.h"

#include <cctype>
#include <cstdio>
#include <limits>

namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Returns the value of a decimal or hexadecimal digit, for example 'B' or 'b' gives 11. Callers
// check the character with isdigit or IsHexDigit first, so other letters never reach the second
// formula.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// A character as an error message shows it: printable ones quoted, others by code.
std::string ShowChar(char c)
{
    // Converts to unsigned first, so bytes of 0x80 and above show as #128 to #255 rather than as
    // negative codes.
    auto code = static_cast<unsigned char>(c);
    // Only 0x20 to 0x7E is quoted. A tab shows as #9, and a line feed as #10.
    if (code >= 0x20 && code < 0x7F)
        return std::string("'") + c + "'";
    return "#" + std::to_string(code);
}

}   // namespace

bool TToken::IsWord(const char* word) const { return Kind == TTokenKind::Ident && SameText(Text, word); }

std::string TToken::Describe() const
{
    switch (Kind) {
    case TTokenKind::Ident:
    case TTokenKind::Integer:
    case TTokenKind::Symbol: return "'" + Text + "'";
    // Strings longer than 20 characters are cut to their first 20 plus "...", which keeps error
    // messages short.
    case TTokenKind::String: return "string '" + (Text.size() > 20 ? Text.substr(0, 20) + "..." : Text) + "'";
    case TTokenKind::End: break;
    }
    return "end of text";
}

// FText is a string_view, so the text passed in must outlive the lexer. The constructor scans the
// first token into FAhead so that Peek works before any call to Next.
TDescriptionLexer::TDescriptionLexer(std::string_view text, std::string resourceName)
    : FText(text), FResourceName(std::move(resourceName))
{
    if (FText.substr(0, 3) == "\xEF\xBB\xBF")   // a UTF-8 byte order mark
        FPos = 3;
    FAhead = Scan();
}

// Hands out the lookahead and scans its successor. Once the end is reached, FAhead stays an End
// token, so further calls keep returning End without scanning again.
TToken TDescriptionLexer::Next()
{
    TToken token = std::move(FAhead);
    if (token.Kind != TTokenKind::End)
        FAhead = Scan();
    else
        FAhead = token;
    return token;
}

void TDescriptionLexer::Fail(int line, const std::string& what) const
{
    throw EReadError(FResourceName + "(" + std::to_string(line) + "): " + what);
}

void TDescriptionLexer::SkipBlanks()
{
    while (!AtEnd()) {
        char c = At();
        // A CR LF pair counts as one line: the CR is skipped as a blank because a '\n' follows it,
        // and the '\n' then counts. A lone CR also counts as a line.
        if (c == '\n' || (c == '\r' && At(1) != '\n')) {
            ++FLine;
            ++FPos;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++FPos;
        } else if (c == '/' && At(1) == '/') {
            // Stops before the line break, so the next pass of the loop counts that line.
            while (!AtEnd() && At() != '\n' && At() != '\r')
                ++FPos;
        } else {
            return;
        }
    }
}

TToken TDescriptionLexer::Scan()
{
    SkipBlanks();
    TToken token;
    // The line is taken after blanks and comments are skipped, so it is the line where the token
    // starts.
    token.Line = FLine;
    if (AtEnd())
        return token;
    char c = At();
    // A '-' always starts a number, so a '-' with no digit after it fails in ScanDigits with
    // "digit expected".
    if (IsIdentStart(c))
        ScanIdent(token);
    else if (std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '-')
        ScanNumber(token);
    else if (c == '\'' || c == '#')
        ScanString(token);
    else if (std::string_view(":=[](),+").find(c) != std::string_view::npos) {
        token.Kind = TTokenKind::Symbol;
        token.Text = std::string(1, c);
        ++FPos;
    } else
        Fail(FLine, "unexpected character " + ShowChar(c));
    return token;
}

// Dots join parts only when an identifier start follows them. "Font.Name" is one token, while in
// "Font." the dot is left behind and Scan then rejects it as an unexpected character.
void TDescriptionLexer::ScanIdent(TToken& token)
{
    size_t start = FPos;
    for (;;) {
        while (IsIdentChar(At()))
            ++FPos;
        if (At() == '.' && IsIdentStart(At(1)))
            ++FPos;
        else
            break;
    }
    token.Kind = TTokenKind::Ident;
    token.Text = std::string(FText.substr(start, FPos - start));
}

// Stops at the first non-digit, and needs at least one digit. limit is at least 255 at every call,
// so limit - digit never wraps.
uint64_t TDescriptionLexer::ScanDigits(bool hex, uint64_t limit)
{
    auto isDigit = [hex](char c) { return hex ? IsHexDigit(c) : std::isdigit(static_cast<unsigned char>(c)) != 0; };
    if (!isDigit(At()))
        Fail(FLine, hex ? "hexadecimal digit expected" : "digit expected");
    const uint64_t base = hex ? 16 : 10;
    uint64_t value = 0;
    while (isDigit(At())) {
        auto digit = static_cast<uint64_t>(DigitValue(At()));
        // Fails before value * base + digit could exceed limit. For a decimal limit of
        // 9223372036854775807 and value 922337203685477580, digit 7 passes ((limit - 7) / 10
        // equals value) but digit 8 fails.
        if (value > (limit - digit) / base)
            Fail(FLine, "number out of range");
        value = value * base + digit;
        ++FPos;
    }
    return value;
}

// Accepts an optional '-' and then an optional '$', so "-$10" reads as -16.
void TDescriptionLexer::ScanNumber(TToken& token)
{
    size_t start = FPos;
    bool negative = At() == '-';
    if (negative)
        ++FPos;
    bool hex = At() == '$';
    if (hex)
        ++FPos;
    // Hexadecimal numbers may use all 64 bits ($FFFFFFFFFFFFFFFF is -1); decimal
    // ones stay within the signed range.
    const uint64_t max = std::numeric_limits<int64_t>::max();
    // The decimal limit is one larger for negative numbers, so "-9223372036854775808" is accepted
    // while "9223372036854775808" is out of range.
    uint64_t magnitude = ScanDigits(hex, hex ? std::numeric_limits<uint64_t>::max() : max + (negative ? 1 : 0));
    // Rejects a number that runs straight into a letter, an underscore or a dot, such as "12px" or
    // "1.5". The message quotes the number together with the offending character.
    if (IsIdentChar(At()) || At() == '.')
        Fail(FLine, "invalid number '" + std::string(FText.substr(start, FPos - start + 1)) + "'");
    auto value = static_cast<int64_t>(magnitude);
    token.Kind = TTokenKind::Integer;
    // The subtraction is done on the unsigned magnitude, so a magnitude of 2^63 wraps to INT64_MIN
    // instead of overflowing a signed value.
    token.Value = negative ? static_cast<int64_t>(0 - magnitude) : value;
    token.Text = std::string(FText.substr(start, FPos - start));
}

// Reads #nn or #$nn. The uint32 limit only bounds scanning, and each code must fit a single byte:
// #255 is accepted, #256 fails.
int64_t TDescriptionLexer::ScanCharCode()
{
    ++FPos;   // '#'
    bool hex = At() == '$';
    if (hex)
        ++FPos;
    uint64_t code = ScanDigits(hex, std::numeric_limits<uint32_t>::max());
    if (code > 255)
        Fail(FLine, "character code " + std::to_string(code) + " out of range");
    return static_cast<int64_t>(code);
}

void TDescriptionLexer::ScanString(TToken& token)
{
    // Quoted runs and #codes written next to each other form one string.
    token.Kind = TTokenKind::String;
    for (;;) {
        // A '#' code is appended as one byte of the string being built.
        if (At() == '#') {
            token.Text += static_cast<char>(ScanCharCode());
        } else if (At() == '\'') {
            ++FPos;
            for (;;) {
                // A string cannot continue past a line break; long text is joined with + instead.
                if (AtEnd() || At() == '\n' || At() == '\r')
                    Fail(FLine, "unterminated string");
                // A doubled quote inside a run stands for one quote: 'it''s' decodes to it's.
                if (At() == '\'') {
                    if (At(1) != '\'')
                        break;
                    ++FPos;
                }
                token.Text += At();
                ++FPos;
            }
            // Steps over the closing quote. The inner loop only breaks when a single quote is at
            // the current position.
            ++FPos;   // closing quote
        } else {
            break;
        }
    }
    // A string run straight into an identifier character, as in 'a'b, is rejected instead of being
    // read as two tokens.
    if (IsIdentChar(At()))
        Fail(FLine, "invalid string: " + ShowChar(At()) + " after its end");
}
