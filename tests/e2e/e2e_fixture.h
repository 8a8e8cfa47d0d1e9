// SPDX-License-Identifier: MIT
// What the end-to-end tests share: a fixture with an X server of its own, shell
// commands, programs started and stopped, and reading the screen back.
#pragma once

#include "testing/Screenshots.h"
#include "tests/e2e/desk_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fcntl.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace e2e {

inline bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

inline std::string Shell(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    pclose(pipe);
    return output;
}

// The text without the blanks at either end.
inline std::string Trim(std::string text)
{
    while (!text.empty() && isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && isspace(static_cast<unsigned char>(text[start])))
        ++start;
    return text.substr(start);
}

// Waits up to `seconds` for `done`, looking again every 50 ms. The limits
// are generous: a loaded machine may be slow, and a passing test does not wait.
inline bool WaitFor(const std::function<bool()>& done, double seconds = 10)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

struct Geometry {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const Geometry&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Geometry& g)
{
    return out << g.Width << "x" << g.Height << "+" << g.X << "+" << g.Y;
}

// A window's place on the screen and its size, as xdotool reads them.
inline Geometry GeometryOf(const std::string& window)
{
    std::map<std::string, int> values;
    std::istringstream out(Shell("xdotool getwindowgeometry --shell " + window + " 2>/dev/null"));
    std::string line;
    while (std::getline(out, line)) {
        size_t eq = line.find('=');
        if (eq != std::string::npos)
            values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
    }
    return Geometry{values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

// The numbers of a property of the root window, e.g. _NET_WORKAREA.
inline std::vector<int> RootProperty(const std::string& name)
{
    std::string out = Shell("xprop -root " + name + " 2>/dev/null");
    std::vector<int> numbers;
    size_t eq = out.find(" = ");
    if (eq == std::string::npos)
        return numbers;
    std::istringstream list(out.substr(eq + 3));
    std::string item;
    while (std::getline(list, item, ','))
        numbers.push_back(std::atoi(item.c_str()));
    return numbers;
}

// The whole screen.
inline Geometry ScreenSize()
{
    std::istringstream size(Shell("xdotool getdisplaygeometry 2>/dev/null"));
    Geometry screen;
    size >> screen.Width >> screen.Height;
    return screen;
}

// What a maximised window may cover: the work area the window manager
// announces, or the whole screen without one.
inline Geometry WorkArea()
{
    std::vector<int> area = RootProperty("_NET_WORKAREA");
    if (area.size() >= 4)
        return Geometry{area[0], area[1], area[2], area[3]};
    return ScreenSize();
}

// An X server of our own on a display number it picks itself (-displayfd), so
// that parallel runs never collide. Its screen is `width` x `height` at 24 bits;
// what a test sets on the root window stays there while no client is connected.
class XServer {
public:
    bool Start(int width = 1024, int height = 768)
    {
        std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        FPid = fork();
        if (FPid == 0) {
            // A test killed at its time limit takes its server along, and the
            // window manager and programs on it then end by themselves.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (FPid < 0) {
            close(fds[0]);
            return false;
        }
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) {
            Stop();
            return false;
        }
        FDisplay = ":" + number;
        return true;
    }

    void Stop()
    {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
        FPid = -1;
    }

    const std::string& Name() const { return FDisplay; }

private:
    pid_t FPid = -1;
    std::string FDisplay;
};

// The colour on the X screen at a point, as 0xRRGGBB.
inline std::optional<uint32_t> ScreenPixel(int x, int y)
{
    std::string out = Shell("import -window root -crop 1x1+" + std::to_string(x) + "+" + std::to_string(y) +
                            " -depth 8 txt:- 2>/dev/null");
    // The last line reads like "0,0: (255,0,0)  #FF0000  red".
    size_t hash = out.rfind('#');
    if (hash == std::string::npos || hash + 7 > out.size() || !isxdigit(static_cast<unsigned char>(out[hash + 1])))
        return std::nullopt;
    return static_cast<uint32_t>(std::stoul(out.substr(hash + 1, 6), nullptr, 16));
}

// How many pixels of a screen area have the colour 0xRRGGBB.
inline int CountPixels(int x, int y, int width, int height, uint32_t colour)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "#%06X ", colour);
    std::string out = Shell("import -window root -crop " + std::to_string(width) + "x" + std::to_string(height) + "+" +
                            std::to_string(x) + "+" + std::to_string(y) + " -depth 8 txt:- 2>/dev/null");
    int count = 0;
    for (size_t at = out.find(hex); at != std::string::npos; at = out.find(hex, at + 1))
        ++count;
    return count;
}

inline void Xdotool(const std::string& args) { Shell("xdotool " + args + " 2>/dev/null"); }

