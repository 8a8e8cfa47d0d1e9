// SPDX-License-Identifier: MIT
// The set-up assistant as a user runs it: the real program on an X server of
// the test's own, driven with xdotool and read back from the screen.
#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/x_client.h"

#include "toolkit/forms/FormFrame.h"
#include "toolkit/forms/Forms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/wait.h>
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

bool IsDark(uint32_t rgb) { return (rgb >> 16 & 0xFF) < 128 && (rgb >> 8 & 0xFF) < 128 && (rgb & 0xFF) < 128; }

// Where the photograph and the base-address panel stand in the main window's description.
constexpr POINT PhotographDesignPlace{222, 42};
constexpr POINT BasePanelDesignPlace{702, 24};
constexpr uint32_t ButtonFace = 0xC0C0C0;

void PointerTo(int x, int y) { Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y)); }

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

    // The program at its start: the main window up and the help window open over it.
    void SetUp() override
    {
        if (!Missing.empty())
            GTEST_SKIP() << Missing;
        Xdotool("mousemove " + std::to_string(Scale * 1020) + " " + std::to_string(Scale * 767));
        FPid = StartProgram(Program);
        ASSERT_GT(FPid, 0);
        MainWindow = WaitForWindow("Setup");
        ASSERT_FALSE(MainWindow.empty()) << "the main window did not appear";
        HelpWindow = WaitForWindow("Instructions for Settings utility");
        ASSERT_FALSE(HelpWindow.empty()) << "the help window did not open";
        // The start is over once the help window has the focus: a window
        // manager gives it to a new window a moment after the window shows.
        ASSERT_TRUE(WaitFor([&] {
            return FocusedWindow() == HelpWindow && (!Manager || ActiveWindow() == HelpWindow);
        })) << "the help window is not active";
    }
    void TearDown() override { StopProgram(FPid); }

    // Where the photograph stands in the main window's client area, in the
    // program's pixels: centred on the window's outer size, which for a
    // maximised window reaches a border's width past each edge of the area
    // the window shows.
    POINT PhotographInClient() const
    {
        Geometry main = GeometryOf(MainWindow);
        int border = FrameMetricsOf(bsSizeable).Border;
        return POINT{(main.Width / Scale + 2 * border - 600) / 2, (main.Height / Scale + 2 * border - 639) / 2};
    }
    // The same on the screen, where each of the program's pixels is `Scale` wide.
    POINT PhotographOrigin() const
    {
        Geometry main = GeometryOf(MainWindow);
        POINT p = PhotographInClient();
        return At(POINT{main.X, main.Y}, p.x, FrameMetricsOf(bsSizeable).Caption + MenuBarHeight + p.y);
    }

    // Where a popup's client area starts: the window is its outer rectangle.
    static POINT PopupClientOrigin(const Geometry& popup)
    {
        TFrameMetrics frame = FrameMetricsOf(bsSizeToolWin);
        return At(POINT{popup.X, popup.Y}, frame.Border, frame.Border + frame.Caption);
    }

    // The screen point of a point (x, y) of the program's pixels measured from `origin`.
    static POINT At(POINT origin, int x, int y) { return POINT{origin.x + Scale * x, origin.y + Scale * y}; }
    static void MoveTo(int x, int y) { PointerTo(x, y); }
    static void MoveTo(POINT p) { PointerTo(p.x, p.y); }

    // The middle of the base-address circle (176, 57, 47 x 149 on the photograph).
    POINT BaseCircleMiddle() const { return At(PhotographOrigin(), 176 + 23, 57 + 74); }
    // The middle of the IRQ circle (85, 60, 42 x 188), clear of the help window and the base-address popup.
    POINT IrqCircleMiddle() const { return At(PhotographOrigin(), 85 + 21, 60 + 94); }

    static POINT AddressJumperBody(POINT popupClient, int bit) { return At(popupClient, 96 + 4, 16 * (bit - 1) + 9); }

    // The colour of each base-address jumper's body, bits 3 to 9, from a
    // popup whose client area starts at `origin`.
    static std::vector<uint32_t> AddressJumperColours(POINT origin)
    {
        ScreenShot shot = TakeScreenShot();
        std::vector<uint32_t> out;
        if (shot.Width == 0)
            return out;
        for (int bit = 3; bit <= 9; ++bit) {
            POINT body = AddressJumperBody(origin, bit);
            out.push_back(shot.At(body.x, body.y));
        }
        return out;
    }

    // The photograph's dark edge starts exactly where centring puts it, with
    // the window's white on either side; 600 x 639 of the program's pixels.
    void ExpectPhotographEdgesWhereCentringPutsThem(const ScreenShot& shot) const
    {
        POINT p = PhotographOrigin();
        int width = Scale * 600, height = Scale * 639;
        int middleRow = p.y + Scale * 600, middleColumn = p.x + Scale * 60;   // clear of the help window
        EXPECT_EQ(shot.At(p.x - 1, middleRow), White);
        EXPECT_TRUE(IsDark(shot.At(p.x, middleRow)));
        EXPECT_TRUE(IsDark(shot.At(p.x + width - 1, middleRow)));
        EXPECT_EQ(shot.At(p.x + width, middleRow), White);
        EXPECT_EQ(shot.At(middleColumn, p.y - 1), White);
        EXPECT_TRUE(IsDark(shot.At(middleColumn, p.y)));
        EXPECT_TRUE(IsDark(shot.At(middleColumn, p.y + height - 1)));
        EXPECT_EQ(shot.At(middleColumn, p.y + height), White);
    }

    // The screen once the window's white shows left of the photograph: a
    // compositing window manager shows a window's picture a moment after it is drawn.
    ScreenShot PaintedScreen() const
    {
        POINT p = PhotographOrigin();
        ScreenShot shot;
        WaitFor([&] {
            shot = TakeScreenShot();
            return shot.Width > 0 && shot.At(p.x - 1, p.y + Scale * 600) == White;
        });
        return shot;
    }

    // The base-address popup stands where its panel was designed on the main
    // window, moved as far as centring moved the photograph from its designed
    // place; its outer size is the panel's with the popup's frame, whatever the desk.
    Geometry BaseAddressPopupPlace() const
    {
        POINT photograph = PhotographInClient();
        return Geometry{Scale * (photograph.x - PhotographDesignPlace.x + BasePanelDesignPlace.x),
                        Scale * (photograph.y - PhotographDesignPlace.y + BasePanelDesignPlace.y), Scale * 211,
                        Scale * 286};
    }

    // The help window's Start button: the base-address popup opens pinned.
    std::string PressStart()
    {
        Xdotool("windowfocus " + HelpWindow + " key Return");
        return WaitForWindow("Base Address");
    }

    // A click on an empty spot of the main window, which makes it the active one.
    void ClickMainWindow()
    {
        Geometry work = WorkArea();
        Xdotool("mousemove " + std::to_string(work.X + 40) + " " + std::to_string(work.Y + work.Height - 40) +
                " click 1");
        ASSERT_TRUE(WaitFor([&] { return FocusedWindow() == MainWindow; })) << "the main window did not become active";
    }

    // A point of the main window's white just under the menu bar, where the
    // drop-down of the menu whose title starts `left` pixels in will show.
    static POINT UnderMenu(int left)
    {
        Geometry work = WorkArea();
        return POINT{work.X + left + 20, work.Y + FrameMetricsOf(bsSizeable).Caption + MenuBarHeight + 8};
    }
    // Opens a menu of the main window by its Alt key and waits until it shows;
    // Alt is let go only then, as a person's hand does.
    static bool OpenMenu(const std::string& letter, int left)
    {
        POINT under = UnderMenu(left);
        Xdotool("keydown alt key " + letter);
        bool shown = WaitFor([&] { return ScreenPixel(under.x, under.y) != White; });
        Xdotool("keyup alt");
        return shown;
    }
    static constexpr int FileMenuLeft = 0, HelpMenuLeft = 100;

    static inline std::string Program;
    static inline int Scale = 1;
    std::string MainWindow, HelpWindow;
    pid_t FPid = -1;
};

