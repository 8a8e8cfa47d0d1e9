// SPDX-License-Identifier: MIT
// LoadLibraryA and GetProcAddress. This test program sits in the bin folder
// next to libBrevant.so.
#include "tests/driver/driver_fixture.h"

#include "driver/Brevant.h"
#include "platform/WinApi.h"

#include <dlfcn.h>
#include <filesystem>
#include <link.h>

using namespace DriverTest;
namespace fs = std::filesystem;

namespace {

// Asks the dynamic loader for the handle's link_map and makes l_name canonical, so that symlinked
// or relative spellings compare equal to the library's canonical path; if dlinfo fails the result
// is "?".
std::string LoadedFrom(HMODULE module)
{
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return "?";
    return fs::canonical(map->l_name).string();
}

TEST(LoadLibraryTest, NamesAndPaths)
{
    const std::string bin = BinFolder();
    const std::string library = fs::canonical(bin + "/libBrevant.so").string();
    struct TCase {
        std::string Name;
        bool Found;
    };
    const TCase cases[] = {
        {"Brevant.dll", true},      {"Brevant.DLL", true}, {"Brevant.Dll", true}, {"libBrevant.so", true},
        {"brevant.dll", false},   // only the extension ignores case
        {"Brevant", false},         {"Brevant.so", false}, {".dll", false},       {"", false},
        {"./Brevant.dll", false},   // paths are refused, even where they would lead to it
        {"bin/Brevant.dll", false}, {library, false},
    };
    const fs::path previous = fs::current_path();
    // Relative names are tried from the bin folder's parent; the previous working directory is
    // restored after the loop.
    fs::current_path(fs::path(bin).parent_path());
    for (const TCase& c : cases) {
        const HMODULE module = LoadLibraryA(c.Name.c_str());
        EXPECT_EQ(module != nullptr, c.Found) << c.Name;
        if (module) {
            // Every accepted name, whatever the case of its extension, must open the same
            // libBrevant.so.
            EXPECT_EQ(LoadedFrom(module), library) << c.Name;
        }
    }
    fs::current_path(previous);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

TEST(LoadLibraryTest, GetProcAddressFindsExportsByExactName)
{
    const HMODULE module = LoadLibraryA("Brevant.dll");
    ASSERT_NE(module, nullptr);
    // The address returned must equal the address of the same function as this program links it.
    EXPECT_EQ(GetProcAddress(module, "GetNumCards"), reinterpret_cast<FARPROC>(&GetNumCards));
    EXPECT_EQ(GetProcAddress(module, "RelOutPortDWord"), reinterpret_cast<FARPROC>(&RelOutPortDWord));
    // Export names are matched case-sensitively, unlike the extension LoadLibraryA accepts.
    EXPECT_EQ(GetProcAddress(module, "getnumcards"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "GetNumCards"), nullptr);
}

// A library planted in the working directory is never loaded, whatever the
// library path says; absolute folders of the path are still searched.
class WorkingDirectoryTest : public TStateFileTest {};

TEST_F(WorkingDirectoryTest, IsNeverSearched)
{
    // The same library is copied into work, work/relative and other, so each way a search could
    // reach it has a copy to find.
    const fs::path planted = fs::path(DRIVER_PROBES) / "complete" / "libBrevant.so";
    const fs::path work = fs::path(FFolder) / "work";
    const fs::path other = fs::path(FFolder) / "other";
    for (const fs::path& folder : {work, work / "relative", other}) {
        fs::create_directories(folder);
        fs::copy_file(planted, folder / "libPlanted.so");
    }
    // Only the copy in the absolute folder other can be loaded; the expected line is its canonical
    // path followed by " 3".
    const std::string fromOther = fs::canonical(other / "libPlanted.so").string() + " 3\n";

    struct TCase {
        std::optional<std::string> LibraryPath;
        std::string Expected;
    };
    const TCase cases[] = {
        {std::nullopt, "null\n"},
        {":", "null\n"},
        {".", "null\n"},
        {"relative", "null\n"},
        {other.string(), fromOther},
        {":" + other.string(), fromOther},
        {".:relative:" + other.string() + ":", fromOther},
    };
    for (const TCase& c : cases) {
        // work is the working directory, so an empty entry, ".", or "relative" would each lead
        // into it; all of them must give "null".
        TRunOptions options{work.string(), {{"LD_LIBRARY_PATH", c.LibraryPath}}, std::nullopt};
        const TProcessResult result = RunProgram({std::string(DRIVER_PROBES) + "/loader/load_probe", "Planted.dll"},
                                                 options);
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        std::string out = result.Out;
        if (out != "null\n") {
            // The probe prints the path as the loader recorded it.
            const size_t space = out.rfind(' ');
            // Only the path before the last space is made canonical, so the comparison does not
            // depend on how the loader spelled it.
            out = fs::canonical(out.substr(0, space)).string() + out.substr(space);
        }
        EXPECT_EQ(out, c.Expected) << "LD_LIBRARY_PATH=" << c.LibraryPath.value_or("(unset)");
    }
}

}   // namespace
