// SPDX-License-Identifier: MIT
// The test panel as a user runs it: the real program on a real X server, over
// simulated cards that brevant-sim sets and reads from outside.
#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/x_client.h"

#include "toolkit/forms/FormFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {
using namespace e2e;
namespace fs = std::filesystem;

struct TPoint {
    int x, y;
};

std::string BinFolder()
{
    const char* bin = std::getenv("BOARDSETUP_BIN");
    return bin ? bin : "";
}

// A temporary folder, removed with everything in it.
class TTempFolder {
public:
    TTempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "relvane-e2e-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            FPath = pattern;
    }
    ~TTempFolder()
    {
        std::error_code ignored;
        if (!FPath.empty())
            fs::remove_all(FPath, ignored);
    }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

class RelvaneOnX : public TXSessionTest {
protected:
    static void SetUpTestSuite() { StartSuite(1024, 768, 1); }

    // A server of `width` x `height` screen pixels on which the program draws
    // each of its pixels as `scale` x `scale` screen pixels.
    static void StartSuite(int width, int height, int scale)
    {
        Scale = scale;
        if (!HaveTools())
            return;
        if (BinFolder().empty()) {
            Missing = "BOARDSETUP_BIN does not name the build's bin folder";
            return;
        }
        StartServer(width, height, scale);
    }

    void SetUp() override
    {
        if (!Missing.empty())
            GTEST_SKIP() << Missing;
        ASSERT_FALSE(FState.Path().empty());
        setenv("BREVANT_SIM", (FState.Path() + "/cards").c_str(), 1);
        // A cards file of the machine's own must not take the simulated cards' place.
        setenv("BREVANT_CARDS", (FState.Path() + "/no-cards-file").c_str(), 1);
        ASSERT_EQ(Sim("reset A:1234 B:ABCD"), "");
        Start();
    }

    void TearDown() override
    {
        StopProgram(FPid);
        unsetenv("BREVANT_SIM");
        unsetenv("BREVANT_CARDS");
    }

    static std::string Sim(const std::string& args)
    {
        return Trim(Shell(BinFolder() + "/brevant-sim " + args + " 2>&1"));
    }

    // Starts relvane and waits until its window shows the button face.
    void Start()
    {
        FPid = StartProgram(BinFolder() + "/relvane");
        ASSERT_GT(FPid, 0);
        std::string id;
        ASSERT_TRUE(WaitFor([&] {
            id = Trim(Shell("xdotool search --name '^Isolated Relvane$' 2>/dev/null | head -1"));
            return !id.empty();
        })) << "no window appeared";
        // The window is the form's outer rectangle; its client area lies inside the frame.
        std::string geometry = Shell("xdotool getwindowgeometry --shell " + id);
        auto value = [&](const std::string& key) {
            size_t at = geometry.find(key + "=");
            return at == std::string::npos ? -1 : std::stoi(geometry.substr(at + key.size() + 1));
        };
        TFrameMetrics frame = FrameMetricsOf(bsSizeable);
        FOrigin = TPoint{value("X") + Scale * frame.Border, value("Y") + Scale * (frame.Border + frame.Caption)};
        ASSERT_GE(FOrigin.x, 0);
        ASSERT_TRUE(WaitFor([&] { return ScreenPixel(FOrigin.x + Scale * 340, FOrigin.y + Scale * 250) == 0xC0C0C0u; }))
            << "the window was not painted";
    }

    // A click at a point of the window's client area, in the program's
    // pixels.
    void ClickAt(int x, int y)
    {
        Xdotool("mousemove " + std::to_string(FOrigin.x + Scale * x) + " " + std::to_string(FOrigin.y + Scale * y) +
                " click 1");
    }
    std::optional<uint32_t> PixelAt(int x, int y) { return ScreenPixel(FOrigin.x + Scale * x, FOrigin.y + Scale * y); }

    // The design places: the card list and Go in the top group, then the
    // input groups at 45 and 85 and the output groups at 125 and 165, each
    // 40 high with eight boxes of 40 pixels from x = 2.
    void ChooseSecondCardAndGo()
    {
        // The list opens white over the first input group's face, under the combo (bottom at 37).
        constexpr int ListX = 200, SecondRowY = 37 + 20;
        ClickAt(120, 26);
        ASSERT_TRUE(WaitFor([&] { return PixelAt(ListX, SecondRowY) == 0xFFFFFFu; })) << "the list did not open";
        ClickAt(120, SecondRowY);
        ASSERT_TRUE(WaitFor([&] { return PixelAt(ListX, SecondRowY) == 0xC0C0C0u; })) << "the list did not close";
        ClickAt(296, 26);   // Go
    }
    static TPoint BoxCentre(int groupTop, int n) { return TPoint{2 + 40 * (n % 8) + 20, groupTop + 26}; }

