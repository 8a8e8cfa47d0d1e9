#include "driver/sim/DeclaredCards.h"

#include "driver/sim/CardsFile.h"
#include "driver/sim/HardwareCards.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace BrevantCards {

namespace {

// A cards file is a few lines; anything longer is not one.
constexpr size_t CardsFileLongest = 1 << 20;

std::string Environment(const char* name)
{
    const char* value = secure_getenv(name);
    return value ? value : "";
}

enum class TReadResult { rrRead, rrMissing, rrFailed };

TReadResult ReadCardsFile(const std::string& path, std::string& text, std::string& error)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        if (errno == ENOENT)
            return TReadResult::rrMissing;
        error = std::strerror(errno);
        return TReadResult::rrFailed;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(file, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = std::strerror(errno);
        else if (text.size() + static_cast<size_t>(n) > CardsFileLongest)
            error = "longer than " + std::to_string(CardsFileLongest) + " bytes";
        if (n <= 0 || !error.empty())
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(file);
    return error.empty() ? TReadResult::rrRead : TReadResult::rrFailed;
}

}   // namespace

std::unique_ptr<TCardBackend> OpenDeclaredCards()
{
    std::string path = Environment("BREVANT_CARDS");
    if (path.empty())
        path = DefaultCardsPath;
    std::string text;
    std::string error;
    switch (ReadCardsFile(path, text, error)) {
    case TReadResult::rrMissing: return nullptr;
    case TReadResult::rrFailed:
        // The machine declares cards, so the simulated ones would mislead.
        std::fprintf(stderr, "Brevant: cards file '%s': %s; carrying on with no cards\n", path.c_str(), error.c_str());
        return std::make_unique<THardwareCards>(std::vector<TCardDeclaration>{}, "");
    case TReadResult::rrRead: break;
    }
    const TCardsFile file = ParseCardsFile(text);
    for (const TCardsFileProblem& problem : file.Problems)
        std::fprintf(stderr, "Brevant: cards file '%s', line %d: %s; that card is left out\n", path.c_str(),
                     problem.Line, problem.Reason.c_str());
    auto cards = std::make_unique<THardwareCards>(file.Cards, Environment("BREVANT_SYSROOT"));
    for (const std::string& problem : cards->Problems())
        std::fprintf(stderr, "Brevant: %s\n", problem.c_str());
    return cards;
}

}   // namespace BrevantCards
