// SPDX-License-Identifier: MIT
// The supporter's texts (help document and support text) and its published
// properties as a window description stores them.
#include "tests/controls/supporter_fixture.h"

#include "toolkit/streaming/Streaming.h"

using namespace supporter_test;

namespace {

using SupporterTexts = SupporterFixture;

// The help document of the settings program as stored: Ostrel, Quarrow-A, a series card.
const std::string storedHelp =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
    "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
    "\\red255\\green64\\blue64;}"
    "\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n"
    "{\\b Ostrel Quarrow-A Series Settings Program}\\par\\par\\fs24\r\n"
    "This program will help you configure the option jumpers and settings associated with this product. You should "
    "have the product in-hand when first using this program.\\par\\par\r\n"
    "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par\r\n"
    "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and optional "
    "features of the product family.\\par\\par\r\n"
    "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually controlling "
    "the hardware device. Run this settings program again once the card is installed. "
    "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then perform the "
    "{\\cf3 calibration circles}.\\par\\par\r\n"
    "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
    "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. "
    "You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par\r\n"
    "}";

// The note that MultiPort adds to the help document; when the card sentence is also present, the
// note comes first, as the expected values below order them.
const std::string multiPortNote =
    "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration options for "
    "each port are handled identically; this program only shows the setup once, but you need to perform this setup "
    "for each group of options on your device.\\par\\par\r\n";

// Builds the sentence the help document gains once OnGetCardString is assigned, naming the card
// the supporter currently uses: for "Quarrow-A" it points at "Display Quarrow-A Cards Installed"
// under the File menu.
std::string CardSentence(const std::string& card)
{
    return "To see a list of " + card + " cards installed, click \"Display " + card +
           " Cards Installed\" under the File menu.\\par\\par\r\n";
}

// The stored document with `extra` before its closing brace.
std::string StoredHelpWith(const std::string& extra)
{
    // storedHelp ends in its one closing brace, so dropping the last character and appending extra
    // plus "}" puts extra just inside the document: "...\\par\\par\r\n}" becomes
    // "...\\par\\par\r\n" + extra + "}".
    return storedHelp.substr(0, storedHelp.size() - 1) + extra + "}";
}

// Each step changes switches while the rest stay put, so every expectation checks only additions
// or removals against the unchanged stored document.
TEST_F(SupporterTexts, TheHelpDocumentFollowsTheSwitches)
{
    MakeMainForm();
    EXPECT_EQ(sup->HelpDocument(), storedHelp);

    sup->SetMultiPort(true);
    EXPECT_EQ(sup->HelpDocument(), StoredHelpWith(multiPortNote));

    // With the card event assigned, the card sentence follows the MultiPort note, so the two
    // extras appear in that order.
    UseCardEvent();
    EXPECT_EQ(sup->HelpDocument(), StoredHelpWith(multiPortNote + CardSentence("Quarrow-A")));

    sup->SetMultiPort(false);
    // Turning MultiPort off removes the note. UseCardNameB moves both the title and the card
    // sentence to Quarrow-B, and bSeries false drops " Series" from the title.
    sup->SetUseCardNameB(true);
    sup->SetbSeries(false);
    std::string expected = StoredHelpWith(CardSentence("Quarrow-B"));
    // "Quarrow-A Series" is 16 characters and occurs only in the bold title, so this turns the
    // title into "Ostrel Quarrow-B Settings Program"; the appended sentence already names
    // Quarrow-B.
    expected.replace(expected.find("Quarrow-A Series"), 16, "Quarrow-B");
    EXPECT_EQ(sup->HelpDocument(), expected);
}

// After the first idle moment, the help window holds the document parsed as rich text, not its raw
// control words.
TEST_F(SupporterTexts, TheHelpWindowShowsTheFormattedDocument)
{
    MakeMainForm();
    UseCardEvent();
    StartProgram();
    const auto& paragraphs = sup->HelpForm()->HelpRich->Paragraphs();
    ASSERT_FALSE(paragraphs.empty());
    ASSERT_FALSE(paragraphs[0].Runs.empty());
    const TRichRun& title = paragraphs[0].Runs[0];
    EXPECT_EQ(title.Text, "Ostrel Quarrow-A Series Settings Program");
    EXPECT_EQ(title.FontName, "Verdana");
    // The title is written with \\fs32 in half-points, so it reads back as 16 points. \\cf0 picks
    // the first colour table entry, with red, green and blue all 64, which is 0x00404040.
    EXPECT_EQ(title.PointSize, 16);
    EXPECT_TRUE(title.Bold);
    EXPECT_EQ(title.Color, TColor(0x00404040));
    std::string text = sup->HelpForm()->HelpRich->PlainText();
    EXPECT_NE(text.find("cards installed, click \"Display Quarrow-A Cards Installed\" under the File menu."),
              std::string::npos);
    // MultiPort is left off here, so the note is absent.
    EXPECT_EQ(text.find("Note:"), std::string::npos);
}

TEST_F(SupporterTexts, TheSupportTextNamesTheCompanyTwiceAndHowToCall)
{
    MakeMainForm();
    EXPECT_EQ(sup->SupportText(),
              "There are several ways to get technical support. First and fastest is to skim the relevant sections "
              "of the manual. However, some questions require personal assistance, and Ostrel stands ready to "
              "provide that help. You can call us weekdays from 8 to 5 at 555-0142 for any of your product "
              "questions.\r\n\r\nIn order to provide the best and fastest support possible, we ask that you be at "
              "your computer when you call, and have the Ostrel product manual and Vantrel CD at hand.");
    // The support window's memo splits the text at each \r\n, so the two paragraphs and the empty
    // line between them become three lines.
    StartProgram();
    EXPECT_EQ(sup->TechForm()->TechMemo->Lines()->ToVector(),
              (std::vector<std::string>{
                  "There are several ways to get technical support. First and fastest is to skim the relevant "
                  "sections of the manual. However, some questions require personal assistance, and Ostrel stands "
                  "ready to provide that help. You can call us weekdays from 8 to 5 at 555-0142 for any of your "
                  "product questions.",
                  "",
                  "In order to provide the best and fastest support possible, we ask that you be at your computer "
                  "when you call, and have the Ostrel product manual and Vantrel CD at hand."}));
}

// A window that offers handlers to its description.
class TDescribedForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TDescribedForm"; }
    std::string CardString(TObject* Sender, int32_t CardIndex) { return "card"; }
    std::string CalibString(TObject* Sender, uint8_t Channel, bool& ItsAllBad) { return "ok"; }
    void BeginCalib(TObject* Sender) {}
    void StartClick(TObject* Sender) {}
    void StopClick(TObject* Sender) {}
    // Names the handlers so that a description can bind OnBeginCalib and the other events to this
    // window's methods, and write them back under the same names.
    static TFormBindings Bindings()
    {
        // The class entry is registered only on the first call, since more than one test asks for
        // these bindings in the same run.
        if (!FindClassEntry("TDescribedForm"))
            RegisterClass("TDescribedForm", "TForm", nullptr, [](TPropertyTable&) {});
        TFormBindings b;
        b.Handler<&TDescribedForm::CardString>("CardString")
            .Handler<&TDescribedForm::CalibString>("CalibString")
            .Handler<&TDescribedForm::BeginCalib>("BeginCalib")
            .Handler<&TDescribedForm::StartClick>("StartClick")
            .Handler<&TDescribedForm::StopClick>("StopClick");
        return b;
    }
};

