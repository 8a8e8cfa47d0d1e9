// SPDX-License-Identifier: MIT
// The tokens of window description text, for the reader in StreamingReader.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class TTokenKind { Ident, Integer, String, Symbol, End };

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    // Ident: the name, dots included (Font.Name); String: the decoded text;
    // Integer: the number as written; Symbol: the character.
    std::string Text;
    int64_t Value = 0;
    int Line = 1;

    bool IsSymbol(char symbol) const { return Kind == TTokenKind::Symbol && Text[0] == symbol; }
    // An identifier equal to `word`, letter case ignored.
    bool IsWord(const char* word) const;
    // How an error message shows the token.
    std::string Describe() const;
};

class TDescriptionLexer {
public:
    TDescriptionLexer(std::string_view text, std::string resourceName);

    const TToken& Peek() const { return FAhead; }
    TToken Next();

    // Raises EReadError "<resource>(<line>): <what>".
    [[noreturn]] void Fail(int line, const std::string& what) const;

private:
    TToken Scan();
    void SkipBlanks();
    void ScanIdent(TToken& token);
    void ScanNumber(TToken& token);
    void ScanString(TToken& token);
    int64_t ScanCharCode();
    uint64_t ScanDigits(bool hex, uint64_t limit);
    char At(size_t offset = 0) const { return FPos + offset < FText.size() ? FText[FPos + offset] : '\0'; }
    bool AtEnd() const { return FPos >= FText.size(); }

    std::string_view FText;
    std::string FResourceName;
    size_t FPos = 0;
    int FLine = 1;
    TToken FAhead;
};