TEST_F(SettingsOnX, TheWindowIsMaximisedOverTheWorkAreaWithThePhotographCentred)
{
    // Maximised, the window shows everything but its sizing border, which lies
    // past the edges of the work area.
    Geometry main = GeometryOf(MainWindow);
    EXPECT_EQ(main, WorkArea());
    if (CurrentDesk() == TDesk::Openbox) {
        EXPECT_NE(Shell("xprop -id " + MainWindow + " _NET_WM_STATE").find("_NET_WM_STATE_MAXIMIZED_VERT"),
                  std::string::npos);
    }

    ScreenShot shot = PaintedScreen();
    SaveScreen("settings_start");
    ASSERT_EQ(shot.Width, ScreenWidth);
    ExpectPhotographEdgesWhereCentringPutsThem(shot);
}

TEST_F(SettingsOnX, EnterPressesStartAndTheBaseAddressPopupOpensWhereItsPanelWasDesigned)
{
    std::string popup = PressStart();
    ASSERT_FALSE(popup.empty()) << "the base-address popup did not open";
    EXPECT_TRUE(WaitFor([&] { return FindWindow("Instructions for Settings utility").empty(); }));
    EXPECT_EQ(GeometryOf(popup), BaseAddressPopupPlace());
    SaveScreen("settings_start_pressed");
}