    // Grey check-mark pixels inside the square of input box n.
    int InputMarkPixels(int n)
    {
        int groupTop = n < 8 ? 45 : 85;
        int squareLeft = 2 + 40 * (n % 8);
        int squareTop = groupTop + 26 - 7;   // 13 pixels, centred in the box
        return CountPixels(FOrigin.x + squareLeft + 2, FOrigin.y + squareTop + 2, 9, 9, 0x808080);
    }

    // Black check-mark pixels inside the square of output box n.
    int OutputMarkPixels(int n)
    {
        int groupTop = n < 8 ? 125 : 165;
        int squareLeft = 2 + 40 * (n % 8);
        int squareTop = groupTop + 26 - 7;
        return CountPixels(FOrigin.x + squareLeft + 2, FOrigin.y + squareTop + 2, 9, 9, 0x000000);
    }

    static inline int Scale = 1;
    TTempFolder FState;
    pid_t FPid = -1;
    TPoint FOrigin{};
};

TEST_F(RelvaneOnX, ClickedOutputsReachTheChosenCard)
{
    ChooseSecondCardAndGo();
    TPoint three = BoxCentre(125, 3), twelve = BoxCentre(165, 12);
    ClickAt(three.x, three.y);
    ClickAt(twelve.x, twelve.y);
    std::string outputs;
    EXPECT_TRUE(WaitFor([&] { return (outputs = Sim("outputs 1")) == "1008"; })) << "card 1 outputs: " << outputs;
    EXPECT_EQ(Sim("outputs 0"), "0000") << "the first card was touched";

    ClickAt(three.x, three.y);
    EXPECT_TRUE(WaitFor([&] { return (outputs = Sim("outputs 1")) == "1000"; })) << "card 1 outputs: " << outputs;
}

TEST_F(RelvaneOnX, InputBoxesFollowTheCardWithinAFewTicks)
{
    ChooseSecondCardAndGo();
    EXPECT_TRUE(WaitFor([&] { return InputMarkPixels(0) == 0; }));
    ASSERT_EQ(Sim("inputs 1 00FF"), "");
    for (int n : {0, 5, 7})
        EXPECT_TRUE(WaitFor([&] { return InputMarkPixels(n) > 0; })) << "input " << n << " shows no check mark";
    for (int n : {8, 15})
        EXPECT_EQ(InputMarkPixels(n), 0) << "input " << n;

    ASSERT_EQ(Sim("inputs 1 8000"), "");
    EXPECT_TRUE(WaitFor([&] { return InputMarkPixels(15) > 0 && InputMarkPixels(0) == 0; }));
    SaveScreen("relvane_running");
}

// Another program's window takes the focus; the first click on an output of
// the inactive panel switches it, although a window manager moves the focus
// before the press arrives.
TEST_F(RelvaneOnX, TheFirstClickOnTheInactivePanelSwitchesAnOutput)
{
    ChooseSecondCardAndGo();
    TOtherWindow other;
    ASSERT_TRUE(other.Show("Another program", 760, 560, 200, 150));
    Xdotool("mousemove 860 635 click 1 windowfocus " + other.Id());
    ASSERT_TRUE(WaitFor([&] { return FocusedWindow() == other.Id(); })) << "the other window did not take the focus";
    TPoint three = BoxCentre(125, 3);
    ClickAt(three.x, three.y);
    std::string outputs;
    EXPECT_TRUE(WaitFor([&] { return (outputs = Sim("outputs 1")) == "0008"; })) << "card 1 outputs: " << outputs;
}

// The cards replaced while the panel drives one: its number now belongs to
// another card, and the panel's clicks reach no card at all.
TEST_F(RelvaneOnX, AfterTheCardsAreReplacedClicksReachNoCard)
{
    ClickAt(296, 26);   // Go, with card 0 (A) chosen
    for (int n : {0, 1, 2}) {
        TPoint box = BoxCentre(125, n);
        ClickAt(box.x, box.y);
    }
    std::string outputs;
    EXPECT_TRUE(WaitFor([&] { return (outputs = Sim("outputs 0")) == "0007"; })) << "card 0 outputs: " << outputs;

    ASSERT_EQ(Sim("reset B:ABCD A:1234"), "");
    TPoint seven = BoxCentre(125, 7);
    ClickAt(seven.x, seven.y);
    // The box shows its mark once the click, and any write with it, is done.
    EXPECT_TRUE(WaitFor([&] { return OutputMarkPixels(7) > 0; })) << "output 7 shows no check mark";
    EXPECT_EQ(Sim("outputs 0"), "0000") << "the card that now has number 0 was switched";
    EXPECT_EQ(Sim("outputs 1"), "0000") << "the card that had number 0 was switched";
}

