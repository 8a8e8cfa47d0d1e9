// SPDX-License-Identifier: MIT
// The rich-text (RTF) reader: a single pass over the source that keeps a
// stack of group states (character format and destination), collects the
// font and colour tables, and emits runs of equally formatted text into
// paragraphs. Anything it does not understand is skipped; malformed input
// ends with what was read so far.
#include "toolkit/comctrls/ComCtrls.h"
#include "platform/CodePage1252.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

namespace {

enum TRtfDestination { rdText, rdSkip, rdFontTable, rdColorTable };

struct TRtfState {
    TRtfDestination Destination = rdText;
    int Font = -1;   // font table number, -1 for the document's default
    int HalfPoints = 24;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int ColorIndex = 0;
    int UnicodeSkip = 1;   // characters that stand in for each \u character
};

// Groups deeper than this are still balanced but share their parent's state,
// so that a flood of braces cannot exhaust memory.
constexpr size_t MaxGroupDepth = 512;
// Parameters are clamped to this magnitude; the digits beyond are consumed.
constexpr long MaxParameter = 1000000000L;
// Control words longer than this are not words the reader knows.
constexpr size_t MaxWordLength = 32;
// Font sizes in half points, as far as a document may set them.
constexpr int MinHalfPoints = 2, MaxHalfPoints = 3276;

// Destinations whose text is never shown, even without the \* marker.
constexpr std::array SkippedDestinations = {
    std::string_view("author"),
    std::string_view("buptim"),
    std::string_view("comment"),
    std::string_view("creatim"),
    std::string_view("doccomm"),
    std::string_view("filetbl"),
    std::string_view("fldinst"),
    std::string_view("footer"),
    std::string_view("footerf"),
    std::string_view("footerl"),
    std::string_view("footerr"),
    std::string_view("footnote"),
    std::string_view("header"),
    std::string_view("headerf"),
    std::string_view("headerl"),
    std::string_view("headerr"),
    std::string_view("info"),
    std::string_view("keywords"),
    std::string_view("listoverridetable"),
    std::string_view("listtable"),
    std::string_view("nonshppict"),
    std::string_view("object"),
    std::string_view("operator"),
    std::string_view("pict"),
    std::string_view("printim"),
    std::string_view("revtbl"),
    std::string_view("revtim"),
    std::string_view("rsidtbl"),
    std::string_view("stylesheet"),
    std::string_view("subject"),
    std::string_view("title"),
    std::string_view("xe"),
};

// Control words that stand for one character of code page 1252.
const std::map<std::string_view, char>& SpecialCharacters()
{
    static const std::map<std::string_view, char> characters = {
        {"bullet", '\x95'}, {"emdash", '\x97'},    {"endash", '\x96'}, {"ldblquote", '\x93'},
        {"lquote", '\x91'}, {"rdblquote", '\x94'}, {"rquote", '\x92'}, {"tab", '\t'},
        {"line", '\v'},     {"emspace", ' '},      {"enspace", ' '},   {"qmspace", ' '},
    };
    return characters;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class TRtfReader {
public:
    explicit TRtfReader(std::string_view source) : FSource(source) {}

    std::vector<TRichParagraph> Read()
    {
        FStack.push_back(TRtfState{});
        while (FPos < FSource.size()) {
            char c = FSource[FPos++];
            switch (c) {
            case '{': OpenGroup(); break;
            case '}': CloseGroup(); break;
            case '\\': Control(); break;
            case '\r':
            case '\n':
            case '\0': break;
            default: Character(c); break;
            }
        }
        FlushText();
        if (!FParagraph.Runs.empty() && !OnlyEmptyRuns(FParagraph))
            FParagraphs.push_back(std::move(FParagraph));
        return std::move(FParagraphs);
    }

private:
    TRtfState& State() { return FStack.back(); }

    void OpenGroup()
    {
        FPendingSkip = 0;
        if (FStack.size() >= MaxGroupDepth) {
            ++FOverflowDepth;
            return;
        }
        FlushText();
        FStack.push_back(FStack.back());
    }

    void CloseGroup()
    {
        FPendingSkip = 0;
        if (FOverflowDepth > 0) {
            --FOverflowDepth;
            return;
        }
        // A closing brace without an opening one is ignored.
        if (FStack.size() <= 1)
            return;
        FlushText();
        if (State().Destination == rdFontTable && !FFontName.empty())
            EndFontEntry();
        FStack.pop_back();
    }

    void Control()
    {
        if (FPos >= FSource.size())
            return;
        char c = FSource[FPos];
        if (!IsLetter(c)) {
            ++FPos;
            Symbol(c);
            return;
        }
        std::string word;
        while (FPos < FSource.size() && IsLetter(FSource[FPos])) {
            if (word.size() <= MaxWordLength)
                word += FSource[FPos];
            ++FPos;
        }
        bool hasParameter = false;
        bool negative = false;
        long parameter = 0;
        if (FPos + 1 < FSource.size() && FSource[FPos] == '-' && IsDigit(FSource[FPos + 1])) {
            negative = true;
            ++FPos;
        }
        while (FPos < FSource.size() && IsDigit(FSource[FPos])) {
            hasParameter = true;
            parameter = std::min(MaxParameter, parameter * 10 + (FSource[FPos] - '0'));
            ++FPos;
        }
        if (negative)
            parameter = -parameter;
        // One blank ends a control word and belongs to it.
        if (FPos < FSource.size() && FSource[FPos] == ' ')
            ++FPos;
        if (FPendingSkip > 0) {
            --FPendingSkip;
            return;
        }
        Word(word, hasParameter, static_cast<int>(parameter));
    }

    void Symbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}': Character(c); break;
        case '\'': HexCharacter(); break;
        case '*':
            // An ignorable destination: none of them is shown.
            State().Destination = rdSkip;
            break;
        case '~': Character('\xA0'); break;
        case '_': Character('-'); break;
        case '\r':
        case '\n':
            if (FPendingSkip > 0)
                --FPendingSkip;
            else if (State().Destination == rdText)
                EndParagraph();
            break;
        default:
            // \- (optional hyphen), \| and \: (index entries) and anything else show nothing.
            break;
        }
    }

    void HexCharacter()
    {
        if (FPos + 1 >= FSource.size()) {
            FPos = FSource.size();
            return;
        }
        int high = HexValue(FSource[FPos]), low = HexValue(FSource[FPos + 1]);
        if (high < 0 || low < 0) {
            // Not an escape after all: skip the quote and read on from here.
            return;
        }
        FPos += 2;
        Character(static_cast<char>(high * 16 + low));
    }

    void Word(const std::string& word, bool hasParameter, int parameter)
    {
        TRtfState& s = State();
        if (s.Destination == rdSkip)
            return;
        if (word == "fonttbl") {
            s.Destination = rdFontTable;
            FFontNumber = 0;
            FFontName.clear();
            return;
        }
        if (word == "colortbl") {
            s.Destination = rdColorTable;
            FColor = TPendingColor{};
            return;
        }
        if (std::find(SkippedDestinations.begin(), SkippedDestinations.end(), word) != SkippedDestinations.end()) {
            s.Destination = rdSkip;
            return;
        }
        if (s.Destination == rdFontTable) {
            if (word == "f" && hasParameter) {
                if (!FFontName.empty())
                    EndFontEntry();
                FFontNumber = parameter;
            }
            return;
        }
        if (s.Destination == rdColorTable) {
            int component = std::clamp(parameter, 0, 255);
            if (word == "red")
                FColor.Red = component, FColor.Set = true;
            else if (word == "green")
                FColor.Green = component, FColor.Set = true;
            else if (word == "blue")
                FColor.Blue = component, FColor.Set = true;
            return;
        }
        CharacterWord(word, hasParameter, parameter);
    }

    // Words of the document body: format switches, breaks and characters.
    void CharacterWord(const std::string& word, bool hasParameter, int parameter)
    {
        TRtfState& s = State();
        bool on = !hasParameter || parameter != 0;
        if (word == "par") {
            EndParagraph();
        } else if (word == "pard") {
            FlushText();
            FParagraph.Alignment = taLeftJustify;
        } else if (word == "plain") {
            FlushText();
            s.Font = -1;
            s.HalfPoints = 24;
            s.Bold = s.Italic = s.Underline = false;
            s.ColorIndex = 0;
        } else if (word == "b") {
            Switch(s.Bold, on);
        } else if (word == "i") {
            Switch(s.Italic, on);
        } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash") {
            Switch(s.Underline, on);
        } else if (word == "ulnone") {
            Switch(s.Underline, false);
        } else if (word == "fs") {
            FlushText();
            s.HalfPoints = hasParameter ? std::clamp(parameter, MinHalfPoints, MaxHalfPoints) : 24;
        } else if (word == "cf") {
            FlushText();
            s.ColorIndex = hasParameter ? parameter : 0;
        } else if (word == "f") {
            FlushText();
            s.Font = hasParameter ? parameter : -1;
        } else if (word == "deff") {
            FDefaultFont = parameter;
        } else if (word == "ql" || word == "qj") {
            FParagraph.Alignment = taLeftJustify;
        } else if (word == "qr") {
            FParagraph.Alignment = taRightJustify;
        } else if (word == "qc") {
            FParagraph.Alignment = taCenter;
        } else if (word == "uc") {
            s.UnicodeSkip = std::clamp(parameter, 0, 16);
        } else if (word == "u" && hasParameter) {
            UnicodeCharacter(parameter);
        } else if (word == "bin") {
            // Binary data is never text; a length past the end ends the document.
            size_t length = hasParameter && parameter > 0 ? static_cast<size_t>(parameter) : 0;
            FPos = std::min(FSource.size(), FPos + length);
        } else if (auto it = SpecialCharacters().find(word); it != SpecialCharacters().end()) {
            Character(it->second);
        }
    }

    void Switch(bool& field, bool value)
    {
        if (field == value)
            return;
        FlushText();
        field = value;
    }

    void UnicodeCharacter(int value)
    {
        // Values above 32767 are written as negative numbers.
        long code = value < 0 ? value + 65536L : value;
        bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        int byte = code > 0 && code <= 0xFFFF && !surrogate
                       ? platform::UnicodeToCodePage1252(static_cast<char32_t>(code))
                       : -1;
        Character(byte >= 0 ? static_cast<char>(byte) : '?');
        FPendingSkip = State().UnicodeSkip;
    }

    void Character(char c)
    {
        if (FPendingSkip > 0) {
            --FPendingSkip;
            return;
        }
        TRtfState& s = State();
        switch (s.Destination) {
        case rdText:
            // Control characters other than tab and line break show nothing.
            if (static_cast<unsigned char>(c) >= ' ' || c == '\t' || c == '\v')
                FText += c;
            break;
        case rdFontTable:
            if (c == ';')
                EndFontEntry();
            else
                FFontName += c;
            break;
        case rdColorTable:
            if (c == ';') {
                FColors.push_back(FColor);
                FColor = TPendingColor{};
            }
            break;
        case rdSkip: break;
        }
    }

    void EndFontEntry()
    {
        std::string name = FFontName;
        while (!name.empty() && name.front() == ' ')
            name.erase(name.begin());
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (!name.empty())
            FFonts[FFontNumber] = name;
        FFontName.clear();
    }

    void EndParagraph()
    {
        FlushText();
        if (FParagraph.Runs.empty()) {
            // An empty paragraph keeps the format of its mark, which sets its height.
            FParagraph.Runs.push_back(Format());
        }
        // Paragraph properties carry on until \pard resets them.
        TAlignment alignment = FParagraph.Alignment;
        FParagraphs.push_back(std::move(FParagraph));
        FParagraph = TRichParagraph{};
        FParagraph.Alignment = alignment;
    }

    // Moves the collected text into a run of the present format.
    void FlushText()
    {
        if (FText.empty())
            return;
        TRichRun run = Format();
        run.Text = std::move(FText);
        FText.clear();
        if (!FParagraph.Runs.empty()) {
            TRichRun& last = FParagraph.Runs.back();
            if (last.FontName == run.FontName && last.PointSize == run.PointSize && last.Bold == run.Bold &&
                last.Italic == run.Italic && last.Underline == run.Underline && last.Color == run.Color) {
                last.Text += run.Text;
                return;
            }
            if (last.Text.empty())
                FParagraph.Runs.pop_back();
        }
        FParagraph.Runs.push_back(std::move(run));
    }

    TRichRun Format() const
    {
        const TRtfState& s = FStack.back();
        TRichRun run;
        auto font = FFonts.find(s.Font >= 0 ? s.Font : FDefaultFont);
        if (font == FFonts.end())
            font = FFonts.find(FDefaultFont);
        if (font != FFonts.end())
            run.FontName = font->second;
        run.PointSize = std::max(1, s.HalfPoints / 2);
        run.Bold = s.Bold;
        run.Italic = s.Italic;
        run.Underline = s.Underline;
        if (s.ColorIndex >= 0 && static_cast<size_t>(s.ColorIndex) < FColors.size() && FColors[s.ColorIndex].Set) {
            const TPendingColor& c = FColors[s.ColorIndex];
            run.Color = static_cast<TColor>(c.Red | (c.Green << 8) | (c.Blue << 16));
        }
        return run;
    }

    static bool OnlyEmptyRuns(const TRichParagraph& paragraph)
    {
        return std::all_of(paragraph.Runs.begin(), paragraph.Runs.end(),
                           [](const TRichRun& r) { return r.Text.empty(); });
    }

    struct TPendingColor {
        int Red = 0, Green = 0, Blue = 0;
        bool Set = false;   // an entry without components is the automatic colour
    };

    std::string_view FSource;
    size_t FPos = 0;
    std::vector<TRtfState> FStack;
    size_t FOverflowDepth = 0;
    int FPendingSkip = 0;   // characters still to drop after a \u character

    std::map<int, std::string> FFonts;
    int FDefaultFont = 0;
    int FFontNumber = 0;
    std::string FFontName;
    std::vector<TPendingColor> FColors;
    TPendingColor FColor;

    std::vector<TRichParagraph> FParagraphs;
    TRichParagraph FParagraph;
    std::string FText;
};

}   // namespace

std::vector<TRichParagraph> ParseRtf(const std::string& rtf) { return TRtfReader(rtf).Read(); }
