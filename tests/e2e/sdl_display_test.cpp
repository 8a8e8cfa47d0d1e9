// SPDX-License-Identifier: MIT
// The SDL2 display on a real X server: pictures reach the screen, and the
// pointer and keyboard of xdotool come back as typed input.
#include "platform/Display.h"
#include "platform/MessageLoop.h"
#include "platform/WinApi.h"
#include "tests/e2e/e2e_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {
using namespace e2e;

// One entry per message or input a window received, kept in arrival order until Trail turns it
// into steps; Input is filled only for WM_INPUT entries, which come from the input proc, while
// messages from the window proc leave it default.
struct Seen {
    HWND Window;
    UINT Message;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    platform::Input Input{};   // WM_INPUT
};

// A pointer or key input as a trail step: ":move(50,50)", ":key65", ":charx".
std::string StepOf(const platform::Input& input)
{
    using Mouse = platform::MouseInput::Action;
    // Only Char and Down key inputs become steps; a key release gives an empty string, which Trail
    // drops, so "key a" yields just ":key65" and ":chara".
    if (const auto* key = std::get_if<platform::KeyInput>(&input)) {
        if (key->What == platform::KeyInput::Action::Char)
            return ":char" + std::string(1, key->Char);
        return key->What == platform::KeyInput::Action::Down ? ":key" + std::to_string(key->Key) : "";
    }
    // Anything that is not a key input is read as a mouse input.
    const auto& mouse = std::get<platform::MouseInput>(input);
    std::string at = "(" + std::to_string(mouse.At.x) + "," + std::to_string(mouse.At.y) + ")";
    switch (mouse.What) {
    case Mouse::Move: return ":move" + at;
    case Mouse::Leave: return ":leave";
    // Only button 1 counts: other buttons give an empty step. A press flagged Double becomes
    // ":dblclk", so a quick pair of clicks reads down, up, dblclk, up.
    case Mouse::Press: return mouse.Button != 1 ? "" : mouse.Double ? ":dblclk" + at : ":down" + at;
    case Mouse::Release: return mouse.Button == 1 ? ":up" + at : "";
    // Wheel input never appears in a trail.
    case Mouse::Wheel: return "";
    }
    // Reached only if What holds a value outside the listed cases.
    return "";
}

class SdlDisplayTest : public TXSessionTest {
protected:
    // Skipped before anything is created when the suite found no server or tools.
    void SetUp() override
    {
        if (!Missing.empty())
            GTEST_SKIP() << Missing;
        // The loop is reset before a fresh SDL display is set, so nothing queued by an earlier
        // test reaches this one.
        platform::ResetMessageLoop();
        platform::SetDisplay(platform::CreateSdlDisplay());
        // The pointer is parked outside every window the tests create (at double density it is
        // 500,375 in the program's pixels), so a test's first move into a window is an entry.
        Xdotool("mousemove 1000 750");
    }

    void TearDown() override
    {
        // The loop is reset before the display goes; the display is cleared only when one is set.
        platform::ResetMessageLoop();
        if (platform::HasDisplay())
            platform::SetDisplay(nullptr);
    }

    // Both the window proc and the input proc append to Log, and the name labels the window in
    // Trail. The presented picture is one solid colour of the rect's size with a stride of its
    // width, e.g. RECT{100,100,300,250} gives 200 x 150 pixels.
    HWND Window(const std::string& name, RECT rect, uint32_t colour, NativeWindowStyle style = {})
    {
        HWND hwnd = CreateTopLevelWindow(
            [this](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
                // Every message is only recorded and answered with 0.
                Log.push_back(Seen{h, msg, w, l});
                return 0;
            },
            style, rect);
        SetWindowInputProc(hwnd, [this](HWND h, const platform::Input& input) {
            Log.push_back(Seen{h, WM_INPUT, 0, 0, input});
        });
        // Windows not named here show as "?" in a trail.
        Names[hwnd] = name;
        ShowNativeWindow(hwnd, true);
        int width = rect.right - rect.left, height = rect.bottom - rect.top;
        std::vector<uint32_t> picture(static_cast<size_t>(width) * height, colour);
        PresentNativeWindow(hwnd, picture.data(), width, height, width);
        return hwnd;
    }

