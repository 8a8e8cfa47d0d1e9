// SPDX-License-Identifier: MIT
#include "driver/sim/CardLogCommand.h"

#include "driver/service/ChangeExport.h"
#include "driver/service/ServiceClient.h"
#include "driver/service/SinceTime.h"
#include "driver/service/SystemClock.h"
#include "driver/sim/CardToolText.h"

#include <cstdio>
#include <optional>

namespace BrevantCards {

namespace {

using namespace BrevantService;

// Status 2 is for a command line that cannot be used and 1 for anything that fails later. A full
// recording with nothing lost ends with 0.
constexpr int ExitUsage = 2;
constexpr int ExitFailure = 1;

// An empty SinceWallUs means no --since was given, and the output is VCD unless --format csv is
// given.
struct TLogOptions {
    uint32_t Card = 0;
    std::optional<uint64_t> SinceWallUs;
    bool Follow = false;
    TExportFormat Format = TExportFormat::efVcd;
};

int Usage(const std::string& problem)
{
    std::fprintf(stderr, "brevant-card: %s\nusage: brevant-card\n%s", problem.c_str(), LogUsage);
    return ExitUsage;
}

int Fail(const std::string& problem)
{
    std::fprintf(stderr, "brevant-card: %s\n", problem.c_str());
    return ExitFailure;
}

// Gives an exit status after printing the usage when the arguments cannot be used, and nullopt
// once `options` is filled. The card number must come first and the options may follow in any
// order. A repeated --format overwrites the earlier one.
std::optional<int> ParseOptions(const std::vector<std::string>& args, TLogOptions& options)
{
    if (args.empty())
        return Usage("'log' needs a card number");
    if (!ParseCardNumber(args[0], options.Card))
        return Usage("bad card number '" + args[0] + "'");
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--follow") {
            options.Follow = true;
            continue;
        }
        if (option != "--since" && option != "--format")
            return Usage("unknown option '" + option + "'");
        // This check comes before `++i`, so the value read below is always inside `args`.
        if (i + 1 == args.size())
            return Usage("'" + option + "' needs a value");
        const std::string& value = args[++i];
        if (option == "--format") {
            if (value != "vcd" && value != "csv")
                return Usage("the format '" + value + "' is neither vcd nor csv");
            options.Format = value == "csv" ? TExportFormat::efCsv : TExportFormat::efVcd;
            continue;
        }
        std::string why;
        // The current wall-clock time is passed in so that a relative TIME such as 90s is counted
        // back from now. `why` carries the reason when TIME cannot be read.
        options.SinceWallUs = ParseSince(value, ClockUs(CLOCK_REALTIME), why);
        if (!options.SinceWallUs)
            return Usage(why);
    }
    return std::nullopt;
}

// Empty text succeeds without touching stdout. Each piece is flushed at once so that a --follow
// reader sees changes as they arrive. A short write or failed flush gives false, and the callers
// then exit with status 1 without a message.
bool Write(const std::string& text)
{
    return text.empty() ||
           (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0);
}

}   // namespace

int RunLogCommand(const std::vector<std::string>& args, const std::string& version)
{
    TLogOptions options;
    // A status here means ParseOptions has already printed the usage.
    if (const std::optional<int> status = ParseOptions(args, options))
        return *status;

    TServiceClient::TOutcome outcome;
    std::string why;
    std::unique_ptr<TServiceClient> client = TServiceClient::Connect(ServiceSocketPath(), outcome, why);
    if (!client)
        return Fail("recording needs the card service brevantd: " + why);
    TResponse card;
    // The card is queried first, so a card that does not answer is refused before any log is
    // requested. Its name also goes into the recording header.
    if (!client->Call(RequestOf(TRequestType::rqQuery, CurrentGeneration, options.Card), card, why))
        return Fail(why);
    if (card.Type != TResponseType::rsCard || card.Card.Status != TStatus::stOk)
        return Fail("card " + std::to_string(options.Card) + ": " + StatusText(card.Card.Status));

    // The service keeps monotonic times: a wall-clock time is taken back by
    // as much as it lies before now.
    TRequest request = RequestOf(TRequestType::rqLog, CurrentGeneration, options.Card);
    request.Follow = options.Follow;
    // Example: a --since time 60 s before now, with the monotonic clock at 1000 s, gives SinceUs
    // of 940 s. When the time lies before the monotonic clock's start, SinceUs is clamped to 1.
    if (options.SinceWallUs) {
        const uint64_t ago = ClockUs(CLOCK_REALTIME) - *options.SinceWallUs;
        const uint64_t now = ClockUs(CLOCK_MONOTONIC);
        request.SinceUs = ago < now ? now - ago : 1;
    }
    TResponse head;
    if (!client->Call(request, head, why))
        return Fail(why);
    if (head.Type != TResponseType::rsLogHead || head.Head.Status != TStatus::stOk)
        return Fail("card " + std::to_string(options.Card) + ": " + StatusText(head.Head.Status));

    std::unique_ptr<TChangeWriter> writer = MakeChangeWriter(options.Format);
    TRecordingInfo info;
    info.Card = options.Card;
    info.Name = card.Card.Name;
    info.Head = head.Head;
    info.Version = "brevant-card " + version;
    if (!Write(writer->Begin(info)))
        return ExitFailure;
    uint64_t lost = 0;
    for (;;) {
        TResponse response;
        // With --follow the wait has no limit (-1); otherwise each message must come within
        // AnswerTimeoutMs.
        if (!client->Receive(response, options.Follow ? -1 : AnswerTimeoutMs, why))
            return Fail(why);
        // rsLogEnd closes the output with the end time the service reports.
        if (response.Type == TResponseType::rsLogEnd) {
            if (!Write(writer->End(response.EndUs)))
                return ExitFailure;
            break;
        }
        if (response.Type != TResponseType::rsLogChanges)
            return Fail("the card service sent something else than changes");
        // Lost changes are counted rather than ending the run, so the recording is still written
        // in full and only the exit status reports the loss.
        lost += response.Lost;
        if (response.Lost > 0)
            std::fprintf(stderr, "brevant-card: %llu changes came faster than they could be written and were lost\n",
                         static_cast<unsigned long long>(response.Lost));
        if (!Write(writer->Add(response.Changes)))
            return ExitFailure;
    }
    return lost > 0 ? ExitFailure : 0;
}

}   // namespace BrevantCards
