// SPDX-License-Identifier: MIT
// Both programs as processes on each desk: a signal ends them in any state,
// and they leave nothing running behind them.
#include "tests/e2e/e2e_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
using namespace e2e;
namespace fs = std::filesystem;

struct TProgram {
    const char* Name;
    const char* Title;   // of its main window
};

const TProgram Programs[]{{"settings", "Setup"}, {"relvane", "Isolated Relvane"}};

// The processes whose environment holds this entry: a program and whatever it started.
std::vector<pid_t> ProcessesWith(const std::string& entry)
{
    std::vector<pid_t> found;
    std::error_code error;
    for (const auto& process : fs::directory_iterator("/proc", error)) {
        const std::string name = process.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream file(process.path() / "environ");
        std::string environment((std::istreambuf_iterator<char>(file)), {});
        if (environment.find(std::string(1, '\0') + entry + '\0') != std::string::npos ||
            environment.starts_with(entry + '\0'))
            found.push_back(std::stoi(name));
    }
    return found;
}

class ProgramsOnDesk : public TXSessionTest {
protected:
    void SetUp() override
    {
        if (!Missing.empty())
            GTEST_SKIP() << Missing;
        const char* bin = std::getenv("BOARDSETUP_BIN");
        if (!bin)
            GTEST_SKIP() << "BOARDSETUP_BIN does not name the build's bin folder";
        FBin = bin;
        std::string folder = (fs::temp_directory_path() / "programs-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        FFolder = folder;
        // relvane's simulated cards, and no cards file of the machine's.
        setenv("BREVANT_SIM", (FFolder + "/cards").c_str(), 1);
        setenv("BREVANT_CARDS", (FFolder + "/no-cards-file").c_str(), 1);
    }

    void TearDown() override
    {
        StopProgram(FPid);
        unsetenv("BREVANT_SIM");
        unsetenv("BREVANT_CARDS");
        std::error_code ignored;
        if (!FFolder.empty())
            fs::remove_all(FFolder, ignored);
    }

    // Starts the program and waits for its main window.
    void Start(const TProgram& program)
    {
        FPid = StartProgram(FBin + "/" + program.Name);
        ASSERT_GT(FPid, 0);
        ASSERT_FALSE(WaitForWindow(program.Title).empty()) << "its window did not appear";
    }

    std::string FBin, FFolder;
    pid_t FPid = -1;
};

TEST_F(ProgramsOnDesk, SigtermAndSigintEndEachProgram)
{
    for (const TProgram& program : Programs)
        for (int signal : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(program.Name) + " " + sigabbrev_np(signal));
            Start(program);
            kill(FPid, signal);
            // Within a second when the machine is idle; the limit allows for a busy one.
            EXPECT_NE(WaitForExit(FPid, 5), -1) << "the program did not end";
            StopProgram(FPid);
        }
}

// Nothing a program starts (a session bus, say) outlives it: every process
// that inherited the program's environment has ended with it.
TEST_F(ProgramsOnDesk, NoProcessOutlivesItsProgram)
{
    for (const TProgram& program : Programs) {
        SCOPED_TRACE(program.Name);
        const std::string mark = std::string("E2E_PROGRAM_RUN=") + program.Name + "-" + std::to_string(getpid());
        putenv(const_cast<char*>(mark.c_str()));
        Start(program);
        unsetenv("E2E_PROGRAM_RUN");
        StopProgram(FPid);
        std::vector<pid_t> left = ProcessesWith(mark);
        EXPECT_TRUE(left.empty()) << left.size() << " processes left, the first " << left.front() << ": "
                                  << Shell("cat /proc/" + std::to_string(left.empty() ? 0 : left.front()) +
                                           "/cmdline | tr '\\\\0' ' '");
        for (pid_t process : left)
            kill(process, SIGTERM);   // started by the program this test started
    }
}

}   // namespace