// A declared card on the ISA bus, reached through a plain file that stands in
// for /dev/port; brevant-card sets its inputs and reads back its outputs
// through the same library.
class RelvaneOnAPortCard : public RelvaneOnX {
protected:
    static constexpr size_t PortSpaceSize = 0x400;

    void SetUp() override
    {
        if (!Missing.empty())
            GTEST_SKIP() << Missing;
        ASSERT_FALSE(FState.Path().empty());
        fs::create_directories(FState.Path() + "/root/dev");
        WriteBytes(PortPath(), std::string(PortSpaceSize, '\0'));
        WriteBytes(FState.Path() + "/cards", "# the bench card\nBench port 0x300 id 51A0\n");
        // The library uses a cards file only when no one else can change it.
        chmod((FState.Path() + "/cards").c_str(), 0644);
        setenv("BREVANT_CARDS", (FState.Path() + "/cards").c_str(), 1);
        setenv("BREVANT_SYSROOT", (FState.Path() + "/root").c_str(), 1);
        Start();
    }

    void TearDown() override
    {
        RelvaneOnX::TearDown();
        unsetenv("BREVANT_SYSROOT");
    }

    std::string PortPath() const { return FState.Path() + "/root/dev/port"; }

    static void WriteBytes(const std::string& path, const std::string& bytes)
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    static std::string Card(const std::string& args)
    {
        return Trim(Shell(BinFolder() + "/brevant-card " + args + " 2>&1"));
    }
};

TEST_F(RelvaneOnAPortCard, OutputsAndInputsGoThroughThePortRegisters)
{
    ClickAt(296, 26);   // Go, with the only card chosen
    TPoint three = BoxCentre(125, 3), twelve = BoxCentre(165, 12);
    ClickAt(three.x, three.y);
    ClickAt(twelve.x, twelve.y);
    std::string outputs;
    EXPECT_TRUE(WaitFor([&] { return (outputs = Card("read 0 0") + " " + Card("read 0 4")) == "08 10"; }))
        << "outputs: " << outputs;

    ASSERT_EQ(Card("write 0 1 81"), "");
    ASSERT_EQ(Card("write 0 5 40"), "");
    for (int n : {0, 7, 14})
        EXPECT_TRUE(WaitFor([&] { return InputMarkPixels(n) > 0; })) << "input " << n << " shows no check mark";
    for (int n : {1, 8, 15})
        EXPECT_EQ(InputMarkPixels(n), 0) << "input " << n;

    // Only the card's registers changed in the whole port space.
    std::string expected(PortSpaceSize, '\0');
    expected[0x300] = 0x08;
    expected[0x301] = static_cast<char>(0x81);
    expected[0x304] = 0x10;
    expected[0x305] = 0x40;
    std::ifstream file(PortPath(), std::ios::binary);
    const std::string port((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(port == expected) << "bytes outside the card's registers changed";
}

// The same panel on a screen of twice the density: the program sees a screen
// of 1024 x 768 and each of its pixels is 2 x 2 on the screen.
class RelvaneOnDoubleDensityX : public RelvaneOnX {
protected:
    static void SetUpTestSuite() { StartSuite(2048, 1536, 2); }
};

TEST_F(RelvaneOnDoubleDensityX, AClickOnAnOutputAtItsDoubledPlaceSwitchesIt)
{
    ChooseSecondCardAndGo();
    TPoint five = BoxCentre(125, 5);
    ClickAt(five.x, five.y);
    std::string outputs;
    EXPECT_TRUE(WaitFor([&] { return (outputs = Sim("outputs 1")) == "0020"; })) << "card 1 outputs: " << outputs;
    SaveScreen("relvane_double_density");

    ClickAt(five.x, five.y);
    EXPECT_TRUE(WaitFor([&] { return (outputs = Sim("outputs 1")) == "0000"; })) << "card 1 outputs: " << outputs;
}

// The loader refuses a copy of the program that has no libBrevant.so beside
// it; this needs no X server, as the program never reaches its first line.
TEST(RelvaneLoader, WithoutTheDriverLibraryTheProgramDoesNotStart)
{
    if (BinFolder().empty())
        GTEST_SKIP() << "BOARDSETUP_BIN does not name the build's bin folder";
    TTempFolder alone;
    ASSERT_FALSE(alone.Path().empty());
    fs::copy_file(BinFolder() + "/relvane", alone.Path() + "/relvane");
    std::string out = Shell("cd / && " + alone.Path() + "/relvane 2>&1; echo \"exit=$?\"");
    EXPECT_NE(out.find("libBrevant.so"), std::string::npos) << out;
    EXPECT_EQ(out.find("exit=0"), std::string::npos) << out;
}

}   // namespace