TEST_F(SettingsOnX, AnAddressTypedIntoTheHoveredPopupShowsOnItsJumpers)
{
    MoveTo(BaseCircleMiddle());
    std::string popup = WaitForWindow("Base Address");
    ASSERT_FALSE(popup.empty()) << "hovering the circle opened no popup";
    EXPECT_EQ(GeometryOf(popup), BaseAddressPopupPlace());
    POINT origin = PopupClientOrigin(GeometryOf(popup));
    using Colours = std::vector<uint32_t>;

    // Starting at 300: bits 3 to 7 closed, 8 and 9 open.
    Colours start{ClosedJumper, ClosedJumper, ClosedJumper, ClosedJumper, ClosedJumper, OpenJumper, OpenJumper};
    EXPECT_TRUE(WaitFor([&] { return AddressJumperColours(origin) == start; }));

    // Into the edit box (24, 60, 41 x 21 in the popup), everything selected, and a new address.
    MoveTo(origin.x + 44, origin.y + 70);
    Xdotool("click 1");
    Xdotool("windowfocus " + popup + " key ctrl+a type 0");
    EXPECT_TRUE(WaitFor([&] { return AddressJumperColours(origin) == Colours(7, ClosedJumper); }));

    Xdotool("key ctrl+a type 8");
    Colours eight{OpenJumper, ClosedJumper, ClosedJumper, ClosedJumper, ClosedJumper, ClosedJumper, ClosedJumper};
    EXPECT_TRUE(WaitFor([&] { return AddressJumperColours(origin) == eight; }));
    SaveScreen("settings_address_8");
}

TEST_F(SettingsOnX, APinnedPopupStaysAboveTheMainWindowWhenAMenuClosesWithoutCommand)
{
    std::string popup = PressStart();
    ASSERT_FALSE(popup.empty());
    POINT inside = PopupClientOrigin(GeometryOf(popup));
    inside.x += 4;
    inside.y += 4;
    ClickMainWindow();

    // The Help menu drops down over the window's white, and goes again with Escape.
    ASSERT_TRUE(OpenMenu("h", HelpMenuLeft)) << "no menu";
    POINT under = UnderMenu(HelpMenuLeft);
    Xdotool("key Escape");
    ASSERT_TRUE(WaitFor([&] { return ScreenPixel(under.x, under.y) == White; })) << "the menu stayed";

    // Restacking may expose the popup for a moment before it paints again.
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(inside.x, inside.y) == ButtonFace; }))
        << "the popup went behind the main window";
    SaveScreen("settings_popup_after_menu");
}