    // Runs the message loop for at least 200 ms and until `done` holds (at most 3 s).
    void Pump(const std::function<bool()>& done = [] { return true; })
    {
        using Clock = std::chrono::steady_clock;
        auto start = Clock::now();
        for (;;) {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            auto elapsed = Clock::now() - start;
            // The 200 ms minimum collects events that arrive a little after an xdotool command,
            // even if done holds at the first check; the 3 s cap keeps a failing expectation from
            // hanging, and the caller then compares whatever arrived.
            if ((elapsed >= std::chrono::milliseconds(200) && done()) || elapsed >= std::chrono::seconds(3))
                return;
            // Waits at most 20 ms for the next event, so the loop neither spins nor misses its
            // deadline by much.
            platform::CurrentDisplay().WaitEvent(20);
        }
    }

    // Pointer, button, key and activation input and messages since the last call, e.g. "A:move(50,50)".
    std::vector<std::string> Trail()
    {
        std::vector<std::string> trail;
        for (const Seen& s : Log) {
            std::string line = Names.count(s.Window) ? Names[s.Window] : "?";
            // The low and high words of LParam only mean something for WM_MOVE (position) and
            // WM_SIZE (width and height).
            std::string at = "(" + std::to_string(GET_X_LPARAM(s.LParam)) + "," +
                             std::to_string(GET_Y_LPARAM(s.LParam)) + ")";
            switch (s.Message) {
            case WM_INPUT:
                // Inputs without a step and every message outside this switch are skipped, so a
                // trail holds only what the tests compare.
                if (StepOf(s.Input).empty())
                    continue;
                line += StepOf(s.Input);
                break;
            case WM_ACTIVATE: line += s.WParam == WA_INACTIVE ? ":inactive" : ":active"; break;
            case WM_MOVE: line += ":moved" + at; break;
            case WM_SIZE: line += ":size" + at; break;
            default: continue;
            }
            trail.push_back(line);
        }
        // Clearing makes each call return only what arrived since the previous one; tests call
        // Trail() after Pump() to discard what setting up produced.
        Log.clear();
        return trail;
    }

    // Pumps until the trail equals `expected`, then returns the trail.
    std::vector<std::string> TrailAfter(const std::string& xdotoolArgs, const std::vector<std::string>& expected)
    {
        Xdotool(xdotoolArgs);
        std::vector<std::string> trail;
        Pump([&] {
            std::vector<std::string> more = Trail();
            trail.insert(trail.end(), more.begin(), more.end());
            // Only the count is checked: a wrong trail of the right length still ends the wait,
            // and the caller's comparison reports it.
            return trail.size() >= expected.size();
        });
        std::vector<std::string> rest = Trail();
        trail.insert(trail.end(), rest.begin(), rest.end());
        return trail;
    }

    std::optional<uint32_t> SettledPixel(int x, int y, uint32_t expected)
    {
        std::optional<uint32_t> pixel;
        // Re-reads the screen each round until the pixel equals expected or 3 s pass, returning
        // the last read, possibly empty, for the caller's EXPECT to show.
        Pump([&] { return (pixel = ScreenPixel(x, y)) == expected; });
        return pixel;
    }

    static POINT Cursor()
    {
        // In the platform's coordinates, which at double density are half the screen's pixels
        // (screen 301,281 reads 150,140).
        POINT p;
        GetCursorPos(&p);
        return p;
    }

    std::vector<Seen> Log;
    std::map<HWND, std::string> Names;
    using Steps = std::vector<std::string>;
};

constexpr uint32_t Red = 0xFF0000, Blue = 0x0000FF, Green = 0x00FF00;

TEST_F(SdlDisplayTest, PresentedPicturesReachTheScreenInOurStacking)
{
    Window("A", RECT{100, 100, 300, 250}, Red);
    NativeWindowStyle onTop;
    onTop.TopMost = true;
    HWND top = Window("T", RECT{250, 200, 450, 350}, Blue, onTop);
    HWND b = Window("B", RECT{200, 150, 400, 300}, Green);
    // (150,150) lies only in A.
    EXPECT_EQ(SettledPixel(150, 150, Red), Red);
    // B was shown last and raised, yet the stay-on-top window stays above it.
    EXPECT_EQ(SettledPixel(300, 250, Blue), Blue);
    // (220,170) lies in A and B; B, shown later, covers A.
    EXPECT_EQ(SettledPixel(220, 170, Green), Green);

    NativeWindowStyle popup;
    popup.Popup = true;
    Window("P", RECT{280, 230, 320, 270}, Red, popup);
    // Raising B must not lift it above the stay-on-top T or the popup P.
    RaiseNativeWindow(b);
    // (300,250) is inside P, which stays above T.
    EXPECT_EQ(SettledPixel(300, 250, Red), Red);
    // (330,280) is outside P but inside T and B.
    EXPECT_EQ(SettledPixel(330, 280, Blue), Blue);
    (void)top;
}

