// SPDX-License-Identifier: MIT
// The run-time binding, run in probe programs that each sit in a folder with
// the library of their scenario (or none) and count loads and look-ups.
#include "tests/driver/driver_fixture.h"

#include <gmock/gmock.h>

using namespace DriverTest;

namespace {

std::string Probe(const std::string& scenario, const std::optional<std::string>& libraryPath = std::nullopt)
{
    TRunOptions options;
    options.Environment["LD_LIBRARY_PATH"] = libraryPath;
    const TProcessResult result = RunProgram({std::string(DRIVER_PROBES) + "/" + scenario + "/bind_probe"}, options);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    return result.Out;
}

constexpr const char* Unbound =
    "start: loads=0 lookups=0 available=0 GetNumCards=empty WDGPet=empty RelOutPortDWord=empty cards=0\n";

TEST(DriverBindingTest, WithoutALibraryEveryCallTriesTheLoadAgainAndChangesNothing)
{
    EXPECT_EQ(
        Probe("none"),
        std::string(Unbound) +
            "first: loads=1 lookups=0 available=0 GetNumCards=empty WDGPet=empty RelOutPortDWord=empty cards=0\n"
            "second: loads=2 lookups=0 available=0 GetNumCards=empty WDGPet=empty RelOutPortDWord=empty cards=0\n");
}

TEST(DriverBindingTest, ALibraryLackingOneNameIsBoundAgainByTheNextCall)
{
    EXPECT_EQ(Probe("partial"),
              std::string(Unbound) +
                  "first: loads=1 lookups=33 available=0 GetNumCards=set WDGPet=empty RelOutPortDWord=set cards=2\n"
                  "second: loads=2 lookups=66 available=0 GetNumCards=set WDGPet=empty RelOutPortDWord=set cards=2\n");
}

TEST(DriverBindingTest, ACompleteBindingIsFinal)
{
    EXPECT_EQ(Probe("complete"),
              std::string(Unbound) +
                  "first: loads=1 lookups=33 available=1 GetNumCards=set WDGPet=set RelOutPortDWord=set cards=3\n"
                  "second: loads=1 lookups=33 available=1 GetNumCards=set WDGPet=set RelOutPortDWord=set cards=3\n");
}

TEST(DriverBindingTest, TheProgramFolderComesBeforeTheLibraryPath)
{
    const std::string complete = std::string(DRIVER_PROBES) + "/complete";
    const std::string partial = std::string(DRIVER_PROBES) + "/partial";
    // The partial probe's own library wins over a complete one on the path.
    EXPECT_THAT(Probe("partial", complete), ::testing::HasSubstr("first: loads=1 lookups=33 available=0"));
    // With none beside the program, the library path is searched.
    EXPECT_THAT(Probe("none", partial), ::testing::HasSubstr("first: loads=1 lookups=33 available=0"));
    EXPECT_THAT(Probe("none", complete), ::testing::HasSubstr("first: loads=1 lookups=33 available=1"));
}

// Against the real library every name is looked up in table order and each
// variable holds the export of its own name.
TEST(DriverBindingTest, TheRealLibraryBindsAll33EntryPointsInOrder)
{
    const std::string table =
        "GetNumCards QueryCardInfo QueryBARBase WaitForIRQ COSWaitForIRQ WDGHandleIRQ AbortRequest CloseCard "
        "WDGInit WDGSetTimeout WDGSetResetDuration WDGPet WDGReadTemp WDGReadStatus WDGStart WDGStop "
        "EmergencyReboot InPortB OutPortB InPort OutPort InPortL OutPortL InPortDWord OutPortDWord RelInPortB "
        "RelOutPortB RelInPort RelOutPort RelInPortL RelOutPortL RelInPortDWord RelOutPortDWord ";
    const TProcessResult result = RunProgram({std::string(DRIVER_PROBES) + "/real/entry_point_probe"});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, table + "\n" + table + "\navailable=1\n");
}

}   // namespace
