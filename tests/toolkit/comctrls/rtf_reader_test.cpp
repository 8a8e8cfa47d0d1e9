// SPDX-License-Identifier: MIT
// The rich-text reader: text, characters, skipped words and destinations,
// character formats, and malformed documents, as tables of cases.
#include "toolkit/comctrls/ComCtrls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts '|' between paragraphs and nothing between runs, so paragraph boundaries show in one string
// while the split into runs does not; an empty list gives "" and an empty paragraph gives two bars
// side by side, as in "one||two".
std::string Joined(const std::vector<TRichParagraph>& paragraphs)
{
    std::string text;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        // The bar goes before every paragraph but the first, so three paragraphs give two bars and
        // none at the end.
        if (i > 0)
            text += "|";
        for (const TRichRun& run : paragraphs[i].Runs)
            text += run.Text;
    }
    return text;
}

// ---- text: what a document reads as; paragraphs joined with '|' ----

struct TTextCase {
    // Becomes the test's name through the lambda given to each instantiation, so it has to be a
    // valid name and unique within the suite.
    const char* Name;
    // A std::string rather than a literal, so that cases can be built by concatenation, such as a
    // 5000-letter control word or 100000 nested braces.
    std::string Rtf;
    // The expected output of Joined for this document.
    std::string Text;
};

// Holds no state; the Cases and Malformed suites below both run its one test.
class RichTextText : public ::testing::TestWithParam<TTextCase> {};

TEST_P(RichTextText, ReadsAs) { EXPECT_EQ(Joined(ParseRtf(GetParam().Rtf)), GetParam().Text); }

// Each case is parsed once. The bytes in the expected strings are the reader's single-byte output
// for each character, compared exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextText,
    ::testing::Values(
        TTextCase{"Paragraphs", R"({\rtf1\ansi one\par two\par three})", "one|two|three"},
        TTextCase{"TrailingParagraphMarkAddsNoParagraph", R"({\rtf1 one\par})", "one"},
        TTextCase{"EmptyParagraphsStay", R"({\rtf1 one\par\par two})", "one||two"},
        TTextCase{"LineBreaksInTheSourceAreIgnored", "{\\rtf1 one\r\ntwo\nthree\r}", "onetwothree"},
        TTextCase{"EscapedLineBreakIsAParagraph", "{\\rtf1 one\\\r\ntwo}", "one|two"},
        TTextCase{"OneBlankEndsAControlWord", R"({\rtf1 a\emdash  b})", "a\x97 b"},
        TTextCase{"NonLetterEndsAControlWord", R"({\rtf1 a\endash-b})", "a\x96-b"},
        TTextCase{"NamedCharacters", R"({\rtf1 \bullet\lquote\rquote\ldblquote\rdblquote})", "\x95\x91\x92\x93\x94"},
        TTextCase{"TabAndLine", R"({\rtf1 a\tab b\line c})", "a\tb\vc"},
        TTextCase{"HexEscapes", R"({\rtf1 caf\'e9 \'C9t\'e9})", "caf\xE9 \xC9t\xE9"},
        TTextCase{"EscapedSymbols", R"({\rtf1 \\ \{x\}})", "\\ {x}"},
        TTextCase{"NonBreakingSpaceAndHyphens", R"({\rtf1 a\~b\_c\-d})",
                  "a\xA0"
                  "b-cd"},
        TTextCase{"UnicodeWithItsStandIn", R"({\rtf1 \u8364?5})",
                  "\x80"
                  "5"},
        TTextCase{"UnicodeWithoutStandIn", R"({\rtf1\uc0 \u233 t\u233 })", "\xE9t\xE9"},
        TTextCase{"UnicodeSkipsTwoStandIns", R"({\rtf1\uc2 \u8364ab c})", "\x80 c"},
        TTextCase{"UnicodeStandInMayBeAnEscape", R"({\rtf1 \u8212\'97x})", "\x97x"},
        TTextCase{"NegativeUnicodeOutsideTheCodePage", R"({\rtf1 \u-3913?x})", "?x"},
        TTextCase{"SkippingEndsAtTheGroup", R"({\rtf1\uc3 {\u233 a}bcd})",
                  "\xE9"
                  "bcd"},
        TTextCase{"UnknownWordsAreSkipped", R"({\rtf1\ansi\ansicpg1252\deflang1033\viewkind4\uc1\pard\f0 text})",
                  "text"},
        TTextCase{"IgnorableDestinationIsSkipped", R"({\rtf1{\*\generator Writer 5;}text{\*\unknown {nested}}})",
                  "text"},
        TTextCase{"KnownDestinationsAreSkipped", R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}x})",
                  "x"},
        TTextCase{"TablesShowNoText", R"({\rtf1{\fonttbl{\f0 Verdana;}}{\colortbl;\red1\green2\blue3;}x})", "x"},
        TTextCase{"BinaryDataIsSkipped", "{\\rtf1 a\\bin3 {}\\ b}", "a b"}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- malformed documents give what could be read ----

