// SPDX-License-Identifier: MIT
// What the supporter tests share: a main window made in code with a "&File"
// and "&Help" menu, a test product that answers the supporter's callbacks and
// owns the calibration displays, a fake driver library, and message boxes that
// are recorded and answered by pressing their buttons.
#pragma once

#include "controls/SetupCtrls.h"
#include "driver/LLBrevant.h"
#include "testing/Robot.h"
#include "toolkit/dialogs/Dialogs.h"
#include "toolkit/forms/Menus.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace supporter_test {

// The product that uses the supporter: card texts, calibration results and
// the controls its calibration displays refer to.
class TTestProduct : public TComponent {
public:
    explicit TTestProduct(TComponent* owner) : TComponent(owner) {}
    const char* ClassName() const override { return "TTestProduct"; }

    // ---- installed cards
    std::vector<std::string> CardTexts;   // the text of card i; "" beyond the list
    std::vector<int32_t> CardCalls;
    std::string GetCardString(TObject* Sender, int32_t CardIndex)
    {
        CardCalls.push_back(CardIndex);
        return CardIndex >= 0 && CardIndex < static_cast<int32_t>(CardTexts.size()) ? CardTexts[CardIndex] : "";
    }

    // ---- calibration
    int GoodChannel = -1;   // the channel whose reading clears ItsAllBad
    int BeginCalls = 0;
    int Steps = 0;   // steps that read channel 0
    std::vector<int> ChannelCalls;
    std::vector<bool> AllBadSeen;   // ItsAllBad as each call found it
    void BeginCalib(TObject* Sender) { ++BeginCalls; }
    std::string GetCalibString(TObject* Sender, uint8_t Channel, bool& ItsAllBad)
    {
        if (Channel == 0)
            ++Steps;
        ChannelCalls.push_back(Channel);
        AllBadSeen.push_back(ItsAllBad);
        if (Channel == GoodChannel)
            ItsAllBad = false;
        return "reading " + std::to_string(Channel) + " step " + std::to_string(Steps);
    }
    int StartClicks = 0;
    int StopClicks = 0;
    void StartButtonClick(TObject* Sender) { ++StartClicks; }
    void StopButtonClick(TObject* Sender) { ++StopClicks; }

    // The places the calibration displays point at.
    TComboBox* ResultBox1 = nullptr;
    TComboBox* ResultBox2 = nullptr;
    TButton* RunButton1 = nullptr;
    TButton* RunButton2 = nullptr;
    TControl* Hidden1 = nullptr;
    TControl* Hidden2 = nullptr;
};

// A recorded message box.
struct TBox {
    std::string Text;
    std::string Caption;
    UINT Type = 0;
    bool operator==(const TBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TBox& box)
{
    return out << "{\"" << box.Text << "\", \"" << box.Caption << "\", 0x" << std::hex << box.Type << std::dec << "}";
}

// The fake driver library: a module that exports GetNumCards only.
struct TFakeDriver {
    static inline int32_t CardCount = 0;
    static inline int Loads = 0;
    static inline bool Present = true;
    static inline bool ExportsGetNumCards = true;

    static int32_t GetNumCards() { return CardCount; }
    static HMODULE Load(const char* fileName)
    {
        ++Loads;
        static int module;
        return Present && std::string(fileName) == "Brevant.dll" ? &module : nullptr;
    }
    static FARPROC Lookup(HMODULE, const char* name)
    {
        if (ExportsGetNumCards && std::string(name) == "GetNumCards")
            return reinterpret_cast<FARPROC>(&GetNumCards);
        return nullptr;
    }
    static void Install(bool present, int32_t cards)
    {
        Present = present;
        CardCount = cards;
        ExportsGetNumCards = true;
        Loads = 0;
        LLBrevant::SetDriverLoaderForTesting(LLBrevant::TDriverLoader{&Load, &Lookup});
    }
};

class SupporterFixture : public ::testing::Test {
protected:
    explicit SupporterFixture(int screenWidth = 1024, int screenHeight = 768) : robot(screenWidth, screenHeight)
    {
        // Every test starts unbound, whatever an earlier one bound.
        LLBrevant::GetNumCards = nullptr;
        LLBrevant::DriverAvailable = false;
        TFakeDriver::Install(false, 0);
        RegisterSetupCtrlsClasses();
        SetMessageBoxHandler([this](HWND, const std::string& text, const std::string& caption, UINT type) {
            Boxes.push_back(TBox{text, caption, type});
            return ShowMessageDialog(text, caption, type);
        });
        Application->ModalIdleHook = [this](TCustomForm* modal) { AnswerBox(modal); };
    }
    ~SupporterFixture() override
    {
        if (Application)
            Application->ModalIdleHook = nullptr;
        LLBrevant::SetDriverLoaderForTesting(LLBrevant::TDriverLoader{});
    }