// Reads a description that sets every published supporter property away from its default, then
// checks each value and each handler binding.
TEST_F(SupporterTexts, AWindowDescriptionHoldsASupporterWithItsValuesAndHandlers)
{
    auto* form = new TDescribedForm(Application);
    TFormBindings bindings = TDescribedForm::Bindings();
    ReadDescription(form, R"(object Described: TDescribedForm
  object SetSup: TSetupSupporter
    CompanyName = 'Ostrel'
    CardNameA = 'Quarrow-A'
    CardNameB = 'Quarrow-B'
    UseCardNameB = True
    CallHow = 'at any hour'
    MultiPort = True
    Channels = 3
    ChangeButtons = False
    bSeries = False
    OnBeginCalib = BeginCalib
    OnGetCardString = CardString
    OnGetCalibString = CalibString
    OnStopButtonClick = StopClick
    OnStartButtonClick = StartClick
  end
end
)",
                    "Described", &bindings);
    auto* read = dynamic_cast<TSetupSupporter*>(form->FindComponent("SetSup"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->CompanyName(), "Ostrel");
    // UseCardNameB = True makes CardName() return CardNameB instead of CardNameA.
    EXPECT_EQ(read->CardName(), "Quarrow-B");
    EXPECT_EQ(read->CallHow(), "at any hour");
    EXPECT_TRUE(read->MultiPort());
    EXPECT_EQ(read->Channels(), 3);
    EXPECT_FALSE(read->ChangeButtons());
    EXPECT_FALSE(read->bSeries());
    EXPECT_EQ(read->OnBeginCalib(), TNotifyEvent::Of<&TDescribedForm::BeginCalib>(form));
    EXPECT_EQ(read->OnGetCardString, TPCIEvent::Of<&TDescribedForm::CardString>(form));
    EXPECT_EQ(read->OnGetCalibString, TCalibEvent::Of<&TDescribedForm::CalibString>(form));
    EXPECT_EQ(read->OnStopButtonClick, TNotifyEvent::Of<&TDescribedForm::StopClick>(form));
    EXPECT_EQ(read->OnStartButtonClick, TNotifyEvent::Of<&TDescribedForm::StartClick>(form));
    // Writing back stores the handler under its bound name, so reading and then writing keeps the
    // binding.
    EXPECT_NE(WriteDescription(form, &bindings).find("OnGetCardString = CardString"), std::string::npos);
}

