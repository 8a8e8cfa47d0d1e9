// SPDX-License-Identifier: MIT
// brevant-sim reset puts a whole new file in place, and only over a card
// state file of the user's own; the other commands tell how to repair a file
// they refuse only where that repair works.
#include "tests/driver/driver_fixture.h"

#include "driver/sim/SimFile.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace DriverTest;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

namespace {

constexpr uid_t NobodyId = 65534;
constexpr const char* OneCard = "0 Quarrow-A id=000051A0 out=0000 in=0000 loopback=off\n";

std::string ValidImage()
{
    BrevantSim::TSimImage image;
    BrevantSim::SimBuildImage(image, BrevantSim::SimDefaultCards());
    return std::string(reinterpret_cast<const char*>(&image), sizeof image);
}

struct stat LinkStatus(const std::string& path)
{
    struct stat info {};
    lstat(path.c_str(), &info);
    return info;
}

std::vector<std::string> FolderContent(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ResetTest : public TStateFileTest {};

TEST_F(ResetTest, PutsANewPrivateFileInPlace)
{
    const mode_t previousMask = umask(0);
    const TProcessResult first = RunSim({"reset"});
    umask(previousMask);
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    const struct stat before = LinkStatus(FStatePath);
    EXPECT_EQ(before.st_mode & 07777, 0600u);

    const TProcessResult second = RunSim({"reset", "B:2"});
    ASSERT_EQ(second.ExitCode, 0) << second.Err;
    const struct stat after = LinkStatus(FStatePath);
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not renamed into place";
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(FolderContent(FFolder), std::vector<std::string>{"cards"});
}

// A reset cut short (a crash, a kill) leaves its new file beside the state
// file. The next reset removes those of the user's own that have not been
// touched for a minute, and nothing else: not another reset's running now,
// not another user's, not another file's.
TEST_F(ResetTest, RemovesTheNewFilesOfResetsThatEndedEarly)
{
    struct TFile {
        const char* Name;
        bool Old;
        bool Nobodys;
        bool Kept;
    };
    const TFile files[] = {
        {"cards.new-Ab12Cd", true, false, false}, {"cards.new-zzzzzz", true, false, false},
        {"cards.new-Ef34Gh", false, false, true}, {"cards.new-Ij56Kl", true, true, true},
        {"cards.new-short", true, false, true},   {"cards.new-Ab12Cd.txt", true, false, true},
        {"other.new-Mn78Op", true, false, true},
    };
    const bool root = geteuid() == 0;
    std::vector<std::string> expected{"cards"};
    for (const TFile& file : files) {
        if (file.Nobodys && !root)
            continue;
        const std::string path = FFolder + "/" + file.Name;
        WriteFile(path, "left over");
        if (file.Nobodys) {
            ASSERT_EQ(chown(path.c_str(), NobodyId, NobodyId), 0);
        }
        if (file.Old) {
            const timespec twoMinutesAgo{time(nullptr) - 120, 0};
            const timespec times[2] = {twoMinutesAgo, twoMinutesAgo};
            ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        }
        if (file.Kept)
            expected.push_back(file.Name);
    }
    std::sort(expected.begin(), expected.end());
    const TProcessResult reset = RunSim({"reset"});
    ASSERT_EQ(reset.ExitCode, 0) << reset.Err;
    EXPECT_EQ(FolderContent(FFolder), expected);
}

// Each case prepares `cards` in the folder; reset refuses it, leaving it as
// it was, unless the case allows --force.
struct TRefusal {
    const char* Name;
    std::function<bool(const std::string& folder)> Prepare;   // false: this user cannot make the case
    const char* Message;
    bool ForceReplaces;
};

const TRefusal Refusals[] = {
    {"symbolic link to a text file",
     [](const std::string& f) {
         WriteFile(f + "/notes.txt", "my notes\n");
         return symlink((f + "/notes.txt").c_str(), (f + "/cards").c_str()) == 0;
     },
     "a symbolic link", false},
    {"text file",
     [](const std::string& f) {
         WriteFile(f + "/cards", "my notes\n");
         return true;
     },
     "not a card state file (unknown header); brevant-sim reset --force replaces it", true},
    {"short text file",
     [](const std::string& f) {
         WriteFile(f + "/cards", "BRV");
         return true;
     },
     "not a card state file (unknown header)", true},
    {"folder", [](const std::string& f) { return mkdir((f + "/cards").c_str(), 0700) == 0; }, "not a regular file",
     false},
    {"group readable card file",
     [](const std::string& f) {
         WriteFile(f + "/cards", ValidImage());
         return chmod((f + "/cards").c_str(), 0640) == 0;
     },
     "open to group or others (mode 0640)", false},
    // Another user could move the file away, or put a link in its place.
    {"folder open to others", [](const std::string& f) { return chmod(f.c_str(), 0777) == 0; }, "its folder", false},
    {"card file of another user",
     [](const std::string& f) {
         WriteFile(f + "/cards", ValidImage());
         return chown((f + "/cards").c_str(), NobodyId, NobodyId) == 0;
     },
     "owned by another user", false},
};

TEST_F(ResetTest, RefusesAnythingButACardStateFileOfTheUsersOwn)
{
    for (const TRefusal& c : Refusals) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(FFolder);
        fs::create_directory(FFolder);
        if (!c.Prepare(FFolder))
            continue;
        const auto content = [this] {
            std::vector<std::string> texts;
            for (const std::string& name : FolderContent(FFolder))
                texts.push_back(name + "=" + ReadFile(FFolder + "/" + name));
            return texts;
        };
        const std::vector<std::string> before = content();
        const mode_t mode = LinkStatus(FStatePath).st_mode;

        const TProcessResult reset = RunSim({"reset"});
        EXPECT_EQ(reset.ExitCode, 1);
        EXPECT_THAT(reset.Err, HasSubstr("card state file '" + FStatePath + "': " + c.Message));
        EXPECT_EQ(content(), before);
        EXPECT_EQ(LinkStatus(FStatePath).st_mode, mode);

        const TProcessResult forced = RunSim({"reset", "--force"});
        if (c.ForceReplaces) {
            EXPECT_EQ(forced.ExitCode, 0) << forced.Err;
            EXPECT_EQ(RunSim({"list"}).Out, OneCard);
        } else {
            EXPECT_EQ(forced.ExitCode, 1);
            EXPECT_EQ(content(), before);
        }
    }
}

TEST_F(ResetTest, ResetAcceptsAnyCardStateFile)
{
    for (const std::string& content :
         {std::string(), ValidImage().substr(0, 8), ValidImage().substr(0, 4000), ValidImage() + "more"}) {
        WriteFile(FStatePath, content);
        const TProcessResult reset = RunSim({"reset"});
        EXPECT_EQ(reset.ExitCode, 0) << content.size() << " bytes: " << reset.Err;
        EXPECT_EQ(RunSim({"list"}).Out, OneCard) << content.size() << " bytes";
    }
}

// A command that refuses the file names the reset that repairs it, and the
// repair works; where reset would fail the same way no reset is named.
TEST_F(ResetTest, TheRepairHintIsGivenWhereItWorks)
{
    struct TCase {
        const char* Name;
        std::function<void(const std::string& folder)> Prepare;
        std::optional<uid_t> User;
        std::vector<std::string> Repair;   // empty: no reset named
    };
    const TCase cases[] = {
        {"truncated",
         [](const std::string& f) { WriteFile(f + "/cards", ValidImage().substr(0, 100)); },
         std::nullopt,
         {"reset"}},
        {"unknown header",
         [](const std::string& f) { WriteFile(f + "/cards", "my notes\n"); },
         std::nullopt,
         {"reset", "--force"}},
        {"folder in its place", [](const std::string& f) { mkdir((f + "/cards").c_str(), 0700); }, std::nullopt, {}},
        // The reset puts a file of one name in place of the one with two.
        {"hard link",
         [](const std::string& f) {
             WriteFile(f + "/cards", ValidImage());
             link((f + "/cards").c_str(), (f + "/another-name").c_str());
         },
         std::nullopt,
         {"reset"}},
        {"read-only file in a folder of another user",
         [](const std::string& f) {
             WriteFile(f + "/cards", ValidImage());
             chmod((f + "/cards").c_str(), 0400);
             chmod(f.c_str(), 0755);
             chown((f + "/cards").c_str(), NobodyId, NobodyId);
         },
         NobodyId,
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.User && geteuid() != 0)
            continue;
        fs::remove_all(FFolder);
        fs::create_directory(FFolder);
        c.Prepare(FFolder);
        TRunOptions options;
        options.User = c.User;

        const TProcessResult list = RunSim({"list"}, options);
        EXPECT_EQ(list.ExitCode, 1);
        std::vector<std::string> reset = c.Repair.empty() ? std::vector<std::string>{"reset"} : c.Repair;
        if (c.Repair.empty()) {
            EXPECT_THAT(list.Err, Not(HasSubstr("reset")));
        } else {
            const std::string hint = "brevant-sim " + reset[0] + (reset.size() > 1 ? " " + reset[1] : "") + " ";
            EXPECT_THAT(list.Err, HasSubstr(hint));
        }
        const TProcessResult repair = RunSim(reset, options);
        EXPECT_EQ(repair.ExitCode, c.Repair.empty() ? 1 : 0) << repair.Err;
    }
}

}   // namespace
