// SPDX-License-Identifier: MIT
#include "tests/modbus/modbus_fixture.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ModbusTest {

namespace {

using TClock = std::chrono::steady_clock;

// Clamps to 0 because poll treats a negative timeout as waiting forever. A passed deadline becomes
// an immediate check instead.
int MillisecondsLeft(TClock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// A timeout, an error or an interrupted poll all count as not readable. End of stream does count
// as readable, so the caller's recv or read then returns 0.
bool WaitReadable(int fd, int timeoutMs)
{
    pollfd readable{fd, POLLIN, 0};
    return poll(&readable, 1, timeoutMs) > 0;
}

// A socket address for `host` (IPv4 or IPv6) and `port`.
socklen_t MakeAddress(const std::string& host, int port, sockaddr_storage& address)
{
    // Zeroing the storage leaves the IPv6 flow and scope fields at 0. Only numeric IPv4 and IPv6
    // literals are accepted, IPv4 first; any host name throws.
    address = {};
    auto& v4 = reinterpret_cast<sockaddr_in&>(address);
    if (inet_pton(AF_INET, host.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<uint16_t>(port));
        return sizeof v4;
    }
    auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
    if (inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<uint16_t>(port));
        return sizeof v6;
    }
    throw std::runtime_error("not an address: " + host);
}

}   // namespace

// A failed socket, bind or connect leaves FSocket at -1 rather than throwing. Only an unparseable
// address throws. Binding the source with port 0 lets the system pick the local port.
TRawClient::TRawClient(const std::string& host, int port, const std::string& source)
{
    sockaddr_storage address;
    const socklen_t length = MakeAddress(host, port, address);
    FSocket = socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (FSocket < 0)
        return;
    if (!source.empty()) {
        sockaddr_storage from;
        const socklen_t fromLength = MakeAddress(source, 0, from);
        if (bind(FSocket, reinterpret_cast<sockaddr*>(&from), fromLength) != 0) {
            close(FSocket);
            FSocket = -1;
            return;
        }
    }
    if (connect(FSocket, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        close(FSocket);
        FSocket = -1;
    }
}

TRawClient::~TRawClient()
{
    if (FSocket >= 0)
        close(FSocket);
}

// Returns the local end as address:port, with brackets around an IPv6 address, or an empty string
// when there is no socket.
std::string TRawClient::Name() const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (FSocket < 0 || getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return "";
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        return std::string(text) + ":" + std::to_string(ntohs(v4.sin_port));
    }
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    return "[" + std::string(text) + "]:" + std::to_string(ntohs(v6.sin6_port));
}

// MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE that would end the
// test. The result is ignored, so failures show up in the following Receive.
void TRawClient::Send(const TBytes& bytes)
{
    if (FSocket >= 0) [[maybe_unused]]
        const ssize_t ignored = send(FSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

// One deadline covers the whole read, not each chunk. The loop is needed because recv may return
// fewer bytes than asked for. It returns false on a timeout, on a close (recv returns 0) or on an
// error.
bool TRawClient::ReadExactly(uint8_t* data, size_t length)
{
    const auto deadline = TClock::now() + std::chrono::milliseconds(SafetyLimitMs);
    while (length > 0) {
        if (!WaitReadable(FSocket, MillisecondsLeft(deadline)))
            return false;
        const ssize_t n = recv(FSocket, data, length, 0);
        if (n <= 0)
            return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

// Reads the 6-byte header first, whose bytes 4-5 hold the big-endian count of bytes that follow.
// For example, 00 06 there makes a 12-byte frame. It returns nullopt if either part is short.
std::optional<TBytes> TRawClient::Receive()
{
    TBytes frame(6);
    if (FSocket < 0 || !ReadExactly(frame.data(), 6))
        return std::nullopt;
    frame.resize(6 + (frame[4] << 8 | frame[5]));
    if (!ReadExactly(frame.data() + 6, frame.size() - 6))
        return std::nullopt;
    return frame;
}

std::optional<TBytes> TRawClient::Ask(const TBytes& request)
{
    Send(request);
    return Receive();
}

// Waits up to SafetyLimitMs and is true only for an orderly close or a reset. A timeout, or data
// arriving instead, gives false, and in that case one byte of the data is consumed.
bool TRawClient::ClosedByServer()
{
    if (FSocket < 0 || !WaitReadable(FSocket, SafetyLimitMs))
        return false;
    uint8_t byte = 0;
    const ssize_t n = recv(FSocket, &byte, 1, 0);
    return n == 0 || (n < 0 && errno == ECONNRESET);
}

TServerProcess::TServerProcess(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{DriverTest::BinFolder() + "/brevant-modbus"};
    argv.insert(argv.end(), args.begin(), args.end());
    int err[2];
    // O_CLOEXEC keeps both pipe ends out of any other process this test starts. In the child, dup2
    // gives fd 2 a copy without that flag, so the server keeps its stderr.
    if (pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // Flushing before fork stops buffered output from being written twice, once by each process.
    std::fflush(nullptr);
    FPid = fork();
    if (FPid == 0) {
        dup2(err[1], STDERR_FILENO);
        std::vector<char*> pointers;
        for (std::string& arg : argv)
            pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        execv(pointers[0], pointers.data());
        // If execv fails, _exit leaves without running the parent's exit handlers or flushing its
        // buffers in the child.
        _exit(127);
    }
    // The parent must drop the write end so that read sees end of stream once the server exits.
    // Otherwise ReadLine would wait out its whole timeout.
    close(err[1]);
    FErr = err[0];
    // If no first line arrives in time, FPort is left unchanged.
    if (!ReadLine(SafetyLimitMs))
        return;
    // "brevant-modbus: listening on ADDRESS:PORT (...)"
    const std::string& first = FLog.front();
    // 13 is the length of "listening on ". The port is taken after the last colon, so a bracketed
    // IPv6 address with inner colons parses too.
    const size_t at = first.find("listening on ");
    const size_t space = first.find(' ', at + 13);
    if (at == std::string::npos || space == std::string::npos)
        return;
    const std::string address = first.substr(at + 13, space - at - 13);
    FPort = std::stoi(address.substr(address.rfind(':') + 1));
}

TServerProcess::~TServerProcess()
{
    if (FPid > 0)
        Stop();
    if (FErr >= 0)
        close(FErr);
}

// Each call logs at most one complete line, and a partial line stays in FBuffered for the next
// call. A final line without a newline is never logged.
bool TServerProcess::ReadLine(int timeoutMs)
{
    const auto deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const size_t newline = FBuffered.find('\n');
        if (newline != std::string::npos) {
            FLog.push_back(FBuffered.substr(0, newline));
            FBuffered.erase(0, newline + 1);
            return true;
        }
        if (!WaitReadable(FErr, MillisecondsLeft(deadline)))
            return false;
        char buffer[1024];
        const ssize_t n = read(FErr, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        FBuffered.append(buffer, static_cast<size_t>(n));
    }
}

// Counts the lines that contain the text, not how many times it occurs.
int TServerProcess::CountLog(const std::string& text) const
{
    int count = 0;
    for (const std::string& line : FLog)
        count += line.find(text) != std::string::npos;
    return count;
}

// Lines logged before this call count too, so an earlier match returns at once.
bool TServerProcess::WaitForLog(const std::string& text)
{
    const auto deadline = TClock::now() + std::chrono::milliseconds(SafetyLimitMs);
    while (CountLog(text) == 0)
        if (!ReadLine(MillisecondsLeft(deadline)))
            return false;
    return true;
}

// After SIGTERM, stderr is drained until end of stream or a quiet gap of SafetyLimitMs, so the log
// holds the shutdown messages. waitpid is retried on EINTR. The result is the exit status, or -1
// for a death by signal or when already stopped; FPid -1 keeps the destructor from stopping twice.
int TServerProcess::Stop()
{
    if (FPid <= 0)
        return -1;
    kill(FPid, SIGTERM);
    while (ReadLine(SafetyLimitMs)) {
    }
    int status = 0;
    while (waitpid(FPid, &status, 0) < 0 && errno == EINTR) {
    }
    FPid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string TModbusServerTest::Sim(const std::vector<std::string>& args)
{
    const DriverTest::TProcessResult result = DriverTest::RunSim(args);
    // EXPECT_EQ records a failure with the tool's stderr but lets the test go on, and the output
    // is returned either way.
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    return result.Out;
}

// Polls the simulator every 20 ms until its output equals the hex followed by a newline, and
// returns false once SafetyLimitMs has passed.
bool TModbusServerTest::WaitForOutputs(int card, const std::string& hex)
{
    const auto deadline = TClock::now() + std::chrono::milliseconds(SafetyLimitMs);
    while (TClock::now() < deadline) {
        if (Sim({"outputs", std::to_string(card)}) == hex + "\n")
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}   // namespace ModbusTest
