// SPDX-License-Identifier: MIT
#include "driver/service/SinceTime.h"

#include <charconv>
#include <ctime>

namespace BrevantService {

namespace {

constexpr uint64_t UsPerSecond = 1000000;

// A whole number from the front of `text`, which moves past it.
bool TakeNumber(std::string_view& text, uint64_t& value, size_t longest = 12)
{
    // The digit count is capped at longest, 12 by default, so the number fits in uint64_t. For
    // example, "2026-12" with longest 4 takes 2026 and leaves "-12".
    size_t digits = 0;
    while (digits < text.size() && digits < longest && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0 || std::from_chars(text.data(), text.data() + digits, value).ec != std::errc())
        return false;
    text.remove_prefix(digits);
    return true;
}

bool Take(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

// A number followed by exactly one unit name and nothing else: "90s" gives 90,000,000, while "5 s"
// and "5x" give nullopt. The check count <= UINT64_MAX / Us keeps the product from overflowing.
std::optional<uint64_t> Duration(std::string_view text)
{
    uint64_t count = 0;
    if (!TakeNumber(text, count))
        return std::nullopt;
    struct TUnit {
        std::string_view Name;
        uint64_t Us;
    };
    static constexpr TUnit units[] = {{"us", 1},
                                      {"ms", 1000},
                                      {"s", UsPerSecond},
                                      {"m", 60 * UsPerSecond},
                                      {"h", 3600 * UsPerSecond},
                                      {"d", 86400 * UsPerSecond}};
    for (const TUnit& unit : units)
        if (text == unit.Name && count <= UINT64_MAX / unit.Us)
            return count * unit.Us;
    return std::nullopt;
}

// [YYYY-MM-DD(T| )]HH:MM[:SS[.ffffff]], local time.
std::optional<uint64_t> ClockTime(std::string_view text, uint64_t nowWallUs)
{
    const time_t now = static_cast<time_t>(nowWallUs / UsPerSecond);
    tm when{};
    // Without a date, the year, month and day are today's local ones, taken from this breakdown of
    // the current time.
    localtime_r(&now, &when);
    // The text counts as dated when it is longer than 10 characters and has '-' at index 4:
    // "2026-12-17 14:05" is dated, "14:05" is not.
    const bool dated = text.size() > 10 && text[4] == '-';
    uint64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    if (dated) {
        if (!TakeNumber(text, year, 4) || !Take(text, '-') || !TakeNumber(text, month, 2) || !Take(text, '-') ||
            !TakeNumber(text, day, 2) || !(Take(text, 'T') || Take(text, ' ')))
            return std::nullopt;
        when.tm_year = static_cast<int>(year) - 1900;
        when.tm_mon = static_cast<int>(month) - 1;
        when.tm_mday = static_cast<int>(day);
    }
    if (!TakeNumber(text, hour, 2) || !Take(text, ':') || !TakeNumber(text, minute, 2))
        return std::nullopt;
    if (Take(text, ':') && !TakeNumber(text, second, 2))
        return std::nullopt;
    uint64_t fractionUs = 0;
    if (Take(text, '.')) {
        const size_t digits = text.size();
        // Everything after the '.' must be 1 to 6 digits, which are scaled to microseconds: ".25"
        // takes 25 and becomes 250000.
        if (digits == 0 || digits > 6 || !TakeNumber(text, fraction, 6))
            return std::nullopt;
        fractionUs = fraction;
        for (size_t i = digits; i < 6; ++i)
            fractionUs *= 10;
    }
    // A second value of 60 is accepted, which leaves room for a leap second.
    if (!text.empty() || hour > 23 || minute > 59 || second > 60 ||
        (dated && (month < 1 || month > 12 || day < 1 || day > 31)))
        return std::nullopt;
    when.tm_hour = static_cast<int>(hour);
    when.tm_min = static_cast<int>(minute);
    when.tm_sec = static_cast<int>(second);
    // A tm_isdst of -1 lets mktime decide whether daylight saving time applies.
    when.tm_isdst = -1;
    time_t seconds = mktime(&when);
    if (seconds == static_cast<time_t>(-1))
        return std::nullopt;
    // A time of day still to come today means yesterday's.
    if (!dated && static_cast<uint64_t>(seconds) * UsPerSecond + fractionUs > nowWallUs) {
        when.tm_mday -= 1;
        when.tm_isdst = -1;
        seconds = mktime(&when);
    }
    return static_cast<uint64_t>(seconds) * UsPerSecond + fractionUs;
}

}   // namespace

std::optional<uint64_t> ParseSince(std::string_view text, uint64_t nowWallUs, std::string& why)
{
    // Durations are tried first, so "5m" is read as five minutes ago; a duration reaching back
    // past the epoch is rejected.
    if (const std::optional<uint64_t> ago = Duration(text)) {
        if (*ago > nowWallUs) {
            why = "'" + std::string(text) + "' ago is before 1970";
            return std::nullopt;
        }
        return nowWallUs - *ago;
    }
    const std::optional<uint64_t> at = ClockTime(text, nowWallUs);
    if (!at) {
        why = "'" + std::string(text) +
              "' is neither a time ago (90s, 5m, 2h) nor a clock time (14:05, 2026-12-17 14:05:30)";
        return std::nullopt;
    }
    // A dated time after now is rejected here.
    if (*at > nowWallUs) {
        why = "'" + std::string(text) + "' is still to come";
        return std::nullopt;
    }
    return at;
}

}   // namespace BrevantService