TEST_F(SdlDisplayTest, PointerMovesLeavesAndClicks)
{
    Window("A", RECT{100, 100, 300, 250}, Red);
    Window("B", RECT{400, 100, 600, 250}, Blue);
    Pump();
    Trail();

    // Positions are local to the window: screen 150,150 minus A's corner 100,100 gives 50,50.
    EXPECT_EQ(TrailAfter("mousemove 150 150", {"A:move(50,50)"}), Steps{"A:move(50,50)"});
    EXPECT_EQ(Cursor().x, 150);
    EXPECT_EQ(Cursor().y, 150);
    // Crossing from A to B gives A's leave before B's move at (450-400, 160-100).
    EXPECT_EQ(TrailAfter("mousemove 450 160", {"A:leave", "B:move(50,60)"}), (Steps{"A:leave", "B:move(50,60)"}));
    EXPECT_EQ(TrailAfter("mousemove 700 500", {"B:leave"}), Steps{"B:leave"});
    // Out of every window the position comes from the X server.
    EXPECT_EQ(Cursor().x, 700);
    EXPECT_EQ(Cursor().y, 500);

    // B, shown last, was active, so the click first moves activation to A, then presses and
    // releases.
    Steps click{"A:move(50,50)", "B:inactive", "A:active", "A:down(50,50)", "A:up(50,50)"};
    EXPECT_EQ(TrailAfter("mousemove 150 150 click 1", click), click);
}

TEST_F(SdlDisplayTest, PressedWindowKeepsThePointerUntilRelease)
{
    Window("A", RECT{100, 100, 300, 250}, Red);
    Window("B", RECT{400, 100, 600, 250}, Blue);
    Xdotool("mousemove 150 150");
    Pump();
    Trail();

    // While the button is held, A keeps the pointer: no leave, and the move into B reads in A's
    // coordinates (450-100, 160-100).
    Steps drag{"B:inactive", "A:active", "A:down(50,50)", "A:move(350,60)"};
    EXPECT_EQ(TrailAfter("mousedown 1 mousemove 450 160", drag), drag);
    Steps release{"A:up(350,60)", "A:leave", "B:move(50,60)"};
    // Only the release hands the pointer over: A's up, A's leave, then B's move.
    EXPECT_EQ(TrailAfter("mouseup 1", release), release);

    std::this_thread::sleep_for(std::chrono::milliseconds(600));   // no double click with the press before
    Steps outside{"B:leave", "A:move(50,50)", "A:down(50,50)", "A:move(600,400)", "A:up(600,400)", "A:leave"};
    // Released outside every window, the up still goes to A at (700-100, 500-100), and A's leave
    // follows.
    EXPECT_EQ(TrailAfter("mousemove 150 150 mousedown 1 mousemove 700 500 mouseup 1", outside), outside);
    EXPECT_EQ(Cursor().x, 700);
    EXPECT_EQ(Cursor().y, 500);
}

TEST_F(SdlDisplayTest, DoubleClick)
{
    Window("A", RECT{100, 100, 300, 250}, Red);
    Xdotool("mousemove 150 150");
    Pump();
    Trail();
    Steps twice{"A:down(50,50)", "A:up(50,50)", "A:dblclk(50,50)", "A:up(50,50)"};
    // The second press 50 ms after the first comes as a double click.
    EXPECT_EQ(TrailAfter("click --repeat 2 --delay 50 1", twice), twice);
}

