// SPDX-License-Identifier: MIT
// A state file the library cannot use: one message naming the file, the
// problem and, where there is one, the repair; then no cards, and the file
// is left as it was.
#include "tests/driver/driver_fixture.h"

#include "driver/Brevant.h"
#include "driver/sim/SimFile.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace DriverTest;
using namespace BrevantSim;

namespace {

constexpr uid_t NobodyId = 65534;

std::string ValidImage(const std::function<void(TSimImage&)>& change = {})
{
    TSimImage image;
    SimBuildImage(image, SimDefaultCards());
    if (change)
        change(image);
    return std::string(reinterpret_cast<const char*>(&image), sizeof image);
}

struct TBadFile {
    const char* Name;
    // Prepares the file in the test folder and answers the path to use, or
    // an empty path where this user cannot make the case.
    std::function<std::string(const std::string& folder)> Prepare;
    const char* Problem;
    const char* Repair;          // how the message says to put it right; null: it names no reset
    bool Unprivileged = false;   // the test process must not be able to write the file
};

void PrintTo(const TBadFile& bad, std::ostream* out) { *out << bad.Name; }

std::string Prepared(const std::string& folder, const std::string& content)
{
    WriteFile(folder + "/cards", content);
    return folder + "/cards";
}

std::string WithMode(const std::string& path, mode_t mode)
{
    chmod(path.c_str(), mode);
    return path;
}

// `cards` as a link to `target`, which holds `content` unless it is null.
std::string Linked(const std::string& folder, const char* content)
{
    const std::string target = folder + "/target.txt";
    if (content)
        WriteFile(target, content);
    if (symlink(target.c_str(), (folder + "/cards").c_str()) != 0)
        throw std::runtime_error("symlink failed");
    return folder + "/cards";
}

constexpr const char* ResetRepairs = "brevant-sim reset makes a new one";

const TBadFile BadFiles[] = {
    {"truncated", [](const std::string& f) { return Prepared(f, ValidImage().substr(0, 100)); },
     "truncated (100 bytes, expected 4376)", ResetRepairs},
    {"too long", [](const std::string& f) { return Prepared(f, ValidImage() + "x"); },
     "corrupt (4377 bytes, expected 4376)", ResetRepairs},
    {"foreign header",
     [](const std::string& f) { return Prepared(f, ValidImage([](TSimImage& i) { i.Magic[0] = 'X'; })); },
     "not a card state file (unknown header)", "brevant-sim reset --force replaces it"},
    {"version", [](const std::string& f) { return Prepared(f, ValidImage([](TSimImage& i) { i.Version = 2; })); },
     "unsupported version 2", ResetRepairs},
    {"size field", [](const std::string& f) { return Prepared(f, ValidImage([](TSimImage& i) { i.Size = 4000; })); },
     "recorded size 4000", ResetRepairs},
    {"checksum",
     [](const std::string& f) { return Prepared(f, ValidImage([](TSimImage& i) { i.Cards[0].Name[0] ^= 1; })); },
     "checksum mismatch", ResetRepairs},
    {"card count",
     [](const std::string& f) {
         return Prepared(f, ValidImage([](TSimImage& i) {
                             i.CardCount = SimMaxCards + 1;
                             i.Checksum = SimChecksum(i);
                         }));
     },
     "17 cards, at most 16", ResetRepairs},
    {"unterminated name",
     [](const std::string& f) {
         return Prepared(f, ValidImage([](TSimImage& i) {
                             std::memset(i.Cards[0].Name, 'x', sizeof i.Cards[0].Name);
                             i.Checksum = SimChecksum(i);
                         }));
     },
     "name of card 0 is not terminated", ResetRepairs},
    {"folder in its place",
     [](const std::string& f) {
         mkdir((f + "/cards").c_str(), 0700);
         return f + "/cards";
     },
     "not a regular file", nullptr},
    {"missing folder", [](const std::string& f) { return f + "/missing/cards"; },
     "cannot create it: No such file or directory", nullptr},
    {"read-only",
     [](const std::string& f) {
         const std::string path = Prepared(f, ValidImage());
         chmod(path.c_str(), 0400);
         if (geteuid() == 0) {
             // Root writes anything: the child runs as nobody, who owns the file.
             chmod(f.c_str(), 0711);
             if (chown(path.c_str(), NobodyId, NobodyId) != 0)
                 throw std::runtime_error("chown failed");
         }
         return path;
     },
     "cannot open it for writing: Permission denied", nullptr, true},
    {"symbolic link", [](const std::string& f) { return Linked(f, ValidImage().c_str()); }, "a symbolic link",
     "point BREVANT_SIM at the file itself"},
    // Neither filled nor created behind the link.
    {"symbolic link to an empty file", [](const std::string& f) { return Linked(f, ""); }, "a symbolic link",
     "point BREVANT_SIM at the file itself"},
    {"dangling symbolic link", [](const std::string& f) { return Linked(f, nullptr); }, "a symbolic link",
     "point BREVANT_SIM at the file itself"},
    {"group readable", [](const std::string& f) { return WithMode(Prepared(f, ValidImage()), 0640); },
     "open to group or others (mode 0640)", "chmod 600 repairs it"},
    {"others writable", [](const std::string& f) { return WithMode(Prepared(f, ValidImage()), 0602); },
     "open to group or others (mode 0602)", "chmod 600 repairs it"},
    {"empty and group writable", [](const std::string& f) { return WithMode(Prepared(f, ""), 0660); },
     "open to group or others (mode 0660)", "chmod 600 repairs it"},
    {"another owner",
     [](const std::string& f) {
         const std::string path = Prepared(f, ValidImage());
         return chown(path.c_str(), NobodyId, NobodyId) == 0 ? path : "";
     },
     "owned by another user (uid 65534)", "point BREVANT_SIM at a file of your own"},
    // Another user could move the file away, or put a link in its place.
    {"folder open to others",
     [](const std::string& f) {
         mkdir((f + "/shared").c_str(), 0700);
         chmod((f + "/shared").c_str(), 0777);
         return Prepared(f + "/shared", ValidImage());
     },
     "/shared' is writable by group or others (mode 0777)", "chmod go-w"},
    {"folder of another user",
     [](const std::string& f) {
         mkdir((f + "/theirs").c_str(), 0755);
         const std::string path = Prepared(f + "/theirs", ValidImage());
         return chown((f + "/theirs").c_str(), NobodyId, NobodyId) == 0 ? path : "";
     },
     "/theirs' is owned by uid 65534, neither root nor you", "use a folder of root's or your own"},
    // Register writes would change the file under its other name too.
    {"hard link",
     [](const std::string& f) {
         const std::string path = Prepared(f, ValidImage());
         return link(path.c_str(), (f + "/other-name").c_str()) == 0 ? path : "";
     },
     "has 2 hard links", ResetRepairs},
};

class StateFileProblemTest : public TStateFileTest, public ::testing::WithParamInterface<TBadFile> {};

TEST_P(StateFileProblemTest, OneMessageAndNoCards)
{
    const TBadFile& bad = GetParam();
    const std::string path = bad.Prepare(FFolder);
    if (path.empty())
        GTEST_SKIP() << "this user cannot make the case";
    setenv("BREVANT_SIM", path.c_str(), 1);
    const std::string before = ReadFile(path);

    const TProcessResult child = RunInChild([&bad] {
        if (bad.Unprivileged && geteuid() == 0 && (setgid(NobodyId) != 0 || setuid(NobodyId) != 0))
            return std::string("cannot drop privileges");
        char name[256];
        uint32_t size = sizeof name;
        uint32_t id = 0;
        return std::to_string(GetNumCards()) + " " + std::to_string(QueryCardInfo(0, &id, nullptr, &size, name)) + " " +
               std::to_string(RelInPortB(0, 0)) + " " + std::to_string(RelOutPortB(0, 0, 1)) + " " +
               std::to_string(GetNumCards());
    });

    EXPECT_EQ(child.Out, "0 0 0 0 0");
    using ::testing::EndsWith;
    using ::testing::HasSubstr;
    using ::testing::StartsWith;
    EXPECT_THAT(child.Err, StartsWith("Brevant: card state file '" + path + "': "));
    EXPECT_THAT(child.Err, HasSubstr(bad.Problem));
    if (bad.Repair)
        EXPECT_THAT(child.Err, HasSubstr(bad.Repair));
    else
        EXPECT_THAT(child.Err, ::testing::Not(HasSubstr("reset")));
    EXPECT_THAT(child.Err, EndsWith("; carrying on with no cards\n"));
    EXPECT_EQ(std::count(child.Err.begin(), child.Err.end(), '\n'), 1) << child.Err;
    EXPECT_EQ(ReadFile(path), before);
}

// A folder open to everyone whose sticky bit keeps others from moving or
// removing what is not theirs (as /tmp) holds a state file safely.
using StateFolderTest = TStateFileTest;

TEST_F(StateFolderTest, AStickyFolderOpenToAllMayHoldTheFile)
{
    const std::string folder = FFolder + "/sticky";
    mkdir(folder.c_str(), 0700);
    chmod(folder.c_str(), 01777);
    setenv("BREVANT_SIM", (folder + "/cards").c_str(), 1);
    const TProcessResult child = RunInChild([] { return std::to_string(GetNumCards()); });
    EXPECT_EQ(child.Out, "1");
    EXPECT_EQ(child.Err, "");
}

// A first fill cut short (by a full disk; here by a limit on the size of the
// files the process may write) leaves no half file that every later command
// would call truncated: the file is as it was, and the reason is the write's.
TEST_F(StateFolderTest, AFillCutShortLeavesNoHalfFile)
{
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "empty file" : "no file");
        unlink(FStatePath.c_str());
        if (existing)
            WriteFile(FStatePath, "");
        const TProcessResult child = RunInChild([] {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return std::string("cannot limit the file size");
            return std::to_string(GetNumCards());
        });
        EXPECT_EQ(child.Out, "0");
        EXPECT_THAT(child.Err, ::testing::HasSubstr("': cannot write it: File too large; carrying on with no cards"));
        struct stat info {};
        if (existing)
            EXPECT_TRUE(stat(FStatePath.c_str(), &info) == 0 && info.st_size == 0);
        else
            EXPECT_NE(stat(FStatePath.c_str(), &info), 0) << "a file of " << info.st_size << " bytes is left";
        EXPECT_EQ(RunSim({"list"}).Out, "0 Quarrow-A id=000051A0 out=0000 in=0000 loopback=off\n");
    }
}

INSTANTIATE_TEST_SUITE_P(BadFiles, StateFileProblemTest, ::testing::ValuesIn(BadFiles),
                         [](const ::testing::TestParamInfo<TBadFile>& info) {
                             std::string name = info.param.Name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

}   // namespace