TEST_F(SettingsOnX, APopupEnteredFromItsCircleClosesWhenThePointerLeavesThroughItsCaption)
{
    MoveTo(BaseCircleMiddle());
    std::string popup = WaitForWindow("Base Address");
    ASSERT_FALSE(popup.empty());
    Geometry g = GeometryOf(popup);
    POINT client = PopupClientOrigin(g);

    MoveTo(client.x + 100, client.y + 100);   // from the circle into the popup
    MoveTo(g.X + 60, g.Y + 5);                // up onto its caption
    EXPECT_FALSE(FindWindow("Base Address").empty()) << "the popup closed while the pointer was on it";
    MoveTo(g.X + 60, g.Y - 6);   // and out over the top edge
    EXPECT_TRUE(WaitFor([&] { return FindWindow("Base Address").empty(); })) << "the popup stayed open";
}

TEST_F(SettingsOnX, AnInactivePopupMovesByItsCaption)
{
    std::string popup = PressStart();
    ASSERT_FALSE(popup.empty());
    ClickMainWindow();
    Geometry start = GeometryOf(popup);
    POINT grip{start.X + 60, start.Y + 6};
    Geometry expected{start.X - 100, start.Y + 120, start.Width, start.Height};

    MoveTo(grip.x, grip.y);
    Xdotool("mousedown 1");
    // In steps, as a hand moves; a window manager takes the drag over a
    // moment after the press, so each step waits a little for the window.
    constexpr int Steps = 5;
    bool followed = false;
    for (int step = 1; step <= Steps; ++step) {
        Geometry along{start.X - 100 * step / Steps, start.Y + 120 * step / Steps, start.Width, start.Height};
        MoveTo(grip.x - start.X + along.X, grip.y - start.Y + along.Y);
        followed = WaitFor([&] { return GeometryOf(popup) == along; }, step < Steps ? 2 : 10);
    }
    EXPECT_TRUE(followed) << "the popup did not follow the held pointer";
    Xdotool("mouseup 1");
    EXPECT_TRUE(WaitFor([&] { return GeometryOf(popup) == expected; }))
        << "the popup is at " << GeometryOf(popup) << ", not " << expected;
}

TEST_F(SettingsOnX, HelpTechnicalSupportFromTheKeyboardShowsTheSupportWindow)
{
    ClickMainWindow();
    ASSERT_TRUE(OpenMenu("h", HelpMenuLeft));
    Xdotool("key t");
    EXPECT_FALSE(WaitForWindow("Technical Support").empty()) << "the support window did not open";
    SaveScreen("settings_support");
}

// A drop-down takes no focus, also where no window manager runs: had it
// taken it, the keys held meanwhile would be reported released and pressed
// again, and a held Alt let go would then close the menu.
TEST_F(SettingsOnX, AnOpenMenuLeavesTheFocusWithTheMainWindow)
{
    ClickMainWindow();
    ASSERT_TRUE(OpenMenu("f", FileMenuLeft));
    EXPECT_EQ(FocusedWindow(), MainWindow);
    Xdotool("key Escape");
}

TEST_F(SettingsOnX, FileExitEndsTheProgram)
{
    ClickMainWindow();
    ASSERT_TRUE(OpenMenu("f", FileMenuLeft));
    Xdotool("key e");
    EXPECT_EQ(WaitForExit(FPid), 0);
}

// Hovering a circle makes its popup the active window, so the click on the
// circle that pins the popup also activates the main window again; a window
// manager moves the focus before that press arrives.
TEST_F(SettingsOnX, OneClickOnTheCircleOfTheActivePopupPinsIt)
{
    MoveTo(BaseCircleMiddle());
    std::string popup = WaitForWindow("Base Address");
    ASSERT_FALSE(popup.empty()) << "hovering the circle opened no popup";
    // A window manager may finish activating the new popup after it has the focus.
    ASSERT_TRUE(WaitFor([&] { return FocusedWindow() == popup && (!Manager || ActiveWindow() == popup); }))
        << "the popup did not become active";
    Xdotool("click 1");
    // Off the circle and onto another: its popup shows that the program followed the pointer.
    MoveTo(IrqCircleMiddle());
    EXPECT_FALSE(WaitForWindow("IRQ Level").empty()) << "the other circle opened no popup";
    EXPECT_FALSE(FindWindow("Base Address").empty()) << "the click did not pin the popup";
    SaveScreen("settings_pinned_by_one_click");
}

