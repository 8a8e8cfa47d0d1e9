// SPDX-License-Identifier: MIT
// A card's name reads the same wherever it is shown: brevant-sim and
// brevant-card print the UTF-8 of the state file, and the panel shows the
// same characters through its code page. This test uses the real driver
// library, which serves this process the cards of a state file of its own.
#include "relvane/MainUnit.h"

#include "platform/CodePage1252.h"
#include "testing/Robot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    pclose(pipe);
    return output;
}

TEST(RelvaneCardName, AUtf8NameReadsTheSameInTheToolsAndThePanel)
{
    const char* bin = std::getenv("BOARDSETUP_BIN");
    ASSERT_NE(bin, nullptr) << "BOARDSETUP_BIN names the build's bin folder";
    std::string folder = (fs::temp_directory_path() / "relvane-name-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    setenv("BREVANT_SIM", (folder + "/cards").c_str(), 1);
    setenv("BREVANT_CARDS", (folder + "/no-cards-file").c_str(), 1);

    const std::string name = "\xE2\x82\xAC \xC3\xA9";   // € é
    EXPECT_EQ(Output(std::string(bin) + "/brevant-sim reset '" + name + ":1' 2>&1"), "");
    EXPECT_EQ(Output(std::string(bin) + "/brevant-sim list 2>&1"),
              "0 " + name + " id=00000001 out=0000 in=0000 loopback=off\n");
    EXPECT_EQ(Output(std::string(bin) + "/brevant-card list 2>&1"),
              "0 " + name + " id=00000001 base=0000 out=0000 in=0000\n");

    TRobot robot;
    auto* form = new MainUnit::TMainForm(Application);
    ASSERT_EQ(form->CardCombo->Items()->Count(), 1);
    EXPECT_EQ(platform::CodePage1252ToUtf8(form->CardCombo->Items()->ToVector()[0]), name + "[0001] @0");
    form->Free();

    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}   // namespace
