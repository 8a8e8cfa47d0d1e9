// The set-up assistant as a user runs it: the real program on an X server of
// the test's own, driven with xdotool and read back from the screen.
#include "XSession.h"

#include "toolkit/FormFrame.h"
#include "toolkit/Forms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using namespace e2e;

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr uint32_t White = 0xFFFFFF;
// A drawn jumper's body, as RGB: the grey header when open, the maroon cap when closed.
constexpr uint32_t OpenJumper = 0x808080;
constexpr uint32_t ClosedJumper = 0x800000;

void Settle(int ms = 300)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

struct Geometry {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

// The whole X screen, read once, as 0xRRGGBB pixels.
struct ScreenShot {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t At(int x, int y) const { return Pixels.at(static_cast<size_t>(y) * Width + x); }
};

ScreenShot TakeScreenShot()
{
    ScreenShot shot;
    FILE* pipe = popen("import -window root -depth 8 ppm:- 2>/dev/null", "r");
    if (!pipe)
        return shot;
    int maxValue = 0;
    if (std::fscanf(pipe, "P6 %d %d %d", &shot.Width, &shot.Height, &maxValue) == 3 && maxValue == 255) {
        std::fgetc(pipe);   // the one blank after the header
        std::vector<unsigned char> rgb(static_cast<size_t>(shot.Width) * shot.Height * 3);
        if (std::fread(rgb.data(), 1, rgb.size(), pipe) == rgb.size()) {
            shot.Pixels.resize(rgb.size() / 3);
            for (size_t i = 0; i < shot.Pixels.size(); ++i)
                shot.Pixels[i] = uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
        }
    }
    pclose(pipe);
    if (shot.Pixels.empty())
        shot.Width = shot.Height = 0;
    return shot;
}

bool IsDark(uint32_t rgb)
{
    return (rgb >> 16 & 0xFF) < 128 && (rgb >> 8 & 0xFF) < 128 && (rgb & 0xFF) < 128;
}

class SettingsOnX : public TXSessionTest {
protected:
    static void SetUpTestSuite() { StartSuite(ScreenWidth, ScreenHeight, 1); }

    // A server of `width` x `height` screen pixels on which the program draws
    // each of its pixels as `scale` x `scale` screen pixels.
    static void StartSuite(int width, int height, int scale)
    {
        Scale = scale;
        if (!HaveTools())
            return;
        const char* bin = std::getenv("BOARDSETUP_BIN");
        Program = std::string(bin ? bin : ".") + "/settings";
        if (access(Program.c_str(), X_OK) != 0) {
            Missing = Program + " is not built";
            return;
        }
        StartServer(width, height, scale);
    }

    void SetUp() override
    {
        if (!Missing.empty())
            GTEST_SKIP() << Missing;
        Xdotool("mousemove " + std::to_string(Scale * 1020) + " " + std::to_string(Scale * 5));
        FPid = StartProgram(Program);
        ASSERT_GT(FPid, 0);
        MainWindow = WaitForWindow("Setup");
        ASSERT_FALSE(MainWindow.empty()) << "the main window did not appear";
        Settle();
    }
    void TearDown() override { StopProgram(FPid); }

