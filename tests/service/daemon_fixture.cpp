// SPDX-License-Identifier: MIT
#include "tests/service/daemon_fixture.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ServiceTest {

namespace {

constexpr uint32_t PortSpaceSize = 0x400;

std::string BinFolder()
{
    const char* bin = std::getenv("BOARDSETUP_BIN");
    // Returns an empty string when the variable is unset; SetUp asserts that it is not empty.
    return bin ? bin : "";
}

int WaitForExit(pid_t pid)
{
    int status = 0;
    // Retries while a signal interrupts the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A process ended by a signal gives -1, not its signal number.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Connectable(const std::string& path)
{
    TServiceClient::TOutcome outcome;
    std::string why;
    // Success only shows that the daemon accepts clients; the returned client is dropped straight
    // away.
    return TServiceClient::Connect(path, outcome, why) != nullptr;
}

}   // namespace

bool WaitFor(const std::function<bool()>& done, double seconds)
{
    // steady_clock keeps changes to the wall clock from moving the limit. done is checked before
    // the time, so it runs at least once even with a limit of 0.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

uint64_t MonotonicUs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}

void TDaemonTest::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "brevantd-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FFolder = pattern;
    FRoot = FFolder + "/root";
    FCardsPath = FFolder + "/cards";
    FSocketPath = FFolder + "/run/socket";
    std::filesystem::create_directories(FRoot + "/dev");
    std::filesystem::create_directories(FFolder + "/run");
    // Fills the file with PortSpaceSize zero bytes, so every port reads 0 until something writes
    // it.
    std::ofstream(FRoot + "/dev/port", std::ios::binary) << std::string(PortSpaceSize, '\0');
    // As root the daemon gets a fixed group number; otherwise it gets the test's own primary
    // group.
    FGroup = getuid() == 0 ? 4242 : getgid();
    // This check comes after the folder exists, so TearDown, which gtest also runs after a failed
    // SetUp, still removes it.
    ASSERT_FALSE(BinFolder().empty()) << "BOARDSETUP_BIN is not set";
}

void TDaemonTest::TearDown()
{
    if (FDaemon > 0)
        StopDaemon();
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing inside TearDown.
    std::filesystem::remove_all(FFolder, ignored);
}

void TDaemonTest::DeclareCards(const std::string& text) { std::ofstream(FCardsPath) << text; }

pid_t TDaemonTest::Spawn(const std::vector<std::string>& options)
{
    std::vector<std::string> argv{BinFolder() + "/brevantd", "--socket", FSocketPath, "--cards", FCardsPath, "--group",
                                  std::to_string(FGroup)};
    argv.insert(argv.end(), options.begin(), options.end());
    const std::string log = FFolder + "/brevantd.log";
    const pid_t pid = fork();
    if (pid == 0) {
        // The log is opened for appending, so several daemons started in one test write to one
        // log, which the DaemonLog checks read across runs. dup2 gives stderr a descriptor without
        // O_CLOEXEC, so stderr survives execv while the original descriptor closes.
        const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        dup2(file, STDERR_FILENO);
        // BREVANT_SYSROOT points the daemon at FRoot, where dev/port is the plain file. LISTEN_PID
        // is removed so a value inherited from the test's environment is not taken as systemd
        // socket activation.
        setenv("BREVANT_SYSROOT", FRoot.c_str(), 1);
        unsetenv("LISTEN_PID");
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Exit code 127 means execv failed.
        _exit(127);
    }
    return pid;
}

bool TDaemonTest::StartDaemon(const std::vector<std::string>& options)
{
    FDaemon = Spawn(options);
    bool ended = false;
    // Polls until the daemon either exits on its own or accepts a connection. A daemon that has
    // exited is reaped here by WNOHANG, which is why FDaemon is cleared at 613, so TearDown never
    // signals a reaped pid.
    const bool ready = WaitFor([&] {
        int status = 0;
        ended = waitpid(FDaemon, &status, WNOHANG) == FDaemon;
        return ended || Connectable(FSocketPath);
    });
    if (ended)
        FDaemon = -1;
    // Returns false on timeout as well, with FDaemon still set so TearDown stops that daemon.
    return ready && !ended;
}