// A supporter made in code, with no description read, shows the constructor's values.
TEST_F(SupporterTexts, ANewSupporterStartsWithItsDocumentedValuesAndStoresChangeButtons)
{
    auto* form = new TDescribedForm(Application);
    form->SetName("Described");
    auto* fresh = new TSetupSupporter(form);
    fresh->SetName("SetSup");
    EXPECT_EQ(fresh->Channels(), 8);
    EXPECT_TRUE(fresh->ChangeButtons());
    EXPECT_TRUE(fresh->bSeries());
    EXPECT_FALSE(fresh->UseCardNameB());
    EXPECT_FALSE(fresh->MultiPort());
    EXPECT_FALSE(fresh->Calibrating());
    EXPECT_FALSE(fresh->HelpPending());
    // The timer window exists from construction, while the help window waits for the first idle
    // moment.
    EXPECT_TRUE(IsWindow(fresh->TimerWindow()));
    EXPECT_EQ(fresh->HelpForm(), nullptr);

    // Only what differs from the declared defaults is written: here ChangeButtons.
    TFormBindings bindings = TDescribedForm::Bindings();
    // Channels 8 and bSeries true match their declared defaults and are left out, while the
    // constructor's ChangeButtons true differs from its declared default and is written.
    EXPECT_NE(WriteDescription(form, &bindings)
                  .find("  object SetSup: TSetupSupporter\n"
                        "    ChangeButtons = True\n"
                        "  end\n"),
              std::string::npos);

    const TPropertyTable* props = PropertiesOf(*fresh);
    ASSERT_NE(props, nullptr);
    std::vector<std::string> names;
    for (const TPropInfo& p : props->Props())
        names.push_back(p.Name);
    // The supporter's own 14 properties come last in the table, after those of its base classes,
    // and in this order.
    const std::vector<std::string> own{"CompanyName",       "CardNameA",         "CardNameB",       "UseCardNameB",
                                       "CallHow",           "MultiPort",         "Channels",        "ChangeButtons",
                                       "bSeries",           "OnBeginCalib",      "OnGetCardString", "OnGetCalibString",
                                       "OnStopButtonClick", "OnStartButtonClick"};
    ASSERT_GE(names.size(), own.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - own.size(), names.end()), own);
}

}   // namespace