// Activating the main window beside a stay-on-top popup must not hand the
// focus back to the popup: the keyboard reaches the main window's menus.
TEST_F(SettingsOnX, TheMainWindowKeepsTheFocusAfterAClickBesideAPinnedPopup)
{
    std::string popup = PressStart();
    ASSERT_FALSE(popup.empty());
    ClickMainWindow();
    ASSERT_TRUE(OpenMenu("f", FileMenuLeft))
        << "no menu; the focus is on " << FocusedWindow() << ", the popup is " << popup;
    POINT under = UnderMenu(FileMenuLeft);
    Xdotool("key Escape");
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(under.x, under.y) == White; })) << "the menu stayed";
    EXPECT_TRUE(WaitFor([&] { return FocusedWindow() == MainWindow; })) << "the focus is on " << FocusedWindow();
}

// Every window draws its own frame: a window manager adds none around the
// main window, the help window or a popup.
TEST_F(SettingsOnX, NoWindowManagerFrameSurroundsAWindow)
{
    MoveTo(BaseCircleMiddle());
    std::string popup = WaitForWindow("Base Address");
    ASSERT_FALSE(popup.empty()) << "hovering the circle opened no popup";
    for (const std::string& window : {MainWindow, HelpWindow, popup}) {
        std::string extents = Shell("xprop -id " + window + " _NET_FRAME_EXTENTS 2>/dev/null");
        bool none = extents.find(" = ") == std::string::npos || extents.find(" = 0, 0, 0, 0") != std::string::npos;
        EXPECT_TRUE(none) << window << " " << extents;
    }
}

// A task bar lists the windows that do not ask to be left out: the main
// window, and none of the help window and the popups.
TEST_F(SettingsOnX, OnlyTheMainWindowIsATaskForTheTaskBar)
{
    MoveTo(BaseCircleMiddle());
    std::string popup = WaitForWindow("Base Address");
    ASSERT_FALSE(popup.empty()) << "hovering the circle opened no popup";
    for (const std::string& window : {MainWindow, HelpWindow, popup}) {
        const bool secondary = window != MainWindow;
        std::string state;
        auto states = [&](const char* name) { return state.find(name) != std::string::npos; };
        EXPECT_TRUE(WaitFor([&] {
            state = Shell("xprop -id " + window + " _NET_WM_STATE 2>/dev/null");
            return states("_NET_WM_STATE_SKIP_TASKBAR") == secondary && states("_NET_WM_STATE_SKIP_PAGER") == secondary;
        })) << (secondary ? "a secondary window is a task: " : "the main window is no task: ")
            << window << " " << state;
    }
}

// A window manager that is killed leaves its check window named on the root
// window, and that window is gone; a press on a caption asks whether a window
// manager would move the window. On the bare server the test names a gone window.
TEST_F(SettingsOnX, TheProgramLivesOnWhenItsWindowManagerIsKilled)
{
    if (Manager) {
        Manager->Kill();
    } else {
        ASSERT_TRUE(SetRootWindowProperty("_NET_SUPPORTING_WM_CHECK", GoneWindowId()));
    }
    Geometry help = GeometryOf(HelpWindow);
    MoveTo(help.X + help.Width / 2, help.Y + 6);
    Xdotool("mousedown 1");
    Xdotool("mouseup 1");
    // It still answers: Enter on the help window opens the base-address popup.
    EXPECT_FALSE(PressStart().empty()) << "the program no longer answers";
    EXPECT_NE(waitpid(FPid, nullptr, WNOHANG), FPid) << "the program ended";
    if (Manager) {
        ASSERT_TRUE(StartManager()) << Manager->Problem;
    }
}

