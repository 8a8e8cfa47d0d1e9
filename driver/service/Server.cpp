// SPDX-License-Identifier: MIT
#include "driver/service/Server.h"

#include "driver/service/PeerAccess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace BrevantService {

namespace {

// Bytes taken per recv call and the size of Read's stack buffer, so one wake-up moves at most 4096
// * 16 = 65536 bytes from a single client.
constexpr size_t ReadChunk = 4096;
// Reads per connection and wake-up, so that one busy client cannot keep the
// others (and the sampling) waiting.
constexpr int ReadsPerWake = 16;
// Clients turned away for a cap are logged at most once a second.
constexpr uint64_t TurnAwayLogIntervalUs = 1000000;

}   // namespace

// Keeps references to the service and the clock, so both must outlive the server; the options are
// copied, and the log and reload callbacks are moved in.
TServer::TServer(TCardService& service, TServiceClock& clock, const TServerOptions& options, TServiceLog log,
                 std::function<void()> reload)
    : FService(service), FClock(clock), FOptions(options), FLog(std::move(log)), FReload(std::move(reload))
{
}

TServer::~TServer()
{
    // The ids are collected first because Drop erases from FConnections, and erasing while looping
    // over the map itself would invalidate the loop's iterator.
    std::vector<uint64_t> sessions;
    for (const auto& [session, connection] : FConnections)
        sessions.push_back(session);
    for (uint64_t session : sessions)
        Drop(session);
}

