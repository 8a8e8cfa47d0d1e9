// SPDX-License-Identifier: MIT
// brevantd as a program: its socket, who it serves, and the clients it
// closes, while it goes on serving the others.
#include "tests/service/daemon_fixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ServiceTest;
using ::testing::HasSubstr;

namespace {

class DaemonTest : public TDaemonTest {
protected:
    void SetUp() override
    {
        TDaemonTest::SetUp();
        DeclareCards("Bench port 300 id 51A0\n");
    }

    // A raw connection, for bytes that are no request.
    int RawConnection() const
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        FSocketPath.copy(address.sun_path, sizeof address.sun_path - 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        return fd;
    }

    // Whether the service closed the connection within the safety limit.
    static bool ClosedByService(int fd)
    {
        return WaitFor([fd] {
            char byte;
            return recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
        });
    }
};

TEST_F(DaemonTest, MakesItsSocketForTheGroupAndRemovesItWhenItEnds)
{
    ASSERT_TRUE(StartDaemon()) << DaemonLog();
    struct stat info {};
    ASSERT_EQ(lstat(FSocketPath.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0660u);
    EXPECT_EQ(info.st_gid, FGroup);
    EXPECT_THAT(DaemonLog(), HasSubstr("serving 1 card from '" + FCardsPath + "'"));
    EXPECT_EQ(StopDaemon(), 0);
    EXPECT_NE(lstat(FSocketPath.c_str(), &info), 0);
    EXPECT_THAT(DaemonLog(), HasSubstr("ending on Terminated"));
}

// A socket left by a service that died is replaced; a live one, a symbolic
// link or a file is left alone, and the service does not start.
TEST_F(DaemonTest, TheSocketPathTakenByAStaleSocketALiveOneOrAnotherFile)
{
    {
        const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        FSocketPath.copy(address.sun_path, sizeof address.sun_path - 1);
        ASSERT_EQ(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        close(stale);
    }
    ASSERT_TRUE(StartDaemon()) << DaemonLog();
    EXPECT_THAT(DaemonLog(), HasSubstr("removed the stale socket '" + FSocketPath + "'"));
    EXPECT_EQ(RunDaemon(), 1);
    EXPECT_THAT(DaemonLog(), HasSubstr("another service already listens at '" + FSocketPath + "'"));
    StopDaemon();

    const std::string target = FFolder + "/target";
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, FSocketPath);
    EXPECT_EQ(RunDaemon(), 1);
    EXPECT_THAT(DaemonLog(), HasSubstr("'" + FSocketPath + "' is a symbolic link, not a socket"));
    EXPECT_TRUE(std::filesystem::is_symlink(FSocketPath));
    std::filesystem::remove(FSocketPath);
    std::filesystem::rename(target, FSocketPath);
    EXPECT_EQ(RunDaemon(), 1);
    EXPECT_THAT(DaemonLog(), HasSubstr("'" + FSocketPath + "' is a regular file, not a socket"));
    std::ifstream kept(FSocketPath);
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "keep");
}

TEST_F(DaemonTest, RefusesBadOptionsAndAMissingGroup)
{
    EXPECT_EQ(RunDaemon({"--ring", "0"}), 2);
    EXPECT_EQ(RunDaemon({"--frobnicate", "1"}), 2);
    FGroup = 0;
    const std::vector<std::string> noGroup{"--group", "no-such-group-here"};
    EXPECT_EQ(RunDaemon(noGroup), 1);
    EXPECT_THAT(DaemonLog(), HasSubstr("there is no group 'no-such-group-here'"));
}

// Connects from a child process that has dropped to `uid` with
// `groups`; what the service said: "" when it served the child.
std::string ConnectAs(const std::string& socket, uid_t uid, const std::vector<gid_t>& groups)
{
    int pipes[2];
    if (pipe(pipes) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipes[0]);
        std::string said = "could not drop to the user";
        if (setgroups(groups.size(), groups.data()) == 0 && setgid(uid) == 0 && setuid(uid) == 0) {
            TServiceClient::TOutcome outcome;
            said.clear();
            if (!TServiceClient::Connect(socket, outcome, said))
                said = said.empty() ? "refused" : said;
        }
        (void)!write(pipes[1], said.data(), said.size());
        _exit(0);
    }
    close(pipes[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = read(pipes[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(got));
    close(pipes[0]);
    waitpid(child, nullptr, 0);
    return said;
}

// The socket's mode keeps others out; should it be opened up, the
// credentials the kernel gives still do. Needs root to become another user.
TEST_F(DaemonTest, ServesRootAndTheGroupOnlyWhateverTheSocketsMode)
{
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    ASSERT_TRUE(StartDaemon()) << DaemonLog();
    ASSERT_EQ(chmod(FSocketPath.c_str(), 0666), 0);
    ASSERT_EQ(chmod(FFolder.c_str(), 0755), 0);
    constexpr uid_t nobody = 65534;
    EXPECT_THAT(ConnectAs(FSocketPath, nobody, {}),
                HasSubstr("refused: uid 65534 is neither root nor in the group '" + std::to_string(FGroup) + "'"));
    EXPECT_THAT(DaemonLog(), HasSubstr("refused client pid"));
    EXPECT_EQ(ConnectAs(FSocketPath, nobody, {FGroup}), "") << "a member through a supplementary group";
    EXPECT_EQ(ConnectAs(FSocketPath, 0, {}), "");
}

TEST_F(DaemonTest, CapsTheConnectionsAtOnceAndPerUser)
{
    ASSERT_TRUE(StartDaemon({"--max-clients", "4", "--max-clients-per-user", "3"})) << DaemonLog();
    std::vector<std::unique_ptr<TServiceClient>> clients;
    for (int i = 0; i < 3; ++i)
        clients.push_back(Connect());
    TServiceClient::TOutcome outcome;
    std::string why;
    EXPECT_EQ(TServiceClient::Connect(FSocketPath, outcome, why), nullptr);
    EXPECT_EQ(outcome, TServiceClient::TOutcome::coRefused);
    EXPECT_THAT(why, HasSubstr("has 3 connections, the most one user may have"));
    EXPECT_TRUE(DaemonLogHas("turned away client pid"));
    // The ones served go on being served.
    EXPECT_EQ(Call(*clients[0], RequestOf(TRequestType::rqCount)).Count, 1);
    clients.pop_back();
    EXPECT_TRUE(WaitFor([&] {
        TServiceClient::TOutcome outcome;
        std::string why;
        return TServiceClient::Connect(FSocketPath, outcome, why) != nullptr;
    }));
}

// Garbage, half a request and silence each close their own client, with a
// line in the log; a client that goes mid-request goes quietly.
TEST_F(DaemonTest, BadClientsAreClosedAndTheOthersServed)
{
    ASSERT_TRUE(StartDaemon({"--request-timeout", "300"})) << DaemonLog();
    std::unique_ptr<TServiceClient> good = Connect();

    const int garbage = RawConnection();
    ASSERT_EQ(write(garbage, "GET / HTTP/1.0\r\n\r\n", 18), 18);
    // Half a request from a client that said hello.
    std::unique_ptr<TServiceClient> halfClient = Connect();
    const int half = halfClient->Fd();
    const std::string count = EncodeRequest(RequestOf(TRequestType::rqCount));
    ASSERT_EQ(write(half, count.data(), 2), 2);
    const std::string hello = EncodeRequest(RequestOf(TRequestType::rqHello));
    const int silent = RawConnection();
    const int vanishing = RawConnection();
    ASSERT_EQ(write(vanishing, hello.data(), 2), 2);
    close(vanishing);

    EXPECT_TRUE(ClosedByService(garbage));
    EXPECT_TRUE(ClosedByService(half));
    EXPECT_TRUE(ClosedByService(silent));
    EXPECT_TRUE(DaemonLogHas("sent a request longer than 32 bytes; closing its connection"));
    EXPECT_TRUE(DaemonLogHas("sent part of a request and nothing more for 300 ms"));
    EXPECT_TRUE(DaemonLogHas("did not say hello within 300 ms"));
    EXPECT_EQ(Write(*good, 0, 0, 0x5A), TStatus::stOk);
    EXPECT_EQ(PortByte(0x300), 0x5A);
    for (int fd : {garbage, silent})
        close(fd);
}

// With no client and no recorded card the service sleeps: not one wake-up.
TEST_F(DaemonTest, AnIdleServiceNeverWakes)
{
    ASSERT_TRUE(StartDaemon()) << DaemonLog();
    auto switches = [this] {
        std::ifstream status("/proc/" + std::to_string(FDaemon) + "/status");
        std::string line;
        long count = -1;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                count = std::stol(line.substr(line.find(':') + 1));
        return count;
    };
    // The last client of the start-up check has gone once nothing moves.
    long before = switches();
    ASSERT_TRUE(WaitFor([&] {
        usleep(100000);
        const long now = switches();
        const bool still = now == before;
        before = now;
        return still;
    }));
    usleep(1500000);
    EXPECT_EQ(switches(), before);

    // A client using a card makes it sample, and so wake.
    std::unique_ptr<TServiceClient> client = Connect();
    Read(*client, 0, 1);
    const long using_ = switches();
    usleep(100000);
    EXPECT_GT(switches(), using_ + 10);
}

// SIGHUP reads the cards file again: numbers listed before are stale, the
// new cards answer.
TEST_F(DaemonTest, SighupReadsTheCardsFileAgain)
{
    ASSERT_TRUE(StartDaemon()) << DaemonLog();
    std::unique_ptr<TServiceClient> client = Connect();
    const uint32_t before = Call(*client, RequestOf(TRequestType::rqCount)).Generation;
    DeclareCards("Bench port 300\nSecond port 310\n");
    kill(FDaemon, SIGHUP);
    ASSERT_TRUE(DaemonLogHas("serving 2 cards"));
    EXPECT_EQ(Call(*client, RequestOf(TRequestType::rqQuery, before, 0)).Card.Status, TStatus::stStale);
    const TResponse count = Call(*client, RequestOf(TRequestType::rqCount));
    EXPECT_EQ(count.Count, 2);
    EXPECT_EQ(Call(*client, RequestOf(TRequestType::rqQuery, count.Generation, 1)).Card.Name, "Second");

    // A cards file that is gone serves no cards, and says so.
    std::filesystem::remove(FCardsPath);
    kill(FDaemon, SIGHUP);
    ASSERT_TRUE(DaemonLogHas("no cards file at '" + FCardsPath + "'; serving no cards"));
    EXPECT_EQ(Call(*client, RequestOf(TRequestType::rqCount)).Count, 0);
}

}   // namespace
