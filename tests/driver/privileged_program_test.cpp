// SPDX-License-Identifier: MIT
// A program that runs with more rights than the user who starts it (here a
// setuid copy of the tools, started by nobody) takes no path from that user's
// environment: it uses no simulated cards, and creates no file or folder.
#include "tests/driver/driver_fixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace DriverTest;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

constexpr uid_t NobodyId = 65534;

class PrivilegedProgramTest : public TStateFileTest {};

TEST_F(PrivilegedProgramTest, UsesNoSimulatedCardsAndCreatesNothing)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "making a setuid copy needs root";
    if (fs::exists("/etc/brevant/cards"))
        GTEST_SKIP() << "this machine declares cards of its own";
    ASSERT_EQ(chmod(FFolder.c_str(), 0755), 0);
    const std::string victim = FFolder + "/victim";
    const std::string home = FFolder + "/home";
    fs::create_directory(victim);
    fs::create_directory(home);
    ASSERT_EQ(chown(home.c_str(), NobodyId, NobodyId), 0);
    for (const char* tool : {"brevant-sim", "brevant-card"}) {
        fs::copy_file(BinFolder() + "/" + tool, FFolder + "/" + tool);
        ASSERT_EQ(chmod((FFolder + "/" + tool).c_str(), 04755), 0);
    }

    TRunOptions options;
    options.User = NobodyId;
    options.Environment = {{"BREVANT_SIM", victim + "/cards"},
                           {"HOME", home},
                           {"XDG_STATE_HOME", home + "/state"},
                           {"BREVANT_CARDS", std::nullopt}};
    const std::vector<std::vector<std::string>> commands = {
        {FFolder + "/brevant-sim", "list"},
        {FFolder + "/brevant-sim", "reset", "A:1"},
        {FFolder + "/brevant-card", "list"},
        {FFolder + "/brevant-card", "write", "0", "0", "FF"},
    };
    for (const std::vector<std::string>& command : commands) {
        const TProcessResult result = RunProgram(command, options);
        EXPECT_EQ(result.ExitCode, 1) << command[0] << " " << command[1];
        EXPECT_THAT(result.Err, HasSubstr("a program run with raised privileges (setuid, setgid or file "
                                          "capabilities) uses no simulated cards"))
            << command[0] << " " << command[1];
    }
    EXPECT_TRUE(fs::is_empty(victim));
    EXPECT_TRUE(fs::is_empty(home));
}

}   // namespace
