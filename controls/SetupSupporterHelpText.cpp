// SPDX-License-Identifier: MIT
// The help window's document: rich text with one Verdana font and a colour
// table of dark grey for the body and the three highlight-circle colours.
#include "controls/SetupSupporter.h"

namespace {

// Put between pieces so that the raw document reads line by line; RTF itself ignores the CR LF,
// and paragraphs come only from \par.
const char* const LineBreak = "\r\n";

// Colour indexes used below: \cf0 is dark grey (64,64,64) for the body, \cf1 yellow, \cf2 blue and
// \cf3 red. \fs32 is 16 points, because RTF sizes are in half-points.
const char* const DocumentStart =
    R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
    R"({\colortbl\red64\green64\blue64;\red255\green255\blue64;\red64\green64\blue255;\red255\green64\blue64;})"
    R"(\viewkind4\uc1\pard\f0\fs32\cf0)";

const char* const TitleStart = R"({\b )";
// Closes the bold group opened by TitleStart, ends the title with two paragraph marks and drops
// the body to 12 points (\fs24).
const char* const TitleEnd = R"( Settings Program}\par\par\fs24)";

const char* const Introduction =
    R"(This program will help you configure the option jumpers and settings associated with this product. )"
    R"(You should have the product in-hand when first using this program.\par\par)";

const char* const YellowCircles =
    R"({\cf1\fs24\b Yellow circles} provide information on configuring jumpers and switches.\par\par)";

const char* const BlueCircles =
    R"({\cf2\fs24\b Blue circles} are informational only. )"
    R"(They provide information on standard and optional features of the product family.\par\par)";

// There is no \par at the end, so RepeatSetup continues the same paragraph. MouseOver and
// ManyPopups work the same way.
const char* const RedCircles =
    R"({\cf3\fs24\b Red circles} handle calibration and types of configuration that require actually )"
    R"(controlling the hardware device. Run this settings program again once the card is installed. )";

const char* const RepeatSetup =
    R"(Repeat the {\cf1 setup circles} (using the same settings) to configure this program, )"
    R"(then perform the {\cf3 calibration circles}.\par\par)";

const char* const MouseOver = R"(Mouse over the highlight circles to see configuration or information popups for )"
                              R"({\cf1 setup}, {\cf2 features}, and {\cf3 calibration}. )"
                              R"(Click a highlight circle to make its popup remain on-screen. )";

const char* const ManyPopups =
    R"(You can have all or as many of these popups onscreen at the same time as you desire.\par\par)";

// The RTF reader takes the first space after \emdash as the end of the control word, so one
// visible space remains before the next word.
const char* const MultiPortNote = R"({\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  )"
                                  R"(the configuration options for each port are handled identically; )";

const char* const MultiPortNoteEnd = R"(this program only shows the setup once, but you need to perform this setup )"
                                     R"(for each group of options on your device.\par\par)";

}   // namespace

std::string TSetupSupporter::HelpDocument() const
{
    std::string rtf;
    rtf += DocumentStart;
    rtf += LineBreak;
    rtf += TitleStart;
    // Example: CompanyName "K", card name "P4" and bSeries true give the bold title "K P4 Series
    // Settings Program".
    rtf += FCompanyName + " " + CardName() + SeriesSuffix();
    rtf += TitleEnd;
    rtf += LineBreak;
    rtf += std::string(Introduction) + LineBreak;
    rtf += std::string(YellowCircles) + LineBreak;
    rtf += std::string(BlueCircles) + LineBreak;
    rtf += RedCircles;
    rtf += std::string(RepeatSetup) + LineBreak;
    rtf += MouseOver;
    rtf += std::string(ManyPopups) + LineBreak;
    if (FMultiPort) {
        rtf += MultiPortNote;
        rtf += std::string(MultiPortNoteEnd) + LineBreak;
    }
    if (OnGetCardString) {
        // This is an ordinary string, not a raw one, so the backslashes are doubled to produce
        // \par\par. The paragraph appears only when a card-string handler is assigned, which
        // matches BuildWindows adding the menu entry it names.
        rtf += "To see a list of " + CardName() + " cards installed, click \"Display " + CardName() +
               " Cards Installed\" under the File menu.\\par\\par";
        rtf += LineBreak;
    }
    // Closes the outer group that DocumentStart opened with {\rtf1.
    rtf += "}";
    return rtf;
}