TEST_F(SdlDisplayTest, KeysGoToTheActiveFormEvenWhileAPopupIsShown)
{
    HWND form = Window("F", RECT{100, 100, 400, 300}, Red);
    Pump();
    Trail();
    NativeWindowStyle popup;
    popup.Popup = true;
    HWND list = Window("P", RECT{150, 150, 250, 400}, Blue, popup);
    Pump();
    Steps typed{"F:key65", "F:chara"};
    // The shown popup takes no keys; the active form gets the virtual key 65 and the lowercase
    // character.
    EXPECT_EQ(TrailAfter("key a", typed), typed);
    ShowNativeWindow(list, false);
    Pump();
    Steps again{"F:key66", "F:charb"};
    EXPECT_EQ(TrailAfter("key b", again), again);

    Steps shifted{"F:key16", "F:key65", "F:charA"};
    // Shift comes as key 16, and a while held gives the capital.
    EXPECT_EQ(TrailAfter("keydown shift key a", shifted), shifted);
    // Negative while the key is down.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    Xdotool("keyup shift");
    Pump();
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    (void)form;
}

TEST_F(SdlDisplayTest, OnlyMovesFromOutsideComeBackAsMessages)
{
    HWND a = Window("A", RECT{100, 100, 300, 250}, Red);
    SetNativeWindowTitle(a, "platform-e2e-move");
    Pump();
    Trail();
    SetNativeWindowBounds(a, RECT{120, 110, 330, 270});
    SetNativeWindowBounds(a, RECT{140, 120, 360, 290});
    Pump();
    // Moves and sizes the program makes itself send no WM_MOVE or WM_SIZE.
    EXPECT_EQ(Trail(), Steps{});
    // (330,260) is outside the first rectangle (100..300, 100..250) and inside the last (140..360,
    // 120..290).
    EXPECT_EQ(SettledPixel(330, 260, Red), Red);   // outside the old place, inside the picture at the new one

    // A command substitution, so the window is looked up by its title each time the command runs.
    std::string id = "$(xdotool search --name platform-e2e-move | head -1)";
    Steps moved{"A:moved(300,200)"};
    EXPECT_EQ(TrailAfter("windowmove " + id + " 300 200", moved), moved);
    Steps sized{"A:size(250,180)"};
    // The size comes back as the new width and height.
    EXPECT_EQ(TrailAfter("windowsize " + id + " 250 180", sized), sized);
}

TEST_F(SdlDisplayTest, WindowMadeAgainForANewTypeKeepsPictureAndInput)
{
    HWND a = Window("A", RECT{100, 100, 300, 250}, Red);
    Pump();
    Trail();
    NativeWindowStyle tool;
    tool.ToolWindow = true;
    // The window is made again for the new type; the picture and the input proc must survive.
    SetNativeWindowStyle(a, tool);
    EXPECT_EQ(SettledPixel(150, 150, Red), Red);
    Steps moved{"A:move(60,60)"};
    // 160,160 minus the unchanged corner 100,100.
    EXPECT_EQ(TrailAfter("mousemove 160 160", moved), moved);
}

