// SPDX-License-Identifier: MIT
#include "driver/modbus/ModbusServer.h"

#include "driver/sim/CardToolText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

namespace BrevantModbus {

namespace {

// How many connections one wake-up accepts before the server looks at its
// clients again.
constexpr int AcceptsPerWake = 64;
// How many connections the system queues for this listener before they are accepted.
constexpr int ListenBacklog = 32;

bool IsAnyAddress(const TSocketAddress& address)
{
    if (address.Family() == AF_INET6)
        return IN6_IS_ADDR_UNSPECIFIED(&reinterpret_cast<const sockaddr_in6*>(address.Get())->sin6_addr);
    return reinterpret_cast<const sockaddr_in*>(address.Get())->sin_addr.s_addr == htonl(INADDR_ANY);
}

}   // namespace

TModbusServer::TModbusServer(const TServerOptions& options, TCardSource& cards, TLog log)
    : FOptions(options), FCards(cards), FLog(std::move(log))
{
    // The watchdog exists only when safe outputs are set; sessions and SetSafeOutputs skip it when
    // null.
    if (FOptions.SafeOutputs)
        FWatchdog = std::make_unique<TOutputWatchdog>(FOptions.SilenceTimeout);
    // Stop writes a byte to the write end, which wakes the poll in Run; non-blocking so that a
    // full pipe never blocks Stop, even in a signal handler.
    if (pipe2(FWake, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
}

TModbusServer::~TModbusServer()
{
    // Joins every client thread first, since those threads use the cards, options and log; only
    // then are the descriptors closed.
    EndClients();
    for (int fd : {FListener, FWake[0], FWake[1]})
        if (fd >= 0)
            close(fd);
}

bool TModbusServer::Listen(std::string& error)
{
    const TSocketAddress& address = FOptions.Listen;
    FListener = socket(address.Family(), SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (FListener < 0) {
        error = std::strerror(errno);
        return false;
    }
    const int on = 1;
    // Lets the server bind again at once after a restart, while connections of the former run are
    // still closing.
    setsockopt(FListener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // [::] serves IPv4 peers too, whatever the system's default; any other
    // IPv6 address only itself.
    if (address.Family() == AF_INET6) {
        const int v6Only = IsAnyAddress(address) ? 0 : 1;
        setsockopt(FListener, IPPROTO_IPV6, IPV6_V6ONLY, &v6Only, sizeof v6Only);
    }
    if (bind(FListener, address.Get(), address.Length) != 0 || listen(FListener, ListenBacklog) != 0) {
        error = std::strerror(errno);
        return false;
    }
    FBound.Length = sizeof FBound.Storage;
    // Reads back the bound address, so that a requested port 0 shows the port the system chose.
    getsockname(FListener, reinterpret_cast<sockaddr*>(&FBound.Storage), &FBound.Length);
    return true;
}

std::string TModbusServer::Address() const { return FormatAddress(FBound.Get()); }

void TModbusServer::Stop()
{
    const char wake = 1;
    // A failed write means the pipe is full, and a wake byte is then already waiting.
    [[maybe_unused]] const ssize_t ignored = write(FWake[1], &wake, 1);
}

int TModbusServer::TickMs() const
{
    // Often enough for the watchdog to keep its timeout closely; idle
    // timeouts are whole seconds.
    if (FOptions.SilenceTimeout)
        return static_cast<int>(std::clamp<int64_t>(FOptions.SilenceTimeout->count() / 10, 1, 50));
    return FWatchdog ? 50 : 250;
}

void TModbusServer::Run()
{
    bool acceptPaused = false;
    for (;;) {
        // After a failed accept (out of descriptors, say) the listener rests
        // for one tick rather than wake the loop at once again.
        pollfd fds[2] = {{acceptPaused ? -1 : FListener, POLLIN, 0}, {FWake[0], POLLIN, 0}};
        // An interrupted poll only starts the next round; any other poll error ends the server.
        if (poll(fds, 2, TickMs()) < 0 && errno != EINTR)
            break;
        // The wake byte is not read back, since the loop ends here.
        if (fds[1].revents & POLLIN)
            break;
        // Ended clients go before new ones are accepted, so that their places count toward
        // MaxClients again.
        Reap();
        // The pause happens only when the listener was readable and accepting failed for want of
        // resources.
        acceptPaused = (fds[0].revents & POLLIN) && !AcceptPending();
        const TClock::time_point now = TClock::now();
        CloseIdle(now);
        SetSafeOutputs(now);
    }
    EndClients();
}

bool TModbusServer::AcceptPending()
{
    // Bounded, so that a flood of connections cannot hold off the idle checks and the watchdog.
    for (int i = 0; i < AcceptsPerWake; ++i) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int socket = accept4(FListener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
        if (socket >= 0) {
            Admit(socket, reinterpret_cast<const sockaddr*>(&peer));
            continue;
        }
        // An empty queue, an interrupted call or a connection aborted before it was accepted just
        // ends this round; none of them pauses the listener.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED)
            return true;
        FLog(std::string("cannot accept a connection: ") + std::strerror(errno));
        return false;
    }
    return true;
}

void TModbusServer::Admit(int socket, const sockaddr* peer)
{
    const std::string name = FormatAddress(peer);
    // An empty allow list admits every peer.
    const bool allowed = FOptions.Allow.empty() ||
                         std::any_of(FOptions.Allow.begin(), FOptions.Allow.end(),
                                     [peer](const auto& range) { return range.Contains(peer); });
    std::string refusal;
    if (!allowed)
        refusal = "not in an allowed network";
    else if (FClients.size() >= static_cast<size_t>(FOptions.MaxClients))
        refusal = "already serving " + std::to_string(FClients.size()) + " clients, the most allowed";
    else if (socket >= FD_SETSIZE)
        refusal = "too many open files (libmodbus waits on descriptors below " + std::to_string(FD_SETSIZE) + ")";
    if (!refusal.empty()) {
        FLog("refused " + name + ": " + refusal);
        close(socket);
        return;
    }
    // Requests and responses are single small segments: send each at once.
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    // Each record is held by pointer so that its address stays fixed while its thread holds a
    // reference to it.
    auto client = std::make_unique<TClientRecord>();
    client->Id = FNextClientId++;
    client->Socket = socket;
    client->Peer = name;
    // The idle timeout counts from admission until the first frame comes.
    client->LastHeard = TClock::now().time_since_epoch().count();
    TClientRecord& record = *client;
    try {
        // When no thread can be started the record is dropped and the peer refused, never added to
        // the list.
        record.Thread = std::thread([this, &record] {
            const TSessionContext context{FCards, FOptions.Requests, FWatchdog.get(), FLog};
            ServeClient(record, context);
        });
    } catch (const std::system_error& error) {
        FLog("refused " + name + ": " + error.what());
        close(socket);
        return;
    }
    FClients.push_back(std::move(client));
}

void TModbusServer::Reap()
{
    for (auto client = FClients.begin(); client != FClients.end();) {
        if (!(*client)->Ended) {
            ++client;
            continue;
        }
        (*client)->Thread.join();
        // The socket is closed only after the join, since the session uses it until its thread
        // ends.
        close((*client)->Socket);
        client = FClients.erase(client);
    }
}

void TModbusServer::CloseIdle(TClock::time_point now)
{
    for (const auto& client : FClients) {
        const TClock::time_point heard{TClock::duration(client->LastHeard.load())};
        // Clients already ended or already being closed are skipped, so that the first close
        // reason stays.
        if (client->Ended || client->CloseReason || now - heard <= FOptions.IdleTimeout)
            continue;
        client->CloseReason = "silent longer than the idle timeout";
        // Shutting down makes the session's blocked receive fail so that its thread ends; Reap
        // closes the socket later.
        shutdown(client->Socket, SHUT_RDWR);
    }
}

void TModbusServer::SetSafeOutputs(TClock::time_point now)
{
    if (!FWatchdog)
        return;
    // SafeOutputs always has a value here, because the constructor makes the watchdog only when it
    // is set.
    const uint16_t safe = *FOptions.SafeOutputs;
    for (const uint32_t card : FWatchdog->Due(now)) {
        bool written = false;
        {
            // Holding the cards' lock keeps a client's read and its write of outputs from
            // interleaving with these writes.
            std::lock_guard<std::mutex> lock(FCards.Lock());
            // The high byte is written only when the low byte was.
            written = FCards.Write(card, OutputsLow, safe & 0xFF) && FCards.Write(card, OutputsHigh, safe >> 8);
        }
        const std::string what = "card " + std::to_string(card) + ": no writing client left";
        FLog(what +
             (FOptions.SilenceTimeout ? " (or heard within " + std::to_string(FOptions.SilenceTimeout->count()) + " ms)"
                                      : "") +
             (written ? ", outputs set to " : ", the card does not answer: could not set its outputs to ") +
             BrevantCards::Hex(safe, 4));
    }
}

void TModbusServer::EndClients()
{
    // Closing the listener first stops new clients from being admitted while the others end.
    if (FListener >= 0)
        close(FListener);
    FListener = -1;
    // All sockets are shut down before any thread is joined, so the sessions end together rather
    // than one after another.
    for (const auto& client : FClients) {
        // A reason already set, such as the idle timeout, is kept.
        if (!client->CloseReason)
            client->CloseReason = "the server stopped";
        shutdown(client->Socket, SHUT_RDWR);
    }
    for (const auto& client : FClients) {
        client->Thread.join();
        close(client->Socket);
    }
    FClients.clear();
    // The clients that held cards are gone: those cards fall now.
    SetSafeOutputs(TClock::now());
}

}   // namespace BrevantModbus
