// SPDX-License-Identifier: MIT
// Only a regular file is ever opened as the state file or the cards file: a
// FIFO or a device node in its place is refused after a look at its type,
// without being opened, since opening a device can act (a watchdog, a tape)
// and opening a FIFO can block.
#include "tests/driver/cards_fixture.h"

#include "driver/Brevant.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <functional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace DriverTest;
using ::testing::HasSubstr;

namespace {

// Watches a path for opens from any process.
class TOpenWatch {
public:
    explicit TOpenWatch(const std::string& path) : FNotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (FNotify < 0 || inotify_add_watch(FNotify, path.c_str(), IN_OPEN) < 0)
            throw std::runtime_error("cannot watch " + path);
    }
    ~TOpenWatch() { close(FNotify); }
    TOpenWatch(const TOpenWatch&) = delete;
    TOpenWatch& operator=(const TOpenWatch&) = delete;

    // Whether the path was opened since the last call.
    bool Opened()
    {
        char events[4096];
        bool opened = false;
        while (read(FNotify, events, sizeof events) > 0)
            opened = true;
        return opened;
    }

private:
    int FNotify;
};

struct TSpecialFile {
    const char* What;
    std::function<bool(const std::string& path)> Make;   // false: this user cannot make it
};

const TSpecialFile SpecialFiles[] = {
    {"FIFO", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }},
    {"character device",
     [](const std::string& path) { return mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
};

class SpecialFileTest : public TDeclaredCardsTest {
protected:
    static TProcessResult Program(const std::string& tool, const std::vector<std::string>& args)
    {
        // A program that blocks on the file is stopped rather than left hanging.
        std::vector<std::string> argv{"/usr/bin/timeout", "10", BinFolder() + "/" + tool};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv);
    }
};

TEST_F(SpecialFileTest, AsTheStateFileItIsRefusedUnopened)
{
    setenv("BREVANT_CARDS", (FFolder + "/none").c_str(), 1);
    for (const TSpecialFile& special : SpecialFiles) {
        SCOPED_TRACE(special.What);
        unlink(FStatePath.c_str());
        if (!special.Make(FStatePath))
            continue;
        TOpenWatch watch(FStatePath);
        const TProcessResult library = RunInChild([] { return std::to_string(GetNumCards()); });
        EXPECT_EQ(library.Out, "0");
        EXPECT_THAT(library.Err, HasSubstr("card state file '" + FStatePath + "': not a regular file"));
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"list"}, {"reset"}, {"reset", "--force"}}) {
            const TProcessResult tool = Program("brevant-sim", args);
            EXPECT_EQ(tool.ExitCode, 1) << args[0];
            EXPECT_THAT(tool.Err, HasSubstr("not a regular file")) << args[0];
        }
        EXPECT_FALSE(watch.Opened());
    }
}

TEST_F(SpecialFileTest, AsTheCardsFileItIsRefusedUnopened)
{
    for (const TSpecialFile& special : SpecialFiles) {
        SCOPED_TRACE(special.What);
        unlink(FCardsPath.c_str());
        if (!special.Make(FCardsPath))
            continue;
        TOpenWatch watch(FCardsPath);
        const TProcessResult list = Program("brevant-card", {"list"});
        EXPECT_EQ(list.ExitCode, 1);
        EXPECT_THAT(list.Err, HasSubstr("brevant-card: cards file '" + FCardsPath + "': not a regular file\n"));
        EXPECT_FALSE(watch.Opened());
    }
}

}   // namespace
