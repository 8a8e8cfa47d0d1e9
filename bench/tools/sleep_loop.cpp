// SPDX-License-Identifier: MIT
// sleep_loop SECONDS: sleeps 1 ms at a time, on an absolute schedule, for
// SECONDS: the bare loop that the card service's sampling is measured
// against.
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    const long seconds = argc > 1 ? std::atol(argv[1]) : 10;
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (long tick = 0; tick < seconds * 1000; ++tick) {
        next.tv_nsec += 1000000;
        if (next.tv_nsec >= 1000000000) {
            next.tv_nsec -= 1000000000;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
}
