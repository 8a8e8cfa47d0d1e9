// SPDX-License-Identifier: MIT
#include "driver/service/ServiceClient.h"

#include "driver/service/SocketSetup.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace BrevantService {

std::string ServiceSocketPath()
{
    // secure_getenv returns null when the process runs with raised privileges, so the default path
    // is used then, and also when the variable is empty.
    const char* path = secure_getenv("BREVANT_SOCKET");
    return path && path[0] ? path : DefaultSocketPath;
}

std::unique_ptr<TServiceClient> TServiceClient::Connect(const std::string& path, TOutcome& outcome, std::string& why)
{
    // The outcome starts pessimistic and is raised as steps pass: coNoService until connect
    // succeeds, then coRefused until the hello is answered.
    outcome = TOutcome::coNoService;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating NUL, which is why the check uses >= and why
    // memcpy copies size() + 1 bytes.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        why = "the socket path '" + path + "' is empty or too long";
        return nullptr;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        why = std::string("socket: ") + std::strerror(errno);
        return nullptr;
    }
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        why = "'" + path + "': " + std::strerror(errno);
        close(fd);
        return nullptr;
    }
    // From here on the client owns the descriptor, so each early return below closes it through
    // the destructor.
    std::unique_ptr<TServiceClient> client(new TServiceClient(fd));
    outcome = TOutcome::coRefused;
    TResponse answer;
    TRequest hello = RequestOf(TRequestType::rqHello);
    hello.Magic = ProtocolMagic;
    hello.Version = ProtocolVersion;
    // A service that refuses the client says why at once and closes, which
    // the hello may find: the reason is read all the same.
    std::string sendProblem;
    const bool sent = client->Send(hello, sendProblem);
    if (!client->Receive(answer, AnswerTimeoutMs, why)) {
        why = "the card service at '" + path + "' did not answer hello: " + (sent ? why : sendProblem);
        return nullptr;
    }
    if (answer.Type == TResponseType::rsRefused) {
        why = "the card service at '" + path + "' refused: " + answer.Text;
        return nullptr;
    }
    // Accepts any version from 1 to ProtocolVersion; zero or a newer version is rejected.
    if (answer.Type != TResponseType::rsHello || answer.Version == 0 || answer.Version > ProtocolVersion) {
        why = "the card service at '" + path + "' speaks a protocol this library does not";
        return nullptr;
    }
    // The version the service answered with is kept for the caller.
    client->FVersion = answer.Version;
    outcome = TOutcome::coConnected;
    return client;
}

TServiceClient::~TServiceClient() { close(FFd); }

bool TServiceClient::Send(const TRequest& request, std::string& why)
{
    const std::string frame = EncodeRequest(request);
    // Loops over partial sends until the whole frame is out. With MSG_NOSIGNAL, a closed peer
    // gives an EPIPE error instead of a signal, and a send of 0 bytes also counts as failure.
    for (size_t done = 0; done < frame.size();) {
        const ssize_t sent = send(FFd, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0) {
            why = std::string("the card service is gone: ") + std::strerror(errno);
            return false;
        }
        done += static_cast<size_t>(sent);
    }
    return true;
}

bool TServiceClient::Receive(TResponse& response, int timeoutMs, std::string& why)
{
    using namespace std::chrono;
    // The deadline is fixed once, so retries after EINTR or after a partial frame do not extend
    // it.
    const steady_clock::time_point until = steady_clock::now() + milliseconds(timeoutMs);
    for (;;) {
        TFrame frame;
        size_t used = 0;
        // FIn may already hold a whole frame from an earlier read, so parsing comes before
        // polling; bytes past that frame stay in FIn for the next call.
        const TFrameState state = ParseFrame(FIn, ResponseBodyLongest, frame, used);
        if (state == TFrameState::fsOversized) {
            why = "the card service sent an answer too long to be one";
            return false;
        }
        if (state == TFrameState::fsComplete) {
            const bool decoded = DecodeResponse(frame, response, why);
            FIn.erase(0, used);
            if (!decoded)
                why = "the card service sent " + why;
            return decoded;
        }
        // A negative timeout waits without end; otherwise the remaining milliseconds are clamped
        // at 0, so a passed deadline polls once without waiting.
        int wait = -1;
        if (timeoutMs >= 0)
            wait = static_cast<int>(
                std::max<int64_t>(0, duration_cast<milliseconds>(until - steady_clock::now()).count()));
        pollfd fd{FFd, POLLIN, 0};
        const int ready = poll(&fd, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            why = "the card service did not answer within " + std::to_string(timeoutMs) + " ms";
            return false;
        }
        char buffer[4096];
        // A poll error other than EINTR becomes got -1, so the errno from poll is the one
        // reported.
        const ssize_t got = ready < 0 ? -1 : recv(FFd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            why = got == 0 ? "the card service closed the connection" : std::string(std::strerror(errno));
            return false;
        }
        FIn.append(buffer, static_cast<size_t>(got));
    }
}

bool TServiceClient::Call(const TRequest& request, TResponse& response, std::string& why)
{
    return Send(request, why) && Receive(response, AnswerTimeoutMs, why);
}

}   // namespace BrevantService