int TDaemonTest::RunDaemon(const std::vector<std::string>& options)
{
    const pid_t pid = Spawn(options);
    int status = 0;
    // If the daemon is still running after the default 10 seconds, it is killed and reaped, and
    // the test fails.
    if (!WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; })) {
        kill(pid, SIGKILL);
        WaitForExit(pid);
        ADD_FAILURE() << "brevantd did not end";
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int TDaemonTest::StopDaemon()
{
    if (FDaemon <= 0)
        return -1;
    kill(FDaemon, SIGTERM);
    // Blocks until the daemon has handled SIGTERM and exited.
    const int status = WaitForExit(FDaemon);
    FDaemon = -1;
    return status;
}

std::string TDaemonTest::DaemonLog() const
{
    std::ifstream in(FFolder + "/brevantd.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TDaemonTest::DaemonLogHas(const std::string& text, double seconds) const
{
    // Polls, because the daemon may not have written the line yet.
    return WaitFor([&] { return DaemonLog().find(text) != std::string::npos; }, seconds);
}

std::unique_ptr<TServiceClient> TDaemonTest::Connect()
{
    TServiceClient::TOutcome outcome;
    std::string why;
    std::unique_ptr<TServiceClient> client = TServiceClient::Connect(FSocketPath, outcome, why);
    // EXPECT rather than ASSERT lets the function still return; on failure it returns null, which
    // FetchLog checks.
    EXPECT_NE(client, nullptr) << why;
    return client;
}

TResponse TDaemonTest::Call(TServiceClient& client, const TRequest& request)
{
    TResponse response;
    std::string why;
    EXPECT_TRUE(client.Call(request, response, why)) << why;
    return response;
}

uint32_t TDaemonTest::Read(TServiceClient& client, uint32_t card, uint8_t offset)
{
    TRequest request = RequestOf(TRequestType::rqRead, CurrentGeneration, card);
    request.Offset = offset;
    return Call(client, request).Value;
}

TStatus TDaemonTest::Write(TServiceClient& client, uint32_t card, uint8_t offset, uint8_t value)
{
    TRequest request = RequestOf(TRequestType::rqWrite, CurrentGeneration, card);
    request.Offset = offset;
    request.Value = value;
    return Call(client, request).Status;
}

TResponse TDaemonTest::Watchdog(TServiceClient& client, uint32_t card, TWatchdogAction action, uint32_t argument)
{
    TRequest request = RequestOf(TRequestType::rqWatchdog, CurrentGeneration, card);
    request.Action = action;
    request.Argument = argument;
    return Call(client, request);
}

TLog TDaemonTest::FetchLog(uint32_t card, uint64_t sinceUs)
{
    TLog log;
    std::unique_ptr<TServiceClient> client = Connect();
    if (!client)
        return log;
    TRequest request = RequestOf(TRequestType::rqLog, CurrentGeneration, card);
    request.SinceUs = sinceUs;
    std::string why;
    TResponse response;
    EXPECT_TRUE(client->Call(request, response, why)) << why;
    // The first answer is the head. Answers of type rsLogChanges follow, and the first answer of
    // any other type ends the loop; it must be rsLogEnd, whose EndUs closes the log.
    log.Head = response.Head;
    while (client->Receive(response, AnswerTimeoutMs, why) && response.Type == TResponseType::rsLogChanges)
        log.Changes.insert(log.Changes.end(), response.Changes.begin(), response.Changes.end());
    EXPECT_EQ(response.Type, TResponseType::rsLogEnd) << why;
    log.EndUs = response.EndUs;
    return log;
}

uint8_t TDaemonTest::PortByte(uint32_t address) const
{
    std::ifstream in(FRoot + "/dev/port", std::ios::binary);
    // In the file, the byte offset is the port address.
    in.seekg(address);
    return static_cast<uint8_t>(in.get());
}

void TDaemonTest::SetPortByte(uint32_t address, uint8_t value) const
{
    const int file = open((FRoot + "/dev/port").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(file, 0);
    ASSERT_EQ(pwrite(file, &value, 1, address), 1);
    close(file);
}

}   // namespace ServiceTest
