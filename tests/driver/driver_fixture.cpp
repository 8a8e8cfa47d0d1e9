// SPDX-License-Identifier: MIT
#include "tests/driver/driver_fixture.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace DriverTest {

namespace {

// Long enough never to be reached by a working program on a loaded machine;
// only keeps a broken one from hanging the test run.
constexpr int SafetyLimitMs = 10000;

// Reads until end of file or a read error and returns everything gathered so far in both cases;
// reads interrupted by a signal are retried rather than taken as the end.
std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(buffer, static_cast<size_t>(n));
    }
}

// A child that was killed by a signal or did not exit normally gives -1, the same value
// TProcessResult holds by default.
int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

int Wait(int pid)
{
    int status = 0;
    // waitpid is retried while a signal interrupts it, so the child is reaped and leaves no zombie
    // behind.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return ExitCodeOf(status);
}

// Runs only in a forked child and never returns: it changes the folder, then the group, then the
// user, then the environment, and finally replaces the process. The group is set before the user
// because, once the user id is dropped, the group can no longer be changed. Exit code 126 marks a
// failed setup step and 127 a failed execv. _exit skips the parent's atexit handlers and does not
// flush the stdio buffers copied by fork.
[[noreturn]] void ExecInChild(const std::vector<std::string>& argv, const TRunOptions& options)
{
    if (!options.WorkingDirectory.empty() && chdir(options.WorkingDirectory.c_str()) != 0)
        _exit(126);
    if (options.User && (setgid(*options.User) != 0 || setuid(*options.User) != 0))
        _exit(126);
    for (const auto& [name, value] : options.Environment) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    // execv needs a null-terminated array of char*; these pointers point into the caller's
    // strings, which stay alive until execv replaces the process.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // execv does not search PATH, so argv[0] must be a path to the program itself.
    execv(args[0], args.data());
    _exit(127);
}

}   // namespace

// The child's standard output is not redirected; only the string that body returns reaches Out,
// while its stderr goes through a pipe into Err.
TProcessResult RunInChild(const std::function<std::string()>& body)
{
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        throw std::runtime_error("pipe failed");
    // Flushing before fork stops text still sitting in stdio buffers from being written twice,
    // once by each process.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        close(err[0]);
        dup2(err[1], STDERR_FILENO);
        int code = 0;
        std::string text;
        try {
            text = body();
        } catch (...) {
            // An exception thrown by body gives exit code 3 and an empty Out.
            code = 3;
        }
        // Pushes stdio-buffered stderr text into the pipe before _exit, which would otherwise drop
        // it.
        std::fflush(nullptr);
        // write may accept only part of the text, so the loop resumes at the offset already done;
        // a failed write ends the child with code 4.
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = write(out[1], text.data() + done, text.size() - done);
            if (n <= 0)
                _exit(4);
            done += static_cast<size_t>(n);
        }
        _exit(code);
    }
    // The parent closes its write ends so that ReadAll sees end of file once the child exits;
    // otherwise the reads would block forever.
    close(out[1]);
    close(err[1]);
    TProcessResult result;
    result.Out = ReadAll(out[0]);
    result.Err = ReadAll(err[0]);
    close(out[0]);
    close(err[0]);
    result.ExitCode = Wait(pid);
    return result;
}

TProcessResult RunProgram(const std::vector<std::string>& argv, const TRunOptions& options)
{
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        throw std::runtime_error("pipe failed");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        close(err[0]);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        ExecInChild(argv, options);
    }
    close(out[1]);
    close(err[1]);
    // Both pipes are drained together so that neither stream can fill up
    // while the other is being read.
    TProcessResult result;
    // poll waits with no timeout (-1), so a child that keeps both pipes open without writing holds
    // up the caller.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.Out, &result.Err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // POLLHUP is checked as well as POLLIN because a closed pipe may report only a
            // hang-up; the read that follows returns 0 and retires that stream.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    // The child is reaped only after both of its streams have ended.
    result.ExitCode = Wait(pid);
    return result;
}

std::string BinFolder()
{
    const char* bin = std::getenv("BOARDSETUP_BIN");
    // An unset variable and an empty one are treated alike and raise an exception.
    if (!bin || !bin[0])
        throw std::runtime_error("BOARDSETUP_BIN is not set");
    return bin;
}

TProcessResult RunSim(const std::vector<std::string>& args, const TRunOptions& options)
{
    std::vector<std::string> argv{BinFolder() + "/brevant-sim"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, options);
}

// Only stdout is piped; stderr is inherited from the test process, and the child starts with
// default options.
TRunningProgram::TRunningProgram(const std::vector<std::string>& argv)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    std::fflush(nullptr);
    FPid = fork();
    if (FPid == 0) {
        close(out[0]);
        dup2(out[1], STDOUT_FILENO);
        ExecInChild(argv, {});
    }
    close(out[1]);
    FOut = out[0];
}

// The read end is closed first, so a child blocked on a full pipe gets an error instead of
// hanging; it is then sent SIGTERM and reaped.
TRunningProgram::~TRunningProgram()
{
    close(FOut);
    kill(FPid, SIGTERM);
    Wait(FPid);
}

// FBuffered keeps the bytes after the last newline returned, for later calls. Each poll gets its
// own SafetyLimitMs, so the total wait can be longer. Text after the final newline is never
// returned when the output ends.
std::optional<std::string> TRunningProgram::NextLine()
{
    for (;;) {
        const size_t newline = FBuffered.find('\n');
        if (newline != std::string::npos) {
            std::string line = FBuffered.substr(0, newline);
            FBuffered.erase(0, newline + 1);
            return line;
        }
        pollfd fd{FOut, POLLIN, 0};
        if (poll(&fd, 1, SafetyLimitMs) <= 0)
            return std::nullopt;
        char buffer[1024];
        const ssize_t n = read(FOut, buffer, sizeof buffer);
        if (n <= 0)
            return std::nullopt;
        FBuffered.append(buffer, static_cast<size_t>(n));
    }
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& content)
{
    // The mode given to open applies only to a new file and is reduced by the umask; fchmod then
    // sets 0600 on an existing file too. A single write is made, and a short write counts as a
    // failure.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot write " + path);
    fchmod(fd, 0600);
    const bool written = write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    close(fd);
    if (!written)
        throw std::runtime_error("cannot write " + path);
}

void TStateFileTest::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "brevant-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself, so pattern then holds the name of the
    // folder it created.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FFolder = pattern;
    FStatePath = FFolder + "/cards";
    // Setting this in the test process itself means every child started later inherits it.
    setenv("BREVANT_SIM", FStatePath.c_str(), 1);
    // A cards file of the machine's own must not take the simulated cards' place.
    setenv("BREVANT_CARDS", (FFolder + "/no-cards-file").c_str(), 1);
    // Nor a card service the machine runs.
    setenv("BREVANT_SOCKET", (FFolder + "/no-service").c_str(), 1);
}

void TStateFileTest::TearDown()
{
    unsetenv("BREVANT_SIM");
    unsetenv("BREVANT_CARDS");
    unsetenv("BREVANT_SOCKET");
    std::error_code ignored;
    // The folder's owner permissions are restored first, so remove_all still works if a test
    // removed them; errors are ignored during cleanup.
    std::filesystem::permissions(FFolder, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(FFolder, ignored);
}

}   // namespace DriverTest