// The same program on a screen of twice the density: it sees a screen of
// 1024 x 768 and each of its pixels is a block of 2 x 2 on the screen.
class SettingsOnDoubleDensityX : public SettingsOnX {
protected:
    static void SetUpTestSuite() { StartSuite(2 * ScreenWidth, 2 * ScreenHeight, 2); }
};

TEST_F(SettingsOnDoubleDensityX, TheWindowCoversTheWorkAreaAndThePhotographIsDoubledInBlocks)
{
    EXPECT_EQ(GeometryOf(MainWindow), WorkArea());
    ScreenShot shot = PaintedScreen();
    SaveScreen("settings_double_density");
    ASSERT_EQ(shot.Width, 2 * ScreenWidth);

    // 1200 x 1278 screen pixels, at twice the place that centring gives it.
    ExpectPhotographEdgesWhereCentringPutsThem(shot);

    // Every window stands at even screen coordinates, so every block of 2 x 2
    // from an even corner is one pixel of the program: photograph, text and all.
    int mixed = 0;
    for (int y = 0; y + 1 < shot.Height; y += 2)
        for (int x = 0; x + 1 < shot.Width; x += 2) {
            uint32_t c = shot.At(x, y);
            if (shot.At(x + 1, y) != c || shot.At(x, y + 1) != c || shot.At(x + 1, y + 1) != c)
                ++mixed;
        }
    EXPECT_EQ(mixed, 0) << "blocks of 2 x 2 that are not of one colour";
}

TEST_F(SettingsOnDoubleDensityX, AHoverOpensThePopupAtTheDoubledPlaceAndAClickedJumperToggles)
{
    MoveTo(BaseCircleMiddle());
    std::string popup = WaitForWindow("Base Address");
    ASSERT_FALSE(popup.empty()) << "hovering the circle opened no popup";
    EXPECT_EQ(GeometryOf(popup), BaseAddressPopupPlace());
    POINT origin = PopupClientOrigin(GeometryOf(popup));

    // At 300 bits 3 to 7 are closed, 8 and 9 open; a click closes bit 8, and only it.
    using Colours = std::vector<uint32_t>;
    constexpr uint32_t C = ClosedJumper, O = OpenJumper;
    EXPECT_TRUE(WaitFor([&] { return AddressJumperColours(origin) == Colours{C, C, C, C, C, O, O}; }));
    MoveTo(AddressJumperBody(origin, 8));
    Xdotool("click 1");
    EXPECT_TRUE(WaitFor([&] { return AddressJumperColours(origin) == Colours{C, C, C, C, C, C, O}; }));
    EXPECT_FALSE(FindWindow("Base Address").empty()) << "the popup closed when the pointer moved into it";
    SaveScreen("settings_double_density_jumper");
}

// Each program on an X server of its own that goes away under it: the
// program says so in one line and ends, rather than hang or spin.
TEST(ProgramsOnX, EndWhenTheXServerGoesAway)
{
    const char* bin = std::getenv("BOARDSETUP_BIN");
    if (!bin || !OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "needs Xvfb, xdotool and BOARDSETUP_BIN";
    struct Case {
        const char* Program;
        const char* Title;
    };
    for (Case c : {Case{"settings", "Setup"}, Case{"relvane", "Isolated Relvane"}}) {
        SCOPED_TRACE(c.Program);
        XServer server;
        ASSERT_TRUE(server.Start());
        setenv("DISPLAY", server.Name().c_str(), 1);
        std::string errors = std::string(testing::TempDir()) + "lost-server-" + c.Program + ".txt";
        pid_t pid = StartProgram(std::string(bin) + "/" + c.Program, errors);
        ASSERT_GT(pid, 0);
        EXPECT_FALSE(WaitForWindow(c.Title).empty());
        server.Stop();
        int status = WaitForExit(pid);
        StopProgram(pid);
        EXPECT_EQ(status, 1);
        std::string said = Shell("cat " + errors);
        EXPECT_NE(said.find(std::string(c.Program) + ": lost the connection to the X server " + server.Name()),
                  std::string::npos)
            << said;
    }
}

}   // namespace
