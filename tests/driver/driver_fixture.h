// SPDX-License-Identifier: MIT
// Child processes for the driver tests: the driver library opens its state
// file once per process, so every test that calls it does so in a forked
// child; brevant-sim and the probes run as programs.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace DriverTest {

struct TProcessResult {
    int ExitCode = -1;   // -1 when the process did not exit normally
    std::string Out;
    std::string Err;
};

// Runs `body` in a forked child and returns its text as Out, with whatever
// the child wrote to stderr as Err. The test process itself never calls the
// driver library.
TProcessResult RunInChild(const std::function<std::string()>& body);

struct TRunOptions {
    std::string WorkingDirectory;                                    // empty: the current one
    std::map<std::string, std::optional<std::string>> Environment;   // nullopt removes the variable
    std::optional<uid_t> User;                                       // run as this user and group id (needs root)
};

TProcessResult RunProgram(const std::vector<std::string>& argv, const TRunOptions& options = {});

// The build's bin folder, from BOARDSETUP_BIN.
std::string BinFolder();
// brevant-sim with `args`.
TProcessResult RunSim(const std::vector<std::string>& args, const TRunOptions& options = {});

// A program left running with its stdout readable line by line.
class TRunningProgram {
public:
    explicit TRunningProgram(const std::vector<std::string>& argv);
    ~TRunningProgram();
    TRunningProgram(const TRunningProgram&) = delete;
    TRunningProgram& operator=(const TRunningProgram&) = delete;

    // The next line without its newline; nullopt when none came within a
    // generous safety limit or the output ended.
    std::optional<std::string> NextLine();

private:
    int FPid = -1;
    int FOut = -1;
    std::string FBuffered;
};

std::string ReadFile(const std::string& path);
// Writes `content` to `path`, which gets mode 0600.
void WriteFile(const std::string& path, const std::string& content);
// printf-style text, for building expected lines and arguments.
std::string Format(const char* format, auto... values)
{
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// A fresh temporary folder per test, holding the state file that
// BREVANT_SIM names for the test and for every child it starts.
class TStateFileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string FFolder;
    std::string FStatePath;
};

}   // namespace DriverTest
