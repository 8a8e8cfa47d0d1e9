// SPDX-License-Identifier: MIT
// The test panel on a real card as a user without root runs it: brevantd
// alone opens the stand-in port card (a file only root may open), relvane
// runs as another user in the service's group and reaches the card through
// the driver library's client of the service; killed, it leaves the card's
// safe outputs behind. On the bare desk only: the window manager adds nothing
// to what is tested here.
#include "tests/e2e/e2e_fixture.h"

#include "toolkit/forms/FormFrame.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <sys/stat.h>

namespace {
using namespace e2e;
namespace fs = std::filesystem;

std::string BinFolder()
{
    const char* bin = std::getenv("BOARDSETUP_BIN");
    return bin ? bin : "";
}

// Who relvane runs as: "nobody" in the service's group when the test is root,
// the test's own user otherwise.
constexpr uid_t Nobody = 65534;
constexpr gid_t ServiceGroup = 4242;

class RelvaneThroughTheService : public TXSessionTest {
protected:
    static void SetUpTestSuite()
    {
        if (CurrentDesk() != TDesk::Bare)
            Missing = "run on the bare desk only";
        else if (BinFolder().empty())
            Missing = "BOARDSETUP_BIN does not name the build's bin folder";
        else if (HaveTools())
            StartServer();
    }

    void SetUp() override
    {
        if (!Missing.empty())
            GTEST_SKIP() << Missing;
        std::string pattern = (fs::temp_directory_path() / "relvane-service-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        FFolder = pattern;
        chmod(FFolder.c_str(), 0755);
        fs::create_directories(FFolder + "/root/dev");
        fs::create_directories(FFolder + "/run");
        fs::create_directories(FFolder + "/home");
        std::ofstream(PortPath(), std::ios::binary) << std::string(0x400, '\0');
        chmod(PortPath().c_str(), 0600);
        std::ofstream(FFolder + "/cards") << "Bench port 300 id 51A0 safe 0000\n";
        if (getuid() == 0) {
            ASSERT_EQ(chown((FFolder + "/home").c_str(), Nobody, Nobody), 0);
        }
        StartService();
        StartRelvane();
    }

    void TearDown() override
    {
        StopProgram(FRelvane);
        StopProgram(FService);
        std::error_code ignored;
        if (!FFolder.empty())
            fs::remove_all(FFolder, ignored);
    }

    std::string PortPath() const { return FFolder + "/root/dev/port"; }
    std::string SocketPath() const { return FFolder + "/run/socket"; }

    uint8_t PortByte(uint32_t address) const
    {
        std::ifstream in(PortPath(), std::ios::binary);
        in.seekg(address);
        return static_cast<uint8_t>(in.get());
    }

    void SetPortByte(uint32_t address, uint8_t value) const
    {
        std::fstream file(PortPath(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(address);
        file.put(static_cast<char>(value));
    }

    std::string ServiceLog() const
    {
        std::ifstream in(FFolder + "/brevantd.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void StartService()
    {
        const gid_t group = getuid() == 0 ? ServiceGroup : getgid();
        FService = fork();
        if (FService == 0) {
            const int log = open((FFolder + "/brevantd.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(log, 2);
            setenv("BREVANT_SYSROOT", (FFolder + "/root").c_str(), 1);
            const std::string program = BinFolder() + "/brevantd";
            const std::string socket = SocketPath();
            const std::string cards = FFolder + "/cards";
            const std::string groupText = std::to_string(group);
            execl(program.c_str(), program.c_str(), "--socket", socket.c_str(), "--cards", cards.c_str(), "--group",
                  groupText.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_TRUE(WaitFor([&] { return fs::exists(SocketPath()); })) << ServiceLog();
    }

    // relvane with nothing of root, knowing the cards only by the socket.
    void StartRelvane()
    {
        FRelvane = fork();
        if (FRelvane == 0) {
            const int errors = open((FFolder + "/relvane.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            dup2(errors, 2);
            if (getuid() == 0) {
                const gid_t groups[] = {ServiceGroup};
                if (setgroups(1, groups) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)
                    _exit(126);
            }
            setenv("BREVANT_SOCKET", SocketPath().c_str(), 1);
            setenv("HOME", (FFolder + "/home").c_str(), 1);
            setenv("BREVANT_SIM", (FFolder + "/home/sim-cards").c_str(), 1);
            setenv("BREVANT_CARDS", (FFolder + "/no-cards-file").c_str(), 1);
            const std::string program = BinFolder() + "/relvane";
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        std::string id;
        ASSERT_TRUE(WaitFor([&] {
            id = Trim(Shell("xdotool search --name '^Isolated Relvane$' 2>/dev/null | head -1"));
            return !id.empty();
        })) << "no window appeared";
        const Geometry window = GeometryOf(id);
        const TFrameMetrics frame = FrameMetricsOf(bsSizeable);
        FOrigin = {window.X + frame.Border, window.Y + frame.Border + frame.Caption};
        ASSERT_TRUE(WaitFor([&] { return ScreenPixel(FOrigin.X + 340, FOrigin.Y + 250) == 0xC0C0C0u; }))
            << "the window was not painted";
    }

    void ClickAt(int x, int y)
    {
        Xdotool("mousemove " + std::to_string(FOrigin.X + x) + " " + std::to_string(FOrigin.Y + y) + " click 1");
    }

    // Grey check-mark pixels in input box n, as the panel draws them.
    int InputMarkPixels(int n) const
    {
        const int groupTop = n < 8 ? 45 : 85;
        return CountPixels(FOrigin.X + 2 + 40 * (n % 8) + 2, FOrigin.Y + groupTop + 19 + 2, 9, 9, 0x808080);
    }

    // Whether the process has a file open under the stand-in system root.
    bool OpensTheCardItself(pid_t pid) const
    {
        const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            std::error_code unreadable;
            if (fs::read_symlink(entry.path(), unreadable).string().rfind(FFolder + "/root", 0) == 0)
                return true;
        }
        return false;
    }

    std::string FFolder;
    pid_t FService = -1;
    pid_t FRelvane = -1;
    Geometry FOrigin;
};

TEST_F(RelvaneThroughTheService, RunsWithoutRootOnTheServicesCardAndLeavesItSafeWhenKilled)
{
    ClickAt(296, 26);   // Go, with the service's only card chosen
    // Output 3 in the first output group, output 12 in the second.
    ClickAt(2 + 40 * 3 + 20, 125 + 26);
    ClickAt(2 + 40 * 4 + 20, 165 + 26);
    EXPECT_TRUE(WaitFor([&] { return PortByte(0x300) == 0x08 && PortByte(0x304) == 0x10; }))
        << "the outputs did not reach the card; relvane said: " << Shell("cat " + FFolder + "/relvane.err");

    SetPortByte(0x301, 0x81);
    for (int n : {0, 7})
        EXPECT_TRUE(WaitFor([&] { return InputMarkPixels(n) > 0; })) << "input " << n << " shows no check mark";
    EXPECT_EQ(InputMarkPixels(1), 0);
    SaveScreen("relvane_through_the_service");
    EXPECT_FALSE(OpensTheCardItself(FRelvane)) << "relvane opened the card's file itself";

    kill(FRelvane, SIGKILL);
    waitpid(FRelvane, nullptr, 0);
    FRelvane = -1;
    EXPECT_TRUE(WaitFor([&] { return PortByte(0x300) == 0 && PortByte(0x304) == 0; }))
        << "the safe outputs were not written";
    EXPECT_TRUE(WaitFor([&] { return ServiceLog().find("outputs set to safe 0000") != std::string::npos; }))
        << ServiceLog();
}

}   // namespace
