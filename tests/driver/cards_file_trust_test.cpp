// SPDX-License-Identifier: MIT
// The cards file decides which I/O ports a process writes, so it is used only
// when no one but root and the user running the process can change it or
// its folder: otherwise one message names the file and the repair, and no
// card is served.
#include "tests/driver/cards_fixture.h"

#include "driver/Brevant.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace DriverTest;
namespace fs = std::filesystem;

namespace {

constexpr uid_t NobodyId = 65534;

class CardsFileTrustTest : public TDeclaredCardsTest {
protected:
    void SetUp() override
    {
        TDeclaredCardsTest::SetUp();
        FEtc = FFolder + "/etc";
        FCardsPath = FEtc + "/cards";
        setenv("BREVANT_CARDS", FCardsPath.c_str(), 1);
    }

    std::string FEtc;
};

// "name id base" of every card number, as the library lists them.
std::string ListCards()
{
    std::string text = std::to_string(GetNumCards());
    for (int32_t card = 0; card < GetNumCards(); ++card) {
        char name[256];
        uint32_t size = sizeof name;
        uint32_t base = 0;
        text += QueryCardInfo(card, nullptr, &base, &size, name) ? "|" + std::string(name) : "|-";
    }
    return text;
}

TEST_F(CardsFileTrustTest, OnlyAFileThatOnlyRootOrTheUserCanChangeIsUsed)
{
    const bool root = geteuid() == 0;
    const std::string me = " (uid " + std::to_string(geteuid()) + ")";
    struct TCase {
        const char* What;
        bool NeedsRoot;
        std::function<void()> Arrange;   // after the file and its folder are made
        std::string Problem;             // empty: the card is served
    };
    const TCase cases[] = {
        {"the user's own file", false, [] {}, ""},
        {"writable by others", false, [&] { chmod(FCardsPath.c_str(), 0606); },
         "writable by group or others (mode 0606); chmod go-w '" + FCardsPath + "' repairs it"},
        {"writable by the group", false, [&] { chmod(FCardsPath.c_str(), 0660); },
         "writable by group or others (mode 0660); chmod go-w '" + FCardsPath + "' repairs it"},
        {"another user's", true, [&] { chown(FCardsPath.c_str(), NobodyId, NobodyId); },
         "owned by uid 65534, neither root nor you" + me + "; chown root '" + FCardsPath + "' repairs it"},
        {"folder writable by others", false, [&] { chmod(FEtc.c_str(), 0777); },
         "its folder '" + FEtc + "' is writable by group or others (mode 0777); chmod go-w '" + FEtc + "' repairs it"},
        {"folder of another user", true, [&] { chown(FEtc.c_str(), NobodyId, NobodyId); },
         "its folder '" + FEtc + "' is owned by uid 65534, neither root nor you" + me +
             "; use a folder of root's or your own"},
        // Others can neither move nor remove what is not theirs there.
        {"sticky folder writable by all", false, [&] { chmod(FEtc.c_str(), 01777); }, ""},
        {"a link to the user's file", false,
         [&] {
             fs::rename(FCardsPath, FEtc + "/real");
             fs::create_symlink(FEtc + "/real", FCardsPath);
             if (root)
                 lchown(FCardsPath.c_str(), NobodyId, NobodyId);
         },
         "a symbolic link that root does not own; put the file itself in its place"},
        {"root's link to a file of another user", true,
         [&] {
             fs::rename(FCardsPath, FEtc + "/real");
             chown((FEtc + "/real").c_str(), NobodyId, NobodyId);
             fs::create_symlink(FEtc + "/real", FCardsPath);
         },
         "a symbolic link to a file that root does not own; put the file itself in its place"},
        {"root's link to root's file", true,
         [&] {
             fs::rename(FCardsPath, FEtc + "/real");
             fs::create_symlink(FEtc + "/real", FCardsPath);
         },
         ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.NeedsRoot && !root)
            continue;
        fs::remove_all(FEtc);
        fs::create_directory(FEtc);
        chmod(FEtc.c_str(), 0755);
        WriteFile(FCardsPath, "Bench port 300\n");
        chmod(FCardsPath.c_str(), 0644);
        c.Arrange();
        const TProcessResult child = RunInChild([] { return ListCards(); });
        if (c.Problem.empty()) {
            EXPECT_EQ(child.Out, "1|Bench");
            EXPECT_EQ(child.Err, "");
        } else {
            EXPECT_EQ(child.Out, "0");
            EXPECT_EQ(child.Err,
                      "Brevant: cards file '" + FCardsPath + "': " + c.Problem + "; carrying on with no cards\n");
        }
    }
}

}   // namespace