bool TServer::Run(int listener, std::string& why)
{
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&signals, signal);
    // With SIGPIPE ignored, writing to a client that has gone yields an error instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
    // The three signals are blocked and then read through a signalfd, so they arrive as ordinary
    // poll events between iterations; the signalfd is made only if blocking succeeded.
    const int signalFd = sigprocmask(SIG_BLOCK, &signals, nullptr) == 0
                             ? signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK)
                             : -1;
    if (signalFd < 0) {
        why = std::string("cannot take the signals: ") + std::strerror(errno);
        return false;
    }
    std::vector<pollfd> fds;
    std::vector<uint64_t> polled;
    bool running = true;
    while (running) {
        // The poll set is rebuilt on every iteration: slot 0 is the signals, slot 1 the listener,
        // and slot i+2 the session polled[i]. POLLOUT is asked for only while the service has
        // bytes pending, because an idle writable socket would otherwise wake the loop at once.
        fds.assign({{signalFd, POLLIN, 0}, {listener, POLLIN, 0}});
        polled.clear();
        for (const auto& [session, connection] : FConnections) {
            const short events = FService.Pending(session).empty() ? POLLIN : POLLIN | POLLOUT;
            fds.push_back({connection.Fd, events, 0});
            polled.push_back(session);
        }
        // Nothing due means no time-out at all: an idle service sleeps until
        // a client or a signal comes.
        timespec wait{};
        timespec* timeout = nullptr;
        if (const std::optional<uint64_t> due = FService.NextDue()) {
            const uint64_t now = FClock.NowUs();
            // A due time already past gives zero, so ppoll returns at once and RunDue runs; for
            // example, 1,250,000 µs left becomes 1 s and 250,000,000 ns.
            const uint64_t left = *due > now ? *due - now : 0;
            wait.tv_sec = static_cast<time_t>(left / 1000000);
            wait.tv_nsec = static_cast<long>(left % 1000000) * 1000;
            timeout = &wait;
        }
        // On EINTR every revents keeps the zero set above, so the handling below skips each
        // descriptor and only RunDue and the flushes run.
        if (ppoll(fds.data(), fds.size(), timeout, nullptr) < 0 && errno != EINTR) {
            why = std::string("poll failed: ") + std::strerror(errno);
            running = false;
            break;
        }
        if (fds[0].revents & POLLIN) {
            signalfd_siginfo info{};
            // The signalfd is nonblocking, so this drains every queued signal and stops on EAGAIN.
            // A SIGHUP reloads in place, while SIGTERM or SIGINT ends the loop once the queue is
            // read.
            while (read(signalFd, &info, sizeof info) == sizeof info) {
                if (info.ssi_signo == SIGHUP) {
                    FReload();
                } else {
                    FLog(std::string("ending on ") + strsignal(static_cast<int>(info.ssi_signo)));
                    running = false;
                }
            }
            if (!running)
                break;
        }
        if (fds[1].revents & POLLIN)
            Accept(listener);
        // Sessions accepted in this round are not in polled. POLLHUP and POLLERR also lead into
        // Read, where recv returns 0 or an error and the session is dropped.
        for (size_t i = 0; i < polled.size(); ++i) {
            if (!(fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // The session is looked up again because an earlier step of this round may have
            // dropped it.
            auto found = FConnections.find(polled[i]);
            if (found != FConnections.end())
                Read(found->first, found->second);
        }
        // RunDue runs on every iteration, whether or not the time-out fired. Every connection is
        // then flushed, walking a copied id list because Flush may Drop.
        FService.RunDue();
        std::vector<uint64_t> sessions;
        for (const auto& [session, connection] : FConnections)
            sessions.push_back(session);
        for (uint64_t session : sessions) {
            auto found = FConnections.find(session);
            if (found != FConnections.end())
                Flush(session, found->second);
        }
    }
    close(signalFd);
    // Only the poll failure sets why, so an end by signal returns true.
    return why.empty();
}

size_t TServer::ConnectionsOf(uid_t uid) const
{
    size_t count = 0;
    // A linear count over all connections, done once for each accepted client.
    for (const auto& [session, connection] : FConnections)
        count += connection.Uid == uid;
    return count;
}

void TServer::Accept(int listener)
{
    // Takes every waiting client in one wake-up, until accept4 reports EAGAIN or EWOULDBLOCK.
    // EINTR and ECONNABORTED (a client gone before it was taken) retry, and any other error is
    // logged and ends this round.
    for (;;) {
        const int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
                FLog(std::string("cannot accept a client: ") + std::strerror(errno));
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        TPeer peer;
        std::string why;
        if (!PeerOf(fd, peer, why)) {
            TurnAway(fd, peer, why);
            continue;
        }
        // The caps are checked in order, the total first and then the per-user one. For example,
        // with MaxClientsPerUser 16, a uid already holding 16 connections is turned away. Clients
        // turned away here never get a session.
        if (FConnections.size() >= FOptions.MaxClients) {
            TurnAway(fd, peer, "the service has " + std::to_string(FOptions.MaxClients) + " clients, its most");
            continue;
        }
        if (ConnectionsOf(peer.Uid) >= FOptions.MaxClientsPerUser) {
            TurnAway(fd, peer,
                     "uid " + std::to_string(peer.Uid) + " has " + std::to_string(FOptions.MaxClientsPerUser) +
                         " connections, the most one user may have");
            continue;
        }
        // A peer that fails PeerAllowed still gets a session and a connection entry, through
        // Refuse, so whatever the service queues for it goes out through Flush like any other
        // answer.
        const uint64_t session = PeerAllowed(fd, peer, FOptions.Group, FOptions.GroupName, why)
                                     ? FService.Connect(peer)
                                     : FService.Refuse(peer, why);
        FConnections[session] = TConnection{fd, peer.Uid};
    }
}

void TServer::TurnAway(int fd, const TPeer& peer, const std::string& why)
{
    // One nonblocking, best-effort send whose result is ignored, then close; if the socket cannot
    // take the frame at once, the client gets no reason.
    const std::string frame = EncodeResponse(RefusalOf(why));
    (void)!send(fd, frame.data(), frame.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    close(fd);
    // A flood of clients must not flood the log as well.
    const uint64_t now = FClock.NowUs();
    // A zero FLastTurnAwayLogUs means nothing has been logged yet. For example, turn-aways 0.2 s
    // and 0.7 s after a logged one are only counted, and the first one a second or more later is
    // logged with "(and 2 more ...)".
    if (FLastTurnAwayLogUs != 0 && now - FLastTurnAwayLogUs < TurnAwayLogIntervalUs) {
        ++FTurnedAwayQuietly;
        return;
    }
    std::string line = "turned away client pid " + std::to_string(peer.Pid) + " (uid " + std::to_string(peer.Uid) +
                       "): " + why;
    if (FTurnedAwayQuietly > 0)
        line += " (and " + std::to_string(FTurnedAwayQuietly) + " more since the last such line)";
    FLog(line);
    FLastTurnAwayLogUs = now;
    FTurnedAwayQuietly = 0;
}

void TServer::Read(uint64_t session, TConnection& connection)
{
    char buffer[ReadChunk];
    // Stops after ReadsPerWake reads, or once the service marks the session Closing so that it
    // gets no more input; any unread bytes wait in the kernel for the next wake-up.
    for (int reads = 0; reads < ReadsPerWake && !FService.Closing(session); ++reads) {
        const ssize_t got = recv(connection.Fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            FService.Receive(session, std::string_view(buffer, static_cast<size_t>(got)));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // The client hung up, was killed, or its connection broke.
        Drop(session);
        return;
    }
}

void TServer::Flush(uint64_t session, TConnection& connection)
{
    // Pending is asked for again after each Sent call, which takes the sent bytes off; a partial
    // send simply loops with the rest.
    for (std::string_view pending = FService.Pending(session); !pending.empty(); pending = FService.Pending(session)) {
        const ssize_t sent = send(connection.Fd, pending.data(), pending.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            FService.Sent(session, static_cast<size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        // The socket buffer is full: the rest waits, and because Pending is still non-empty, Run
        // polls for POLLOUT on this session.
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        Drop(session);
        return;
    }
    // A client the service closed gets what could be sent at once, no more.
    if (FService.Closing(session))
        Drop(session);
}

void TServer::Drop(uint64_t session)
{
    // An unknown session is ignored, so dropping twice does no harm; otherwise it closes the
    // descriptor, erases the entry, and then tells the service.
    auto found = FConnections.find(session);
    if (found == FConnections.end())
        return;
    close(found->second.Fd);
    FConnections.erase(found);
    FService.Disconnect(session);
}

}   // namespace BrevantService