// The id of the visible window with exactly this title, or "".
inline std::string FindWindow(const std::string& title)
{
    std::istringstream out(Shell("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null"));
    std::string id;
    out >> id;
    return id;
}

// The same, waiting for it to appear.
inline std::string WaitForWindow(const std::string& title)
{
    std::string id;
    WaitFor([&] { return !(id = FindWindow(title)).empty(); });
    return id;
}

// The window that has the input focus, as xdotool writes it.
inline std::string FocusedWindow() { return Trim(Shell("xdotool getwindowfocus 2>/dev/null")); }

// The window a window manager calls active (_NET_ACTIVE_WINDOW), in decimal; "" without one.
inline std::string ActiveWindow()
{
    std::string out = Shell("xprop -root _NET_ACTIVE_WINDOW 2>/dev/null");
    size_t hash = out.find("# 0x");
    unsigned long window = hash == std::string::npos ? 0 : std::stoul(out.substr(hash + 2), nullptr, 16);
    return window == 0 ? "" : std::to_string(window);
}

// Keeps a picture of the whole screen among the test's files, for a person to look at.
inline void SaveScreen(const std::string& name)
{
    Shell("import -window root '" + ScreenshotPath(name) + "' 2>/dev/null");
}

// Runs a program with no arguments, its standard error into a file when one
// is named; its process id, or -1 when fork failed.
inline pid_t StartProgram(const std::string& program, const std::string& errors = "")
{
    pid_t pid = fork();
    if (pid == 0) {
        if (!errors.empty()) {
            int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (file >= 0)
                dup2(file, 2);
        }
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Ends a program started by StartProgram, if it still runs, and waits for it;
// one that does not end on SIGTERM is killed, so that it cannot hang the test.
inline void StopProgram(pid_t& pid)
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        if (!WaitFor([&] { return waitpid(pid, nullptr, WNOHANG) == pid; }, 10)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    pid = -1;
}

// The program has ended: its exit status (128 + the signal for one that
// killed it), or -1 while it still runs after `seconds`.
inline int WaitForExit(pid_t& pid, double seconds = 30)
{
    int status = 0;
    if (!WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, seconds))
        return -1;
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A fixture whose suite runs on one X server of its own. When the tools are not
// installed or the server does not start, Missing says why and the tests skip.
class TXSessionTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (HaveTools())
            StartServer();
    }

    static void TearDownTestSuite()
    {
        delete Manager;
        Manager = nullptr;
        if (Server)
            Server->Stop();
        delete Server;
        Server = nullptr;
    }

    // False, with Missing set, unless Xvfb, xdotool, xprop and import are on
    // the PATH, and the desk's window manager.
    static bool HaveTools()
    {
        Missing.clear();
        std::vector<const char*> tools{"Xvfb", "xdotool", "xprop", "import"};
        if (const char* manager = CurrentDeskInfo().Program)
            tools.push_back(manager);
        if (CurrentDeskInfo().Command.size() > 0 && CurrentDeskInfo().Command.front() == "dbus-run-session")
            tools.push_back("dbus-run-session");
        for (const char* tool : tools)
            if (!OnPath(tool)) {
                Missing = std::string(tool) + " is not installed";
                return false;
            }
        return true;
    }

    // Starts the server and points DISPLAY at it, then the desk's window
    // manager; false, with Missing set, when either did not start. Programs
    // started afterwards draw every pixel as a block of `scale` x `scale`
    // screen pixels (GDK_SCALE).
    static bool StartServer(int width = 1024, int height = 768, int scale = 1)
    {
        Server = new XServer;
        if (!Server->Start(width, height)) {
            Missing = "Xvfb did not start";
            return false;
        }
        setenv("DISPLAY", Server->Name().c_str(), 1);
        if (CurrentDesk() != TDesk::Bare && !StartManager()) {
            Missing = Manager->Problem;
            return false;
        }
        setenv("GDK_SCALE", std::to_string(scale).c_str(), 1);
        return true;
    }

    // The desk's window manager, once more when a test ended the one before.
    static bool StartManager()
    {
        if (!Manager)
            Manager = new WindowManager(CurrentDeskInfo());
        return Manager->Start([] { return ManagerReady(); });
    }

    // Each manager is ready once it manages windows and has set the work area it keeps.
    static bool ManagerReady()
    {
        switch (CurrentDesk()) {
        case TDesk::Openbox: return WorkArea().Y == PanelHeight;
        // Its tool bar along the bottom of the screen.
        case TDesk::Fluxbox: return !RootProperty("_NET_WORKAREA").empty() && WorkArea().Height < ScreenSize().Height;
        default: return !RootProperty("_NET_WORKAREA").empty();
        }
    }

    static inline XServer* Server = nullptr;
    static inline WindowManager* Manager = nullptr;
    static inline std::string Missing;
};

}   // namespace e2e