    // The id of the visible window with exactly this title, waiting for it to appear.
    static std::string WaitForWindow(const std::string& title, int ms = 5000)
    {
        for (int waited = 0; waited <= ms; waited += 100) {
            std::string id = FindWindow(title);
            if (!id.empty())
                return id;
            Settle(100);
        }
        return {};
    }
    static std::string FindWindow(const std::string& title)
    {
        std::istringstream out(Shell("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null"));
        std::string id;
        out >> id;
        return id;
    }
    static Geometry GeometryOf(const std::string& id)
    {
        std::map<std::string, int> values;
        std::istringstream out(Shell("xdotool getwindowgeometry --shell " + id + " 2>/dev/null"));
        std::string line;
        while (std::getline(out, line)) {
            size_t eq = line.find('=');
            if (eq != std::string::npos)
                values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
        }
        return Geometry{values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
    }
    // The program has ended; its exit status, or -1 while it still runs.
    int ExitStatus(int ms = 2000)
    {
        for (int waited = 0; waited <= ms; waited += 50) {
            int status = 0;
            if (waitpid(FPid, &status, WNOHANG) == FPid) {
                FPid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            Settle(50);
        }
        return -1;
    }
    static void Do(const std::string& xdotoolArgs)
    {
        Xdotool(xdotoolArgs);
        Settle();
    }
    static void MoveTo(int x, int y) { Do("mousemove " + std::to_string(x) + " " + std::to_string(y)); }

    // Where the photograph's top-left corner is on the screen. It centres
    // itself on the window's outer size, which for a maximised window reaches
    // a border's width past each edge of the area the window shows. The
    // program computes in its own pixels, each `Scale` screen pixels wide.
    POINT PhotographOrigin() const
    {
        Geometry main = GeometryOf(MainWindow);
        TFrameMetrics frame = FrameMetricsOf(bsSizeable);
        int x = main.X / Scale, y = main.Y / Scale, width = main.Width / Scale, height = main.Height / Scale;
        return POINT{Scale * (x + (width + 2 * frame.Border - 600) / 2),
                     Scale * (y + frame.Caption + MenuBarHeight + (height + 2 * frame.Border - 639) / 2)};
    }

    // Where a popup's client area starts: the window is its outer rectangle.
    static POINT PopupClientOrigin(const Geometry& popup)
    {
        TFrameMetrics frame = FrameMetricsOf(bsSizeToolWin);
        return POINT{popup.X + Scale * frame.Border, popup.Y + Scale * (frame.Border + frame.Caption)};
    }

    // The screen point of a point (x, y) of the program's pixels measured from `origin`.
    static POINT At(POINT origin, int x, int y) { return POINT{origin.x + Scale * x, origin.y + Scale * y}; }
    static void MoveTo(POINT p) { MoveTo(p.x, p.y); }
    static POINT AddressJumperBody(POINT popupClient, int bit) { return At(popupClient, 96 + 4, 16 * (bit - 1) + 9); }

    // The colour of each base-address jumper's body, bits 3 to 9, from a
    // popup whose client area starts at `origin`.
    static std::vector<uint32_t> AddressJumperColours(const ScreenShot& shot, POINT origin)
    {
        std::vector<uint32_t> out;
        for (int bit = 3; bit <= 9; ++bit) {
            POINT body = AddressJumperBody(origin, bit);
            out.push_back(shot.At(body.x, body.y));
        }
        return out;
    }

    // The base-address popup stands where its panel was designed on the main
    // window (702, 24), shifted by as far as centring has moved the
    // photograph from where it was designed (222, 42) and first painted; it is
    // as wide as the panel (203) with its tool window frame.
    void ExpectBaseAddressPopupAtItsDesignedPlace(const Geometry& popup) const
    {
        Geometry main = GeometryOf(MainWindow);
        int border = FrameMetricsOf(bsSizeable).Border;
        int centredLeft = (main.Width / Scale + 2 * border - 600) / 2;
        int centredTop = (main.Height / Scale + 2 * border - 639) / 2;
        EXPECT_EQ(popup.X, Scale * (702 + centredLeft - 222));
        EXPECT_EQ(popup.Y, Scale * (24 + centredTop - 42));
        EXPECT_EQ(popup.Width, Scale * (203 + 2 * FrameMetricsOf(bsSizeToolWin).Border));
    }

    // The middle of the base-address circle (176, 57, 47 x 149 on the photograph).
    POINT BaseCircleMiddle() const { return At(PhotographOrigin(), 176 + 23, 57 + 74); }

    static inline std::string Program;
    static inline int Scale = 1;
    std::string MainWindow;
    pid_t FPid = -1;
};

TEST_F(SettingsOnX, TheWindowIsMaximisedWithThePhotographCentredAndTheHelpWindowOpensByItself)
{
    // Maximised, the window shows everything but its sizing border, which lies
    // past the edges of the screen.
    Geometry main = GeometryOf(MainWindow);
    EXPECT_EQ(main.X, 0);
    EXPECT_EQ(main.Y, 0);
    EXPECT_EQ(main.Width, ScreenWidth);
    EXPECT_EQ(main.Height, ScreenHeight);

    std::string help = WaitForWindow("Instructions for Settings utility", 2000);
    EXPECT_FALSE(help.empty()) << "the help window did not open";
    Settle();
    ScreenShot shot = TakeScreenShot();
    SaveScreen("settings_start");
    ASSERT_EQ(shot.Width, ScreenWidth);

    // The photograph's dark edge starts exactly where centring puts it, with
    // the window's white on either side.
    POINT p = PhotographOrigin();
    int middleRow = p.y + 600, middleColumn = p.x + 60;   // clear of the help window
    EXPECT_EQ(shot.At(p.x - 1, middleRow), White);
    EXPECT_TRUE(IsDark(shot.At(p.x, middleRow)));
    EXPECT_TRUE(IsDark(shot.At(p.x + 599, middleRow)));
    EXPECT_EQ(shot.At(p.x + 600, middleRow), White);
    EXPECT_EQ(shot.At(middleColumn, p.y - 1), White);
    EXPECT_TRUE(IsDark(shot.At(middleColumn, p.y)));
    EXPECT_TRUE(IsDark(shot.At(middleColumn, p.y + 638)));
    EXPECT_EQ(shot.At(middleColumn, p.y + 639), White);
}

TEST_F(SettingsOnX, EnterPressesStartAndTheBaseAddressPopupOpens)
{
    std::string help = WaitForWindow("Instructions for Settings utility", 2000);
    ASSERT_FALSE(help.empty());
    Do("windowfocus " + help);
    Do("key Return");

    EXPECT_FALSE(WaitForWindow("Base Address", 2000).empty()) << "the base-address popup did not open";
    EXPECT_TRUE(FindWindow("Instructions for Settings utility").empty());
    SaveScreen("settings_start_pressed");
}

TEST_F(SettingsOnX, AnAddressTypedIntoTheHoveredPopupShowsOnItsJumpers)
{
    MoveTo(BaseCircleMiddle());
    std::string popup = WaitForWindow("Base Address", 2000);
    ASSERT_FALSE(popup.empty()) << "hovering the circle opened no popup";
    ExpectBaseAddressPopupAtItsDesignedPlace(GeometryOf(popup));
    POINT origin = PopupClientOrigin(GeometryOf(popup));

    // Starting at 300: bits 3 to 7 closed, 8 and 9 open.
    std::vector<uint32_t> start = AddressJumperColours(TakeScreenShot(), origin);
    EXPECT_EQ(start, (std::vector<uint32_t>{ClosedJumper, ClosedJumper, ClosedJumper, ClosedJumper, ClosedJumper,
                                            OpenJumper, OpenJumper}));

    // Into the edit box (24, 60, 41 x 21 in the popup), everything selected, and a new address.
    MoveTo(origin.x + 44, origin.y + 70);
    Do("click 1");
    Do("windowfocus " + popup);
    Do("key ctrl+a");
    Do("type 0");
    std::vector<uint32_t> zero = AddressJumperColours(TakeScreenShot(), origin);
    EXPECT_EQ(zero, std::vector<uint32_t>(7, ClosedJumper));

    Do("key ctrl+a");
    Do("type 8");
    ScreenShot shot = TakeScreenShot();
    SaveScreen("settings_address_8");
    std::vector<uint32_t> eight = AddressJumperColours(shot, origin);
    EXPECT_EQ(eight, (std::vector<uint32_t>{OpenJumper, ClosedJumper, ClosedJumper, ClosedJumper, ClosedJumper,
                                            ClosedJumper, ClosedJumper}));
}

TEST_F(SettingsOnX, HelpTechnicalSupportFromTheKeyboardShowsTheSupportWindow)
{
    ASSERT_FALSE(WaitForWindow("Instructions for Settings utility", 2000).empty());
    // Back to the main window, on an empty spot of it.
    MoveTo(40, ScreenHeight - 40);
    Do("click 1");
    Do("windowfocus " + MainWindow);
    Do("key alt+h");
    Do("key t");

    EXPECT_FALSE(WaitForWindow("Technical Support", 2000).empty()) << "the support window did not open";
    SaveScreen("settings_support");
}

TEST_F(SettingsOnX, FileExitEndsTheProgram)
{
    ASSERT_FALSE(WaitForWindow("Instructions for Settings utility", 2000).empty());
    MoveTo(40, ScreenHeight - 40);
    Do("click 1");
    Do("windowfocus " + MainWindow);
    Do("key alt+f");
    Do("key e");

    EXPECT_EQ(ExitStatus(), 0);
}

}  // namespace

namespace {

// The same program on a screen of twice the density: it sees a screen of
// 1024 x 768 and each of its pixels is a block of 2 x 2 on the screen.
class SettingsOnDoubleDensityX : public SettingsOnX {
protected:
    static void SetUpTestSuite() { StartSuite(2 * ScreenWidth, 2 * ScreenHeight, 2); }
};

TEST_F(SettingsOnDoubleDensityX, TheWindowCoversTheScreenAndThePhotographIsDoubledInBlocks)
{
    Geometry main = GeometryOf(MainWindow);
    EXPECT_EQ(main.X, 0);
    EXPECT_EQ(main.Y, 0);
    EXPECT_EQ(main.Width, 2 * ScreenWidth);
    EXPECT_EQ(main.Height, 2 * ScreenHeight);

    ASSERT_FALSE(WaitForWindow("Instructions for Settings utility", 2000).empty()) << "the help window did not open";
    Settle();
    ScreenShot shot = TakeScreenShot();
    SaveScreen("settings_double_density");
    ASSERT_EQ(shot.Width, 2 * ScreenWidth);

    // 1200 x 1278 screen pixels, at twice the place that centring gives it.
    POINT p = PhotographOrigin();
    int middleRow = p.y + 1200, middleColumn = p.x + 120;   // clear of the help window
    EXPECT_EQ(shot.At(p.x - 1, middleRow), White);
    EXPECT_TRUE(IsDark(shot.At(p.x, middleRow)));
    EXPECT_TRUE(IsDark(shot.At(p.x + 1199, middleRow)));
    EXPECT_EQ(shot.At(p.x + 1200, middleRow), White);
    EXPECT_EQ(shot.At(middleColumn, p.y - 1), White);
    EXPECT_TRUE(IsDark(shot.At(middleColumn, p.y)));
    EXPECT_TRUE(IsDark(shot.At(middleColumn, p.y + 1277)));
    EXPECT_EQ(shot.At(middleColumn, p.y + 1278), White);

    // Every window stands at even screen coordinates, so every block of 2 x 2
    // from an even corner is one pixel of the program: photograph, text and all.
    int mixed = 0;
    for (int y = 0; y < shot.Height; y += 2)
        for (int x = 0; x < shot.Width; x += 2) {
            uint32_t c = shot.At(x, y);
            if (shot.At(x + 1, y) != c || shot.At(x, y + 1) != c || shot.At(x + 1, y + 1) != c)
                ++mixed;
        }
    EXPECT_EQ(mixed, 0) << "blocks of 2 x 2 that are not of one colour";
}

TEST_F(SettingsOnDoubleDensityX, AHoverOpensThePopupAtTheDoubledPlaceAndAClickedJumperToggles)
{
    MoveTo(BaseCircleMiddle());
    std::string popup = WaitForWindow("Base Address", 2000);
    ASSERT_FALSE(popup.empty()) << "hovering the circle opened no popup";
    ExpectBaseAddressPopupAtItsDesignedPlace(GeometryOf(popup));
    POINT origin = PopupClientOrigin(GeometryOf(popup));

    // At 300 bits 3 to 7 are closed, 8 and 9 open; a click closes bit 8, and only it.
    constexpr uint32_t C = ClosedJumper, O = OpenJumper;
    EXPECT_EQ(AddressJumperColours(TakeScreenShot(), origin), (std::vector<uint32_t>{C, C, C, C, C, O, O}));
    MoveTo(AddressJumperBody(origin, 8));
    Do("click 1");
    ASSERT_FALSE(FindWindow("Base Address").empty()) << "the popup closed when the pointer moved into it";
    EXPECT_EQ(AddressJumperColours(TakeScreenShot(), origin), (std::vector<uint32_t>{C, C, C, C, C, C, O}));
    SaveScreen("settings_double_density_jumper");
}

}  // namespace