    // The main window: a "&File" menu with "&Exit", a "&Help" menu, and the
    // supporter "SetSup" with the settings program's product values.
    void MakeMainForm(bool withMenu = true)
    {
        Application->CreateForm(mainForm);
        mainForm->SetName("MainForm");
        mainForm->SetCaption("Setup");
        mainForm->SetBounds(100, 50, 640, 480);
        if (withMenu) {
            menu = new TMainMenu(mainForm);
            menu->SetName("MainMenu1");
            fileMenu = AddMenu(menu->Items(), "File1", "&File");
            AddMenu(fileMenu, "Exit2", "&Exit");
            helpMenu = AddMenu(menu->Items(), "Help1", "&Help");
            mainForm->SetMenu(menu);
        }
        product = new TTestProduct(mainForm);
        product->SetName("Product");
        sup = new TSetupSupporter(mainForm);
        sup->SetName("SetSup");
        sup->SetCompanyName("Ostrel");
        sup->SetCardNameA("Quarrow-A");
        sup->SetCardNameB("Quarrow-B");
        sup->SetCallHow("weekdays from 8 to 5 at 555-0142");
        sup->SetChannels(0);
        sup->SetChangeButtons(true);
    }
    TMenuItem* AddMenu(TMenuItem* parent, const char* name, const char* caption)
    {
        auto* item = new TMenuItem(mainForm);
        item->SetName(name);
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    }
    void UseCardEvent() { sup->OnGetCardString = TPCIEvent::Of<&TTestProduct::GetCardString>(product); }

    // Shows the main window with IdleStart hooked, as the program does, and
    // runs until the first idle moment has built the windows.
    void StartProgram()
    {
        Application->OnIdle = TIdleEvent::Of<&TSetupSupporter::IdleStart>(sup);
        mainForm->Show();
        robot.RunUntilIdle();
    }
    // And lets the first tick open the help window.
    void StartAndOpenHelp()
    {
        StartProgram();
        robot.AdvanceClock(100);
    }

    // ---- message boxes: the next box is answered by pressing the button of
    // that name; `whileOpen` runs first, with the box on screen.
    void Answer(const std::string& buttonName, std::function<void()> whileOpen = nullptr)
    {
        FAnswers.push_back({buttonName, std::move(whileOpen)});
    }
    void AnswerBox(TCustomForm* modal)
    {
        if (FAnswers.empty()) {
            ADD_FAILURE() << "an unexpected message box: " << (Boxes.empty() ? TBox{} : Boxes.back());
            modal->SetModalResult(mrCancel);
            return;
        }
        auto answer = FAnswers.front();
        FAnswers.pop_front();
        if (answer.WhileOpen)
            answer.WhileOpen();
        auto* button = dynamic_cast<TControl*>(modal->FindComponent(answer.Button));
        if (!button) {
            ADD_FAILURE() << "the message box has no " << answer.Button;
            modal->SetModalResult(mrCancel);
            return;
        }
        robot.Click(button);
    }
    bool AllAnswered() const { return FAnswers.empty(); }

    // True while timer 1 of the supporter runs (it is restarted after the look).
    bool TimerRunning()
    {
        if (!KillTimer(sup->TimerWindow(), 1))
            return false;
        sup->UpdateTimer();
        return true;
    }

    TRobot robot;
    TForm* mainForm = nullptr;
    TMainMenu* menu = nullptr;
    TMenuItem* fileMenu = nullptr;
    TMenuItem* helpMenu = nullptr;
    TTestProduct* product = nullptr;
    TSetupSupporter* sup = nullptr;
    std::vector<TBox> Boxes;

private:
    struct TAnswer {
        std::string Button;
        std::function<void()> WhileOpen;
    };
    std::deque<TAnswer> FAnswers;
};

}   // namespace supporter_test
