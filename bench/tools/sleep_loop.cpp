// SPDX-License-Identifier: MIT
// sleep_loop PERIOD-MS [SECONDS] [poll]: the least a program waking every
// PERIOD-MS can cost, the yardstick the benchmark scripts measure against.
// It sleeps on an absolute schedule for SECONDS (0 or none: until it is
// ended); with "poll" it waits on a quiet socket instead, as a program that
// also waits for a window server's input must.
#include <poll.h>
#include <sys/socket.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

bool Elapsed(const timespec& now, const timespec& end)
{
    return end.tv_sec != 0 && (now.tv_sec > end.tv_sec || (now.tv_sec == end.tv_sec && now.tv_nsec >= end.tv_nsec));
}

void Advance(timespec& t, long nanoseconds)
{
    t.tv_nsec += nanoseconds;
    t.tv_sec += t.tv_nsec / 1000000000;
    t.tv_nsec %= 1000000000;
}

}   // namespace

int main(int argc, char** argv)
{
    const long periodMs = argc > 1 ? std::atol(argv[1]) : 0;
    const long seconds = argc > 2 ? std::atol(argv[2]) : 0;
    const bool onSocket = argc > 3 && std::strcmp(argv[3], "poll") == 0;
    if (periodMs <= 0 || seconds < 0)
        return 2;
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    timespec end{};
    if (seconds > 0) {
        end = next;
        end.tv_sec += seconds;
    }
    int ends[2];
    if (onSocket && socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return 1;
    pollfd quiet{ends[0], POLLIN, 0};
    while (!Elapsed(next, end)) {
        if (onSocket) {
            poll(&quiet, 1, static_cast<int>(periodMs));
            clock_gettime(CLOCK_MONOTONIC, &next);
        } else {
            Advance(next, periodMs * 1000000);
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        }
    }
}
