// SPDX-License-Identifier: MIT
// The README's walkthrough of the programs, run as a newcomer would: every
// command between its markers, in order, from the README itself. Programs
// started in the background must show a window; Go is pressed in relvane as
// the walkthrough says; each input pattern brevant-sim sets must then show in
// relvane's input boxes, so the card numbers of the commands have to match the
// card relvane shows, and what a command prints must be shown in its comment.
#include "tests/e2e/e2e_fixture.h"

#include "toolkit/forms/FormFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
using namespace e2e;
namespace fs = std::filesystem;

struct TStep {
    std::string Command;
    std::string Comment;
    bool Background = false;
};

// The commands between the walkthrough markers, without their comments, with
// `build/bin/` standing for the build's bin folder.
std::vector<TStep> WalkthroughSteps(const std::string& readmePath, const std::string& bin)
{
    std::ifstream readme(readmePath);
    std::vector<TStep> steps;
    std::string line;
    bool inside = false;
    while (std::getline(readme, line)) {
        if (line.find("<!-- walkthrough -->") != std::string::npos) {
            inside = true;
            continue;
        }
        if (line.find("<!-- end walkthrough -->") != std::string::npos)
            break;
        if (!inside)
            continue;
        const size_t hash = line.find('#');
        std::string command = Trim(line.substr(0, hash));
        if (command.empty())
            continue;
        TStep step;
        if (hash != std::string::npos)
            step.Comment = line.substr(hash + 1);
        if (command.back() == '&') {
            step.Background = true;
            command = Trim(command.substr(0, command.size() - 1));
        }
        const std::string written = "build/bin/", actual = bin + "/";
        for (size_t at = command.find(written); at != std::string::npos; at = command.find(written, at + actual.size()))
            command.replace(at, written.size(), actual);
        step.Command = command;
        steps.push_back(step);
    }
    return steps;
}

pid_t StartInBackground(const std::string& command)
{
    pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

class ReadmeWalkthrough : public TXSessionTest {
protected:
    void SetUp() override
    {
        if (!Missing.empty())
            GTEST_SKIP() << Missing;
        const char* bin = std::getenv("BOARDSETUP_BIN");
        ASSERT_NE(bin, nullptr);
        FBin = bin;
        std::string folder = (fs::temp_directory_path() / "walkthrough-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        FState = folder;
        setenv("BREVANT_SIM", (FState + "/cards").c_str(), 1);
    }

    void TearDown() override
    {
        for (pid_t& pid : FPrograms)
            StopProgram(pid);
        unsetenv("BREVANT_SIM");
        std::error_code ignored;
        if (!FState.empty())
            fs::remove_all(FState, ignored);
    }

    // Waits for the program's window; for relvane, also for its paint, and presses Go.
    void Show(const TStep& step, pid_t pid)
    {
        const std::string window = Trim(Shell("timeout 60 xdotool search --sync --onlyvisible --pid " +
                                              std::to_string(pid) + " 2>/dev/null | head -1"));
        ASSERT_FALSE(window.empty()) << "'" << step.Command << "' showed no window";
        if (step.Command.find("/relvane") == std::string::npos)
            return;
        std::string geometry = Shell("xdotool getwindowgeometry --shell " + window);
        auto value = [&](const std::string& key) {
            size_t at = geometry.find(key + "=");
            return at == std::string::npos ? -1 : std::stoi(geometry.substr(at + key.size() + 1));
        };
        TFrameMetrics frame = FrameMetricsOf(bsSizeable);
        FRelvaneOrigin = {value("X") + frame.Border, value("Y") + frame.Border + frame.Caption};
        ASSERT_TRUE(WaitFor(
            [&] { return ScreenPixel(FRelvaneOrigin.first + 340, FRelvaneOrigin.second + 250) == 0xC0C0C0u; }, 30))
            << "relvane's window was not painted";
        Xdotool("mousemove " + std::to_string(FRelvaneOrigin.first + 296) + " " +
                std::to_string(FRelvaneOrigin.second + 26) + " click 1");
        FRelvaneRunning = true;
    }

    // Grey check-mark pixels inside the square of relvane's input box n.
    int InputMarkPixels(int n) const
    {
        const int groupTop = n < 8 ? 45 : 85;
        const int squareLeft = 2 + 40 * (n % 8), squareTop = groupTop + 26 - 7;
        return CountPixels(FRelvaneOrigin.first + squareLeft + 2, FRelvaneOrigin.second + squareTop + 2, 9, 9,
                           0x808080);
    }

    // After "brevant-sim inputs N HEX": relvane's sixteen boxes show HEX.
    void ExpectInputsShown(const std::string& command)
    {
        std::istringstream words(command.substr(command.find(" inputs ") + 8));
        std::string card, hex;
        words >> card >> hex;
        ASSERT_TRUE(FRelvaneRunning) << "the walkthrough sets inputs before relvane runs";
        const unsigned pattern = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
        for (int n = 0; n < 16; ++n) {
            const bool set = pattern >> n & 1;
            EXPECT_TRUE(WaitFor([&] { return (InputMarkPixels(n) > 0) == set; }, 5))
                << "after '" << command << "', relvane's input " << n << (set ? " is not" : " is") << " checked";
        }
    }

    std::string FBin;
    std::string FState;
    std::vector<pid_t> FPrograms;
    std::pair<int, int> FRelvaneOrigin{};
    bool FRelvaneRunning = false;
};

TEST_F(ReadmeWalkthrough, EveryCommandDoesWhatTheReadmeSays)
{
    const std::vector<TStep> steps = WalkthroughSteps(std::string(BOARDSETUP_SOURCE_DIR) + "/README.md", FBin);
    ASSERT_GE(steps.size(), 4u) << "no walkthrough between the markers in README.md";
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Command);
        if (step.Background) {
            FPrograms.push_back(StartInBackground(step.Command));
            Show(step, FPrograms.back());
        } else if (step.Command.find(" watch ") != std::string::npos) {
            // It follows the card until interrupted: it must print the card's state at once.
            const std::string out = Shell("timeout 2 " + step.Command + " 2>&1; echo status=$?");
            EXPECT_NE(out.find("status=124"), std::string::npos) << out;
            EXPECT_GT(out.find("status="), 0u) << "nothing printed";
        } else {
            const std::string out = Shell(step.Command + " 2>&1; echo status=$?");
            ASSERT_NE(out.find("status=0\n"), std::string::npos) << out;
            // What a command prints, the README says it prints.
            const std::string printed = Trim(out.substr(0, out.rfind("status=")));
            EXPECT_NE(step.Comment.find(printed), std::string::npos)
                << "it prints '" << printed << "', which its comment does not show";
            if (step.Command.find(" inputs ") != std::string::npos)
                ExpectInputsShown(step.Command);
        }
        if (HasFatalFailure())
            return;
    }
    SaveScreen("readme_walkthrough");
}

}   // namespace
