// SPDX-License-Identifier: MIT
// The least an idle program polling every 15 ms can cost: a loop that only
// sleeps, the yardstick bench/idle_wakeups.sh measures relvane against. With
// the argument "poll" it waits on a quiet socket instead, as a program that
// also waits for a window server's input must.
#include <poll.h>
#include <sys/socket.h>
#include <time.h>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "poll") == 0) {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
            return 1;
        pollfd quiet{ends[0], POLLIN, 0};
        for (;;)
            poll(&quiet, 1, 15);
    }
    const timespec period{0, 15'000'000};
    for (;;)
        nanosleep(&period, nullptr);
}