TEST_F(SdlDisplayTest, TimersWakeTheWaitingLoop)
{
    std::vector<UINT_PTR> fired;
    HWND clock = CreateMessageWindow([&](HWND, UINT msg, WPARAM id, LPARAM) -> LRESULT {
        if (msg == WM_TIMER)
            fired.push_back(id);
        return 0;
    });
    // Timer id 9 every 100 ms; WaitMessage must return for it though no X event arrives.
    SetTimer(clock, 9, 100);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (fired.empty() && std::chrono::steady_clock::now() < deadline) {
        WaitMessage();
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    // The loop stops at the first round that saw the timer, so exactly one firing is expected.
    EXPECT_EQ(fired, std::vector<UINT_PTR>{9});
}

TEST_F(SdlDisplayTest, ClipboardKeepsCodePageText)
{
    // The clipboard needs an owner window.
    Window("A", RECT{100, 100, 200, 200}, Red);   // the clipboard belongs to a window
    SetClipboardText("caf\xE9 \x80");
    // Code-page text is held by the display as the UTF-8 bytes expected here, and GetClipboardText
    // turns it back into the bytes that were set.
    EXPECT_EQ(platform::CurrentDisplay().ClipboardText(), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(GetClipboardText(), "caf\xE9 \x80");
}

// The same display on a screen of twice the density (GDK_SCALE=2): above it
// everything is in pixels of half the screen's resolution.
class SdlDisplayAtDoubleDensity : public SdlDisplayTest {
protected:
    static void SetUpTestSuite()
    {
        if (HaveTools())
            StartServer(2048, 1536, 2);
    }
};

TEST_F(SdlDisplayAtDoubleDensity, PicturesAreDoubledAndThePointerHalved)
{
    // A 2048 x 1536 server at factor 2 is reported as 1024 x 768.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    HWND a = Window("A", RECT{100, 100, 300, 250}, Red);
    // One blue pixel at (50, 40), presented after the red picture.
    std::vector<uint32_t> picture(200 * 150, Red);
    // Row 40, column 50, with a stride of 200.
    picture[40 * 200 + 50] = Blue;
    PresentNativeWindow(a, picture.data(), 200, 150, 200);

    EXPECT_EQ(SettledPixel(200, 200, Red), Red);
    // Window corner 100,100 doubles to 200,200, and 200 x 150 to 400 x 300, so the last pixel is
    // 599,499.
    EXPECT_EQ(SettledPixel(599, 499, Red), Red);
    EXPECT_NE(ScreenPixel(199, 200), Red);
    EXPECT_NE(ScreenPixel(600, 499), Red);
    // (50,40) lands at 200+2*50, 200+2*40 = 300,280 and fills a 2 x 2 block.
    for (POINT p : {POINT{300, 280}, POINT{301, 280}, POINT{300, 281}, POINT{301, 281}})
        EXPECT_EQ(ScreenPixel(p.x, p.y), Blue) << p.x << "," << p.y;
    EXPECT_EQ(ScreenPixel(302, 280), Red);
    EXPECT_EQ(ScreenPixel(300, 282), Red);

    Pump();
    Trail();
    // Screen 301,281 halves to 150,140, which is A-local 50,40.
    EXPECT_EQ(TrailAfter("mousemove 301 281", {"A:move(50,40)"}), Steps{"A:move(50,40)"});
    EXPECT_EQ(Cursor().x, 150);
    EXPECT_EQ(Cursor().y, 140);
    // 1401,1001 halves to 700,500, dropping the odd pixel.
    EXPECT_EQ(TrailAfter("mousemove 1401 1001", {"A:leave"}), Steps{"A:leave"});
    EXPECT_EQ(Cursor().x, 700);
    EXPECT_EQ(Cursor().y, 500);
}

TEST_F(SdlDisplayAtDoubleDensity, MovesAndSizesFromOutsideAreHalvedWithoutLosingARow)
{
    HWND a = Window("A", RECT{100, 100, 300, 250}, Red);
    SetNativeWindowTitle(a, "platform-e2e-double");
    Pump();
    Trail();
    SetNativeWindowBounds(a, RECT{140, 120, 360, 290});
    Pump();
    EXPECT_EQ(Trail(), Steps{});
    // Bounds 140..360, 120..290 become screen 280..720, 240..580; 661,521 halves to 330,260.
    EXPECT_EQ(SettledPixel(661, 521, Red), Red);   // outside the old place, inside the picture at the new one

    std::string id = "$(xdotool search --name platform-e2e-double | head -1)";
    Steps moved{"A:moved(300,200)"};
    // 601 halves down to 300.
    EXPECT_EQ(TrailAfter("windowmove " + id + " 601 400", moved), moved);
    Steps sized{"A:size(151,100)"};
    // A width of 301 becomes 151, rounded up so no screen column is lost; 200 becomes 100.
    EXPECT_EQ(TrailAfter("windowsize " + id + " 301 200", sized), sized);
}

// Without GDK_SCALE the desktop's font resolution (Xft.dpi among the X
// resources) sets the factor.
class SdlDisplayOnAHighResolutionDesktop : public SdlDisplayTest {
protected:
    static void SetUpTestSuite()
    {
        // GDK_SCALE is unset only once the server started, so the factor must come from Xft.dpi.
        if (HaveTools() && StartServer(2048, 1536))
            unsetenv("GDK_SCALE");
    }
};

TEST_F(SdlDisplayOnAHighResolutionDesktop, TheFontResolutionSetsTheFactor)
{
    struct Case {
        const char* Dpi;
        int ScreenWidth;
    };
    // 96 gives factor 1 (2048), 192 factor 2 (1024), 288 factor 3 (2048/3 truncated to 682).
    for (Case c : {Case{"96", 2048}, Case{"192", 1024}, Case{"288", 682}}) {
        // Each case sets the resource with no display set and reads the width from a new one.
        platform::SetDisplay(nullptr);
        Shell("xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER 'Xft.dpi:\t" + std::string(c.Dpi) + "\n'");
        platform::SetDisplay(platform::CreateSdlDisplay());
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.ScreenWidth) << "Xft.dpi " << c.Dpi;
    }
}

}   // namespace