INSTANTIATE_TEST_SUITE_P(
    Malformed, RichTextText,
    ::testing::Values(TTextCase{"Empty", "", ""}, TTextCase{"PlainTextWithoutGroup", "just text", "just text"},
                      TTextCase{"MissingClosingBraces", R"({\rtf1 {\b bold)", "bold"},
                      TTextCase{"SurplusClosingBraces", R"({\rtf1 a}}}b)", "ab"},
                      TTextCase{"BackslashAtTheEnd", "{\\rtf1 a\\", "a"},
                      TTextCase{"TruncatedHexEscape", R"({\rtf1 a\'4)", "a"},
                      TTextCase{"HexEscapeWithoutDigits", R"({\rtf1 a\'zz})", "azz"},
                      TTextCase{"HugeParameters", R"({\rtf1\fs99999999999999999999 a\cf-99999999999 b\u99999999 ?c})",
                                "ab?c"},
                      TTextCase{"BinaryLengthPastTheEnd", R"({\rtf1 a\bin999999999 bcd})", "a"},
                      TTextCase{"VeryLongControlWord", "{\\rtf1 \\" + std::string(5000, 'x') + " a}", "a"},
                      TTextCase{"DeepNesting", std::string(100000, '{') + "x" + std::string(100000, '}'), "x"},
                      TTextCase{"UnterminatedFontTable", R"({\rtf1{\fonttbl{\f0 Verdana)", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- character formats of the run that holds a given text ----

struct TFormatCase {
    // Used as the test name, like TTextCase::Name.
    const char* Name;
    std::string Rtf;
    // The run is found by exact equality, so leading blanks matter: " out" and "out" are different
    // runs.
    std::string RunText;
    std::string FontName;
    // Whole points, half of the \fs value rounded down: \fs32 gives 16 and \fs17 gives 8.
    int PointSize;
    bool Bold;
    bool Italic;
    bool Underline;
    // clWindowText is expected wherever no colour applies, including an automatic or out-of-range
    // \cf.
    TColor Color;
};

class RichTextFormat : public ::testing::TestWithParam<TFormatCase> {};

// Every field is checked, so each case spells out the defaults too: no font name without a table,
// 12 points, no styles.
TEST_P(RichTextFormat, RunHasFormat)
{
    const TFormatCase& c = GetParam();
    const TRichRun* found = nullptr;
    // Kept in a named vector so `found` points into storage that outlives the loop; pointing into
    // a temporary would leave it dangling.
    std::vector<TRichParagraph> paragraphs = ParseRtf(c.Rtf);
    // The loop does not break, so when several runs read the same text, the last one is checked.
    for (const TRichParagraph& paragraph : paragraphs)
        for (const TRichRun& run : paragraph.Runs)
            if (run.Text == c.RunText)
                found = &run;
    // ASSERT ends the test here, so the checks below never dereference a null pointer.
    ASSERT_NE(found, nullptr) << "no run reads '" << c.RunText << "'";
    EXPECT_EQ(found->FontName, c.FontName);
    EXPECT_EQ(found->PointSize, c.PointSize);
    EXPECT_EQ(found->Bold, c.Bold);
    EXPECT_EQ(found->Italic, c.Italic);
    EXPECT_EQ(found->Underline, c.Underline);
    EXPECT_EQ(found->Color, c.Color);
}

// The third entry has no braces of its own, so the table must also yield entries written directly
// inside it. Without \deff, \f0 (Verdana) is what unknown numbers and \plain fall back to.
const std::string Fonts = R"({\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}{\f1\froman Times New Roman;}\f2 Arial;})";
// The first entry is only ';', so index 0 is automatic; \cf1 is 255,0,0 and \cf2 is 0,128,255.
const std::string Colors = R"({\colortbl;\red255\green0\blue0;\red0\green128\blue255;})";
// The first entry has components here, so \cf0 gives this grey instead of the automatic colour.
const std::string GreyFirst = R"({\colortbl\red64\green64\blue64;\red255\green255\blue64;})";

// Expected colours put blue in the high byte and red in the low one: \red0\green128\blue255 gives
// 0xFF8000, and \red64\green64\blue64 gives 0x404040.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextFormat,
    ::testing::Values(
        TFormatCase{"Defaults", R"({\rtf1 plain})", "plain", "", 12, false, false, false, clWindowText},
        TFormatCase{"DefaultFontOfTheTable", "{\\rtf1\\deff0" + Fonts + "x}", "x", "Verdana", 12, false, false, false,
                    clWindowText},
        TFormatCase{"DefaultFontNumber", "{\\rtf1\\deff1" + Fonts + "x}", "x", "Times New Roman", 12, false, false,
                    false, clWindowText},
        TFormatCase{"FontSwitch", "{\\rtf1" + Fonts + "\\f2 arial\\f0 verdana}", "arial", "Arial", 12, false, false,
                    false, clWindowText},
        TFormatCase{"UnknownFontNumberFallsBack", "{\\rtf1" + Fonts + "\\f9 x}", "x", "Verdana", 12, false, false,
                    false, clWindowText},
        TFormatCase{"HalfPointSizes", R"({\rtf1\fs32 big\fs17 small})", "big", "", 16, false, false, false,
                    clWindowText},
        TFormatCase{"OddHalfPointsRoundDown", R"({\rtf1\fs17 small})", "small", "", 8, false, false, false,
                    clWindowText},
        TFormatCase{"BoldOn", R"({\rtf1\b bold\b0 plain})", "bold", "", 12, true, false, false, clWindowText},
        TFormatCase{"BoldOff", R"({\rtf1\b bold\b0 plain})", "plain", "", 12, false, false, false, clWindowText},
        TFormatCase{"GroupEndRestoresFormat", R"({\rtf1{\b\i\ul in} out})", " out", "", 12, false, false, false,
                    clWindowText},
        TFormatCase{"ItalicAndUnderline", R"({\rtf1{\b\i\ul in} out})", "in", "", 12, true, true, true, clWindowText},
        TFormatCase{"UnderlineNone", R"({\rtf1\ul a\ulnone b})", "b", "", 12, false, false, false, clWindowText},
        TFormatCase{"PlainResetsEverything", "{\\rtf1" + Fonts + Colors + "\\f1\\fs40\\b\\i\\cf1 x\\plain y}", "y",
                    "Verdana", 12, false, false, false, clWindowText},
        TFormatCase{"ColourFromTheTable", "{\\rtf1" + Colors + "\\cf2 blue}", "blue", "", 12, false, false, false,
                    TColor(0xFF8000)},
        TFormatCase{"EmptyFirstEntryIsAutomatic", "{\\rtf1" + Colors + "\\cf1 red\\cf0 auto}", "auto", "", 12, false,
                    false, false, clWindowText},
        TFormatCase{"FirstEntryWithComponentsIsAColour", "{\\rtf1" + GreyFirst + "\\cf0 grey}", "grey", "", 12, false,
                    false, false, TColor(0x404040)},
        TFormatCase{"ColourIndexPastTheTable", "{\\rtf1" + Colors + "\\cf7 x}", "x", "", 12, false, false, false,
                    clWindowText}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- paragraph properties ----

TEST(RichTextParagraphs, AlignmentCarriesOnUntilPard)
{
    // \qc carries over into "two", \pard sets "three" back to left, and \qr, coming after the mark
    // that ends "three", applies only to "four".
    auto paragraphs = ParseRtf(R"({\rtf1\qc one\par two\par\pard three\par\qr four})");
    // The trailing text "four" has no \par, but it still makes a fourth paragraph.
    ASSERT_EQ(paragraphs.size(), 4u);
    EXPECT_EQ(paragraphs[0].Alignment, taCenter);
    EXPECT_EQ(paragraphs[1].Alignment, taCenter);
    EXPECT_EQ(paragraphs[2].Alignment, taLeftJustify);
    EXPECT_EQ(paragraphs[3].Alignment, taRightJustify);
}

TEST(RichTextParagraphs, AnEmptyParagraphKeepsTheSizeOfItsMark)
{
    // \fs48 stands between two marks, so no text takes it; the empty middle paragraph still
    // records it.
    auto paragraphs = ParseRtf(R"({\rtf1 one\par\fs48\par two})");
    ASSERT_EQ(paragraphs.size(), 3u);
    // An empty paragraph holds exactly one run, with empty text and the format in force at its
    // mark.
    ASSERT_EQ(paragraphs[1].Runs.size(), 1u);
    EXPECT_EQ(paragraphs[1].Runs[0].Text, "");
    // 48 half points are 24 points.
    EXPECT_EQ(paragraphs[1].Runs[0].PointSize, 24);
}

TEST(RichTextParagraphs, RunsOfOneFormatAreJoined)
{
    // {b} has the same format as "a" and \b0 changes nothing, so "abc" is one run; "d" and "e" sit
    // in separate groups but share bold, so they join into "de".
    auto paragraphs = ParseRtf(R"({\rtf1 a{b}\b0 c{\b d}{\b e}})");
    ASSERT_EQ(paragraphs.size(), 1u);
    ASSERT_EQ(paragraphs[0].Runs.size(), 2u);
    EXPECT_EQ(paragraphs[0].Runs[0].Text, "abc");
    EXPECT_EQ(paragraphs[0].Runs[1].Text, "de");
}

// The help document of the settings program, as the programs build it.
TEST(RichTextParagraphs, ReadsTheHelpDocument)
{
    // The colour table's first entry has components, so \cf0 is grey. The \r\n pairs in the source
    // are ignored and do not split paragraphs.
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
        "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;\\red255\\green64"
        "\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n{\\b Maker Card-A Settings Program}\\par\\par\\fs24\r\n"
        "{\\cf1\\fs24\\b Yellow circles} provide information.\\par\\par\r\n"
        "{\\fs32\\b Note:} Set the jumpers \\emdash  the options are the same.\\par\\par\r\n}";
    auto paragraphs = ParseRtf(rtf);
    // Each "\par\par" ends one paragraph with text and one empty one, three times over; the last
    // mark adds nothing after it, so there are six.
    ASSERT_EQ(paragraphs.size(), 6u);
    const TRichRun& title = paragraphs[0].Runs.at(0);
    EXPECT_EQ(title.Text, "Maker Card-A Settings Program");
    EXPECT_EQ(title.FontName, "Verdana");
    EXPECT_EQ(title.PointSize, 16);
    EXPECT_TRUE(title.Bold);
    // \cf0 set before the group still holds inside it: grey 0x404040.
    EXPECT_EQ(title.Color, TColor(0x404040));
    const TRichRun& yellow = paragraphs[2].Runs.at(0);
    EXPECT_EQ(yellow.Text, "Yellow circles");
    // \cf1 is 255,255,64, so the expected value has 0x40 in the blue (high) byte: 0x40FFFF.
    EXPECT_EQ(yellow.Color, TColor(0x40FFFF));
    // \fs24 is 12 points; the group sets it again, although \fs24 was already in force outside.
    EXPECT_EQ(yellow.PointSize, 12);
    EXPECT_EQ(paragraphs[2].Runs.at(1).Text, " provide information.");
    // The group's end restores non-bold for the text that follows it in the same paragraph.
    EXPECT_FALSE(paragraphs[2].Runs.at(1).Bold);
    // Run 0 is the bold "Note:" group, so the rest of the sentence is run 1, with one blank after
    // \emdash kept.
    EXPECT_EQ(paragraphs[4].Runs.at(1).Text, " Set the jumpers \x97 the options are the same.");
}

}   // namespace
