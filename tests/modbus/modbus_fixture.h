// SPDX-License-Identifier: MIT
// brevant-modbus run as a program on the test's own simulated cards, and
// clients that speak to it byte by byte over loopback.
#pragma once

#include "tests/driver/driver_fixture.h"
#include "tests/modbus/modbus_frames.h"

#include <optional>
#include <string>
#include <vector>

namespace ModbusTest {

// Long enough never to be reached by a working server on a loaded machine;
// only keeps a broken one from hanging the test run.
constexpr int SafetyLimitMs = 10000;

// A connection to the server. Every wait ends at the safety limit.
class TRawClient {
public:
    // Connects to `host`:`port` from `source` (any loopback address) when given.
    TRawClient(const std::string& host, int port, const std::string& source = "");
    ~TRawClient();
    TRawClient(const TRawClient&) = delete;
    TRawClient& operator=(const TRawClient&) = delete;

    bool Connected() const { return FSocket >= 0; }
    // The client's end as the server logs it: "127.0.0.1:40000".
    std::string Name() const;
    void Send(const TBytes& bytes);
    // The next whole frame, by its length field; nothing when the server
    // closed the connection or sent nothing.
    std::optional<TBytes> Receive();
    // Sends `request` and waits for its response.
    std::optional<TBytes> Ask(const TBytes& request);
    // The server closed the connection, without sending anything first.
    bool ClosedByServer();

private:
    bool ReadExactly(uint8_t* data, size_t length);

    int FSocket = -1;
};

// The server as a child process, its log read line by line.
class TServerProcess {
public:
    // Starts brevant-modbus with `args` and waits for its first line; the
    // address and port are read from it.
    explicit TServerProcess(const std::vector<std::string>& args);
    ~TServerProcess();
    TServerProcess(const TServerProcess&) = delete;
    TServerProcess& operator=(const TServerProcess&) = delete;

    bool Listening() const { return FPort > 0; }
    int Port() const { return FPort; }
    // Waits until a log line holds `text`; true when one does.
    bool WaitForLog(const std::string& text);
    // How many log lines so far hold `text`.
    int CountLog(const std::string& text) const;
    const std::vector<std::string>& Log() const { return FLog; }
    // Ends the server with SIGTERM and returns its exit status.
    int Stop();

private:
    bool ReadLine(int timeoutMs);

    int FPid = -1;
    int FErr = -1;
    int FPort = 0;
    std::string FBuffered;
    std::vector<std::string> FLog;
};

class TModbusServerTest : public DriverTest::TStateFileTest {
protected:
    // brevant-sim with `args`, which must succeed; its output.
    std::string Sim(const std::vector<std::string>& args);
    // Waits until brevant-sim shows card `card`'s outputs as `hex`.
    bool WaitForOutputs(int card, const std::string& hex);
};

}   // namespace ModbusTest
