// SPDX-License-Identifier: MIT
#include "driver/service/CardSetLoader.h"

#include "driver/sim/CardsFile.h"
#include "driver/sim/HardwareCards.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace BrevantService {

namespace {

// A cards file is a few lines; anything longer is not one.
constexpr size_t CardsFileLongest = 1 << 20;

bool ReadText(const std::string& path, std::string& text, std::string& why)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0) {
        why = std::strerror(errno);
        return false;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(file, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            why = std::strerror(errno);
        else if (text.size() + static_cast<size_t>(n) > CardsFileLongest)
            why = "longer than " + std::to_string(CardsFileLongest) + " bytes";
        if (n <= 0 || !why.empty())
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(file);
    return why.empty();
}

}   // namespace

TCardSet LoadCardSet(const std::string& path, std::vector<std::string>& problems)
{
    TCardSet set;
    std::string text;
    std::string why;
    if (!ReadText(path, text, why)) {
        problems.push_back("cards file '" + path + "': " + why + "; serving no cards");
        set.Cards = std::make_unique<BrevantCards::THardwareCards>(std::vector<BrevantCards::TCardDeclaration>{}, "");
        return set;
    }
    const BrevantCards::TCardsFile file = BrevantCards::ParseCardsFile(text);
    for (const BrevantCards::TCardsFileProblem& problem : file.Problems)
        problems.push_back("cards file '" + path + "', line " + std::to_string(problem.Line) + ": " + problem.Reason +
                           "; that card is left out");
    const char* sysRoot = secure_getenv("BREVANT_SYSROOT");
    auto cards = std::make_unique<BrevantCards::THardwareCards>(file.Cards, sysRoot ? sysRoot : "");
    for (const std::string& problem : cards->Problems())
        problems.push_back(problem);
    set.Cards = std::move(cards);
    set.Policies.resize(file.Cards.size());
    return set;
}

}   // namespace BrevantService
