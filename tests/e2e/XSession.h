// What the end-to-end tests share: a fixture with an X server of its own, shell
// commands, programs started and stopped, and reading the screen back.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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

inline void Xdotool(const std::string& args)
{
    Shell("xdotool " + args + " 2>/dev/null");
}

// Keeps a picture of the whole screen among the test's files, for a person to look at.
inline void SaveScreen(const std::string& name)
{
    Shell("import -window root " + std::string(testing::TempDir()) + name + ".png 2>/dev/null");
}

// Runs a program with no arguments; its process id, or -1 when fork failed.
inline pid_t StartProgram(const std::string& program)
{
    pid_t pid = fork();
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Ends a program started by StartProgram, if it still runs, and waits for it.
inline void StopProgram(pid_t& pid)
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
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
        if (Server)
            Server->Stop();
        delete Server;
        Server = nullptr;
    }

    // False, with Missing set, unless Xvfb, xdotool and import are on the PATH.
    static bool HaveTools()
    {
        Missing.clear();
        for (const char* tool : {"Xvfb", "xdotool", "import"})
            if (!OnPath(tool)) {
                Missing = std::string(tool) + " is not installed";
                return false;
            }
        return true;
    }

    // Starts the server and points DISPLAY at it; false, with Missing set, when
    // it did not start. Programs started afterwards draw every pixel as a
    // block of `scale` x `scale` screen pixels (GDK_SCALE).
    static bool StartServer(int width = 1024, int height = 768, int scale = 1)
    {
        Server = new XServer;
        if (!Server->Start(width, height)) {
            Missing = "Xvfb did not start";
            return false;
        }
        setenv("DISPLAY", Server->Name().c_str(), 1);
        setenv("GDK_SCALE", std::to_string(scale).c_str(), 1);
        return true;
    }

    static inline XServer* Server = nullptr;
    static inline std::string Missing;
};

}  // namespace e2e
