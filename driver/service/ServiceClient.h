// SPDX-License-Identifier: MIT
// A connection to the card service, as its clients hold it: connected and
// greeted, then one request and its answer at a time.
#pragma once

#include "driver/service/Protocol.h"

#include <memory>
#include <string>

namespace BrevantService {

// Where the service listens: $BREVANT_SOCKET, unless the process runs with
// raised privileges or it is empty, else /run/brevant/socket.
std::string ServiceSocketPath();

// How long an answer may take before the service is taken for gone.
constexpr int AnswerTimeoutMs = 10000;

class TServiceClient {
public:
    enum class TOutcome {
        coConnected,
        coNoService,   // nothing there, or nothing that accepts the connection
        coRefused,     // the service accepted the connection and then refused the client
    };

    // Connects to the service at `path` and says hello; on anything but
    // coConnected, null and why.
    static std::unique_ptr<TServiceClient> Connect(const std::string& path, TOutcome& outcome, std::string& why);
    ~TServiceClient();
    TServiceClient(const TServiceClient&) = delete;
    TServiceClient& operator=(const TServiceClient&) = delete;

    bool Send(const TRequest& request, std::string& why);
    // The next answer; -1 waits as long as it takes. False, with why, when
    // none came or it was not an answer.
    bool Receive(TResponse& response, int timeoutMs, std::string& why);
    // Send and Receive within AnswerTimeoutMs.
    bool Call(const TRequest& request, TResponse& response, std::string& why);

    int Fd() const { return FFd; }
    uint16_t Version() const { return FVersion; }

private:
    explicit TServiceClient(int fd) : FFd(fd) {}

    int FFd;
    std::string FIn;
    uint16_t FVersion = 0;
};

}   // namespace BrevantService
