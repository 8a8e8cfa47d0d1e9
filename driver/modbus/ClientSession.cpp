// SPDX-License-Identifier: MIT
#include "driver/modbus/ClientSession.h"

#include <modbus/modbus.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <poll.h>
#include <sys/socket.h>

namespace BrevantModbus {

namespace {

// libmodbus's own limit between two bytes of one frame.
constexpr int ByteTimeoutMs = 500;

// Turns the errno left by a failed modbus_receive into the reason in the session's summary line;
// any other code gets the system's own text for it.
const char* ReceiveProblem(int error)
{
    switch (error) {
    case ECONNRESET: return "closed by the client";
    case ETIMEDOUT: return "incomplete frame";
    case EMBBADDATA: return "frame longer than 260 bytes";
    default: return std::strerror(error);
    }
}

// libmodbus reads as much of a frame as its function code tells it; a frame
// whose length field claims more (a function libmodbus does not know, or
// bytes in excess) is read to its end, so that the stream stays in step and
// the request can be answered. False when those bytes do not come.
bool ReadRestOfFrame(int socket, uint8_t* frame, size_t& length)
{
    // Modbus TCP frames start with a 6-byte header whose bytes 4 and 5 count the bytes after it,
    // so a length field of 6 means a 12-byte frame; when libmodbus already read that much, or the
    // claim would not fit the buffer, nothing more is read and the frame goes on as received.
    const size_t claimed = static_cast<size_t>(frame[4] << 8 | frame[5]) + 6;
    if (claimed <= length || claimed > MaxFrameLength)
        return true;
    while (length < claimed) {
        pollfd readable{socket, POLLIN, 0};
        // Each wait lasts at most ByteTimeoutMs; a timeout or a poll error counts as bytes that
        // did not come.
        if (poll(&readable, 1, ByteTimeoutMs) <= 0)
            return false;
        // Asks only for the missing bytes, so that the start of the client's next frame stays in
        // the socket; 0 means the peer closed.
        const ssize_t n = recv(socket, frame + length, claimed - length, 0);
        if (n <= 0)
            return false;
        length += static_cast<size_t>(n);
    }
    return true;
}

bool SendAll(int socket, const uint8_t* data, size_t length)
{
    while (length > 0) {
        // send may take only part of the data, so the loop goes on from where it stopped;
        // MSG_NOSIGNAL turns a closed peer into an error rather than SIGPIPE, and an interrupted
        // call is simply repeated.
        const ssize_t n = send(socket, data, length, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

struct TSessionCounts {
    unsigned Requests = 0;
    unsigned Exceptions = 0;
    unsigned Writes = 0;
};

std::string Summary(const TClientRecord& client, const std::string& reason, const TSessionCounts& counts,
                    std::chrono::steady_clock::duration length)
{
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f",
                  std::chrono::duration_cast<std::chrono::duration<double>>(length).count());
    // For example "peer: closed by the client after 3.2 s, 5 requests (0 exceptions, 2 writes)",
    // with the seconds to one decimal.
    return client.Peer + ": " + reason + " after " + seconds + " s, " + std::to_string(counts.Requests) +
           " requests (" + std::to_string(counts.Exceptions) + " exceptions, " + std::to_string(counts.Writes) +
           " writes)";
}

}   // namespace

void ServeClient(TClientRecord& client, const TSessionContext& context)
{
    const auto start = TClientRecord::TClock::now();
    TSessionCounts counts;
    std::string reason;
    // No connection is made with this address: the context only reads from the client's socket,
    // which is attached below.
    modbus_t* reader = modbus_new_tcp("127.0.0.1", MODBUS_TCP_DEFAULT_PORT);
    try {
        // Built inside the try so that a failure here also ends the session with a reason rather
        // than leaving the thread.
        TRequestHandler handler(context.Cards, context.Options);
        if (!reader || modbus_set_socket(reader, client.Socket) != 0)
            throw std::runtime_error("cannot make a libmodbus context");
        uint8_t frame[MaxFrameLength];
        // Every way out of the loop sets a reason, which the summary line needs.
        while (reason.empty()) {
            const int received = modbus_receive(reader, frame);
            if (received < 0) {
                reason = ReceiveProblem(errno);
                break;
            }
            size_t length = static_cast<size_t>(received);
            if (!ReadRestOfFrame(client.Socket, frame, length)) {
                reason = "incomplete frame";
                break;
            }
            const auto now = TClientRecord::TClock::now();
            // Kept as ticks since the clock's epoch because the atomic holds the clock's rep; the
            // server's idle check turns it back into a time point.
            client.LastHeard = now.time_since_epoch().count();
            const TAnswer answer = handler.Answer(std::span<const uint8_t>(frame, length));
            // A zero length means there is nothing to send back, and the handler's problem ends
            // the session.
            if (answer.Length == 0) {
                reason = answer.Problem;
                break;
            }
            ++counts.Requests;
            counts.Exceptions += answer.ExceptionCode != 0;
            counts.Writes += answer.WrittenCard.has_value();
            // A write tells the watchdog which card this client holds and when; any other request
            // only tells it the client is still heard from.
            if (context.Watchdog && answer.WrittenCard)
                context.Watchdog->Wrote(client.Id, *answer.WrittenCard, now);
            else if (context.Watchdog)
                context.Watchdog->Heard(client.Id, now);
            if (!SendAll(client.Socket, answer.Response.data(), answer.Length))
                reason = "closed by the client";
        }
    } catch (const std::exception& error) {
        reason = error.what();
    }
    // When the server shut the socket down, the receive fails like a client closing; the server's
    // own reason is the one logged.
    if (const char* serverReason = client.CloseReason.load())
        reason = serverReason;
    if (reader) {
        // The socket stays the server's.
        modbus_set_socket(reader, -1);
        modbus_free(reader);
    }
    // Lets the watchdog drop this client, so that the cards it wrote can fall to the safe outputs.
    if (context.Watchdog)
        context.Watchdog->Gone(client.Id);
    context.Log(Summary(client, reason, counts, TClientRecord::TClock::now() - start));
    // Set last: once it is true the server joins the thread, closes the socket and frees this
    // record.
    client.Ended = true;
}

}   // namespace BrevantModbus
