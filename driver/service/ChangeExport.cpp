// SPDX-License-Identifier: MIT
#include "driver/service/ChangeExport.h"

#include <cstdio>
#include <ctime>

namespace BrevantService {

namespace {

// One line per bit of the 32-bit state word, so VcdCode gives the identifiers '!' through '@'.
constexpr int LineCount = 32;

// VCD identifiers: one printable character per line, from '!'.
char VcdCode(int bit) { return static_cast<char>('!' + bit); }

// Text that cannot end a VCD section early or break a CSV row.
std::string Printable(const std::string& text)
{
    // Each byte below 0x20, DEL and '$' becomes '?'; other bytes, including those from 0x80 up,
    // pass unchanged.
    std::string printable;
    for (char c : text)
        printable += (static_cast<unsigned char>(c) < 0x20 || c == '$' || c == 0x7F) ? '?' : c;
    return printable;
}

// Keeps the last state written, so that Add writes only the bits that differ, and the last time
// marker, so that each '#time' line appears once and times never go back.
class TVcdWriter : public TChangeWriter {
public:
    std::string Begin(const TRecordingInfo& info) override
    {
        // File times are microseconds since the recording's monotonic start; the wall time appears
        // only in $date.
        FStartUs = info.Head.StartUs;
        FState = info.Head.State;
        std::string text;
        text += "$date\n   " + UtcTime(info.Head.StartWallUs) + "\n$end\n";
        text += "$version\n   " + Printable(info.Version) + "\n$end\n";
        text += "$comment\n   card " + std::to_string(info.Card) + " '" + Printable(info.Name) + "', sampled every " +
                std::to_string(info.Head.SamplePeriodUs) + " us; " + std::to_string(info.Head.Dropped) +
                " changes dropped, " + std::to_string(info.Head.LateSamples) + " samples late\n$end\n";
        text += "$timescale 1us $end\n";
        text += "$scope module card" + std::to_string(info.Card) + " $end\n";
        for (int bit = 0; bit < LineCount; ++bit)
            text += std::string("$var wire 1 ") + VcdCode(bit) + " " + LineName(bit) + " $end\n";
        text += "$upscope $end\n$enddefinitions $end\n#0\n$dumpvars\n";
        for (int bit = 0; bit < LineCount; ++bit)
            text += Level(bit, FState);
        text += "$end\n";
        return text;
    }

    std::string Add(const std::vector<TChange>& changes) override
    {
        std::string text;
        for (const TChange& change : changes) {
            // XOR picks the changed bits: state 0x5 after 0x1 gives 0x4, so only in2 is written. A
            // change equal to the last state writes nothing, not even a time.
            const uint32_t changed = change.State ^ FState;
            if (changed == 0)
                continue;
            // Times only grow: a change no later than the last one written
            // joins its block.
            const uint64_t time = change.TimeUs > FStartUs ? change.TimeUs - FStartUs : 0;
            // FLastTime starts at 0, so a change at time 0, or one before the start (clamped to
            // 0), joins the #0 block of the opening dump.
            if (time > FLastTime) {
                text += "#" + std::to_string(time) + "\n";
                FLastTime = time;
            }
            for (int bit = 0; bit < LineCount; ++bit)
                if (changed >> bit & 1)
                    text += Level(bit, change.State);
            FState = change.State;
        }
        return text;
    }

    // A last time marker shows how long the last levels held; readers that
    // turn the file into samples need it to show the last change at all.
    std::string End(uint64_t endUs) override
    {
        const uint64_t time = endUs > FStartUs ? endUs - FStartUs : 0;
        // An end at or before the last marker adds nothing, since the last change's own marker
        // already covers it.
        if (time <= FLastTime)
            return "";
        FLastTime = time;
        return "#" + std::to_string(time) + "\n";
    }

private:
    static std::string Level(int bit, uint32_t state)
    {
        // A VCD scalar change: '0' or '1' followed directly by the line's identifier.
        return std::string(1, "01"[state >> bit & 1]) + VcdCode(bit) + "\n";
    }

    uint64_t FStartUs = 0;
    uint64_t FLastTime = 0;   // "#0" opens the file
    uint32_t FState = 0;
};

// Stamps rows with UTC wall times by adding each change's monotonic offset to the wall time at the
// start. The wall clock is read only once, so later steps of it do not show.
class TCsvWriter : public TChangeWriter {
public:
    std::string Begin(const TRecordingInfo& info) override
    {
        FStartUs = info.Head.StartUs;
        FStartWallUs = info.Head.StartWallUs;
        FState = info.Head.State;
        // A header row, then one row per line with its level at the start, all stamped with the
        // start time.
        std::string text = "time,line,level\n";
        const std::string time = UtcTime(FStartWallUs);
        for (int bit = 0; bit < LineCount; ++bit)
            text += Row(time, bit, FState);
        return text;
    }

    std::string Add(const std::vector<TChange>& changes) override
    {
        std::string text;
        for (const TChange& change : changes) {
            const uint32_t changed = change.State ^ FState;
            if (changed == 0)
                continue;
            const uint64_t since = change.TimeUs > FStartUs ? change.TimeUs - FStartUs : 0;
            // A change 2,500,000 us after a start at wall time 1,000,000 us is stamped at
            // 3,500,000 us.
            const std::string time = UtcTime(FStartWallUs + since);
            for (int bit = 0; bit < LineCount; ++bit)
                if (changed >> bit & 1)
                    text += Row(time, bit, change.State);
            FState = change.State;
        }
        return text;
    }

    // CSV has no end marker; the last row of each line holds until the file ends.
    std::string End(uint64_t) override { return ""; }

private:
    static std::string Row(const std::string& time, int bit, uint32_t state)
    {
        return time + "," + LineName(bit) + "," + "01"[state >> bit & 1] + "\n";
    }

    uint64_t FStartUs = 0;
    uint64_t FStartWallUs = 0;
    uint32_t FState = 0;
};

}   // namespace

// Any format other than efCsv gives VCD.
std::unique_ptr<TChangeWriter> MakeChangeWriter(TExportFormat format)
{
    if (format == TExportFormat::efCsv)
        return std::make_unique<TCsvWriter>();
    return std::make_unique<TVcdWriter>();
}

// Bits 16 and up count again from 0: bit 20 gives "out4".
std::string LineName(int bit) { return (bit < 16 ? "in" : "out") + std::to_string(bit % 16); }

std::string UtcTime(uint64_t wallUs)
{
    // Whole seconds go through gmtime_r and strftime. The remaining microseconds are appended as
    // six digits, so 1,500,000 gives 1970-01-01T00:00:01.500000Z.
    const time_t seconds = static_cast<time_t>(wallUs / 1000000);
    tm utc{};
    gmtime_r(&seconds, &utc);
    char text[48];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%06uZ", static_cast<unsigned>(wallUs % 1000000));
    return text;
}

}   // namespace BrevantService
