// SPDX-License-Identifier: MIT
// The desks the end-to-end tests run on: a bare X server, or one with a window
// manager as its distribution sets it up, each manager with a home and a
// runtime folder of its own so that no settings of the machine's leak in.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace e2e {

// From e2e_fixture.h, which includes this file.
inline std::string Shell(const std::string& command);
inline bool WaitFor(const std::function<bool()>& done, double seconds);

enum class TDesk { Bare, Openbox, Xfwm4, Mutter, Fluxbox };

struct TDeskInfo {
    TDesk Desk;
    const char* Name;      // as E2E_DESK and the tests' names spell it
    const char* Program;   // the window manager's program, or nullptr
    // Its command line; FOLDER stands for the desk's own folder. Managers
    // that keep their settings behind a session bus get one of their own.
    std::vector<std::string> Command;
};

inline const std::vector<TDeskInfo>& Desks()
{
    static const std::vector<TDeskInfo> desks{
        {TDesk::Bare, "bare", nullptr, {}},
        {TDesk::Openbox, "openbox", "openbox", {"openbox", "--config-file", "FOLDER/rc.xml"}},
        {TDesk::Xfwm4, "xfwm4", "xfwm4", {"dbus-run-session", "--", "xfwm4", "--replace"}},
        {TDesk::Mutter, "mutter", "mutter", {"dbus-run-session", "--", "mutter", "--x11", "--replace"}},
        {TDesk::Fluxbox, "fluxbox", "fluxbox", {"fluxbox"}},
    };
    return desks;
}

inline const TDeskInfo& CurrentDeskInfo()
{
    const char* name = std::getenv("E2E_DESK");
    for (const TDeskInfo& desk : Desks())
        if (name && desk.Name == std::string(name))
            return desk;
    return Desks().front();
}

// The desk the tests run on (E2E_DESK); bare when it names none.
inline TDesk CurrentDesk() { return CurrentDeskInfo().Desk; }

// The strip openbox keeps free along the top of the screen, as a panel would.
constexpr int PanelHeight = 30;

// The window that a running window manager names on the root window and that
// names itself again, as a hexadecimal id; "" without one.
inline std::string ManagerCheckWindow()
{
    auto named = [](const std::string& where) {
        std::string out = Shell("xprop " + where + " _NET_SUPPORTING_WM_CHECK 2>/dev/null");
        size_t hash = out.find("# ");
        return hash == std::string::npos ? std::string()
                                         : out.substr(hash + 2, out.find_first_of(" \n", hash + 2) - hash - 2);
    };
    std::string window = named("-root");
    if (window.empty() || named("-id " + window) != window)
        return "";
    return window;
}

// The window manager of the current desk on the current display, in a
// process group of its own that Stop and Kill end whole.
class WindowManager {
public:
    explicit WindowManager(const TDeskInfo& desk) : FDesk(desk) {}
    ~WindowManager()
    {
        Stop();
        RemoveFolder();
    }

    // Starts it and waits until it manages windows; false, with the reason in
    // Problem, when it does not.
    bool Start(const std::function<bool()>& ready)
    {
        if (FFolder.empty() && !MakeFolder())
            return false;
        std::vector<std::string> command = FDesk.Command;
        for (std::string& word : command)
            if (word.starts_with("FOLDER"))
                word = FFolder + word.substr(6);
        FPid = fork();
        if (FPid == 0) {
            setpgid(0, 0);
            int log = open((FFolder + "/log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(log, 1);
            dup2(log, 2);
            setenv("HOME", (FFolder + "/home").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", (FFolder + "/run").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (FFolder + "/home/.config").c_str(), 1);
            setenv("XDG_CACHE_HOME", (FFolder + "/home/.cache").c_str(), 1);
            setenv("NO_AT_BRIDGE", "1", 1);   // no accessibility bus to start and leave behind
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
            std::vector<char*> argv;
            for (std::string& word : command)
                argv.push_back(word.data());
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        if (FPid < 0) {
            Problem = "cannot start " + std::string(FDesk.Name);
            return false;
        }
        setpgid(FPid, FPid);   // as the child does, whichever of both comes first
        if (!WaitFor([&] { return !ManagerCheckWindow().empty() && ready(); }, 60)) {
            Problem = std::string(FDesk.Name) + " did not start: " + Log();
            return false;
        }
        return true;
    }

    // Ends it as a session's end would, and everything it started.
    void Stop() { End(SIGTERM); }

    // Ends it without warning: the properties it left on the root window stay.
    void Kill() { End(SIGKILL); }

    bool Running() const { return FPid > 0; }

    void RemoveFolder()
    {
        std::error_code ignored;
        if (!FFolder.empty())
            std::filesystem::remove_all(FFolder, ignored);
        FFolder.clear();
    }

    // What it said on its output, for a failure's message.
    std::string Log() const
    {
        std::ifstream log(FFolder + "/log");
        return std::string(std::istreambuf_iterator<char>(log), {});
    }

    std::string Problem;

private:
    bool MakeFolder()
    {
        std::string folder = (std::filesystem::temp_directory_path() / "e2e-desk-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            Problem = "no temporary folder";
            return false;
        }
        FFolder = folder;
        std::filesystem::create_directories(FFolder + "/home");
        std::filesystem::create_directories(FFolder + "/run");
        chmod((FFolder + "/run").c_str(), 0700);
        if (FDesk.Desk == TDesk::Openbox)
            return WriteOpenboxSettings();
        return true;
    }

    // The distribution's rc.xml with only its margins changed: a panel's strip along the top.
    bool WriteOpenboxSettings()
    {
        std::ifstream stock("/etc/xdg/openbox/rc.xml");
        std::string text((std::istreambuf_iterator<char>(stock)), {});
        size_t margins = text.find("<margins>");
        size_t top = text.find("<top>0</top>", margins);
        if (margins == std::string::npos || top == std::string::npos) {
            Problem = "/etc/xdg/openbox/rc.xml has no margins to change";
            return false;
        }
        text.replace(top, std::string("<top>0</top>").size(), "<top>" + std::to_string(PanelHeight) + "</top>");
        std::ofstream(FFolder + "/rc.xml") << text;
        return true;
    }

    void End(int signal)
    {
        if (FPid <= 0)
            return;
        kill(-FPid, signal);
        // fluxbox may hang in its own handler of SIGTERM.
        if (!WaitFor([&] { return waitpid(FPid, nullptr, WNOHANG) == FPid; }, 3)) {
            kill(-FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
        // What it started (a session bus and the services on it) goes with it.
        if (!WaitFor([&] { return kill(-FPid, 0) != 0 && errno == ESRCH; }, 3))
            kill(-FPid, SIGKILL);
        FPid = -1;
    }

    TDeskInfo FDesk;
    pid_t FPid = -1;
    std::string FFolder;
};

}   // namespace e2e
