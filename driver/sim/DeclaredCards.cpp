// SPDX-License-Identifier: MIT
#include "driver/sim/DeclaredCards.h"

#include "driver/sim/CardsFile.h"
#include "driver/sim/FileTrust.h"
#include "driver/sim/HardwareCards.h"
#include "driver/sim/SimNames.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BrevantCards {

namespace {

// A cards file is a few lines; anything longer is not one.
constexpr size_t CardsFileLongest = 1 << 20;

// An unset variable and one that secure_getenv hides from a privileged process both give an empty
// string, which the callers treat as unset.
std::string Environment(const char* name)
{
    const char* value = secure_getenv(name);
    return value ? value : "";
}

// rrMissing leads to the simulated cards. rrFailed leads to no cards at all.
enum class TReadResult { rrRead, rrMissing, rrFailed };

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Opens the cards file when it is one that no one but root and the user can
// change. Its type is checked before it is opened, so that opening a device
// or a FIFO put in its place cannot act or block, and the file opened is
// checked to be the one examined.
TReadResult OpenCardsFile(const std::string& path, int& file, std::string& error)
{
    // `fail` stores the message and yields rrFailed, so each refusal below is a single return.
    const auto fail = [&error](std::string problem) {
        error = std::move(problem);
        return TReadResult::rrFailed;
    };
    std::string folderPath;
    std::string name;
    // Later lookups go through this folder's descriptor, so the name resolves in the folder whose
    // permissions are checked.
    const TFileDescriptor folder(OpenFolderOf(path, folderPath, name));
    if (folder.Fd < 0)
        return errno == ENOENT ? TReadResult::rrMissing : fail(SystemError("cannot open its folder"));
    struct stat info {};
    if (fstat(folder.Fd, &info) != 0)
        return fail(SystemError("cannot examine its folder"));
    if (std::optional<std::string> problem = FolderProblem(info, folderPath))
        return fail(*problem);
    // AT_SYMLINK_NOFOLLOW examines a link itself rather than where it leads.
    if (fstatat(folder.Fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? TReadResult::rrMissing : fail(SystemError("cannot examine it"));
    // A symbolic link counts only when root owns it and the file it leads to.
    const std::string linkRepair = "; put the file itself in its place";
    const mode_t link = info.st_mode;
    if (S_ISLNK(link)) {
        if (info.st_uid != 0)
            return fail("a symbolic link that root does not own" + linkRepair);
        // This follows the link, so from here `info` describes the target. It is the target's
        // identity that the opened file is compared with below.
        if (fstatat(folder.Fd, name.c_str(), &info, 0) != 0)
            return errno == ENOENT
                       ? TReadResult::rrMissing
                       : fail(SystemError("a symbolic link to a file that cannot be examined") + linkRepair);
        if (info.st_uid != 0)
            return fail("a symbolic link to a file that root does not own" + linkRepair);
    }
    if (!S_ISREG(info.st_mode))
        return fail("not a regular file");

    // O_NOFOLLOW is set only when no link was found. A link put in the file's place after the
    // check then makes the open fail rather than be followed, while an accepted link must be
    // followed.
    const int noFollow = S_ISLNK(link) ? 0 : O_NOFOLLOW;
    // O_NONBLOCK keeps the open from waiting on a FIFO swapped in after the check.
    TFileDescriptor opened(openat(folder.Fd, name.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | noFollow));
    struct stat openedInfo {};
    if (opened.Fd < 0)
        return fail(SystemError("cannot open it"));
    // Matching device and inode show that the file opened is the one examined. Any replacement
    // between fstatat and openat is refused.
    if (fstat(opened.Fd, &openedInfo) != 0 || openedInfo.st_dev != info.st_dev || openedInfo.st_ino != info.st_ino)
        return fail("changed while it was being opened; try again");
    if (std::optional<std::string> problem = RootOrOwnFileProblem(openedInfo, path))
        return fail(*problem);
    // The descriptor passes to the caller, which closes it.
    file = opened.Release();
    return TReadResult::rrRead;
}

TReadResult ReadCardsFile(const std::string& path, std::string& text, std::string& error)
{
    int file = -1;
    const TReadResult opened = OpenCardsFile(path, file, error);
    if (opened != TReadResult::rrRead)
        return opened;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(file, buffer, sizeof buffer);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = std::strerror(errno);
        else if (text.size() + static_cast<size_t>(n) > CardsFileLongest)
            error = "longer than " + std::to_string(CardsFileLongest) + " bytes";
        // The size is checked before appending, so `text` never exceeds CardsFileLongest. A read
        // of 0 is the end of the file.
        if (n <= 0 || !error.empty())
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    // The file is closed on every path once it has been opened.
    close(file);
    return error.empty() ? TReadResult::rrRead : TReadResult::rrFailed;
}

void Report(const std::string& problem) { std::fprintf(stderr, "Brevant: %s\n", problem.c_str()); }

}   // namespace

TDeclaredCards ReadDeclaredCards(const std::string& path, const std::string& sysRoot)
{
    TDeclaredCards declared;
    const std::string file = "cards file " + BrevantSim::SimQuoted(path);
    std::string text;
    std::string error;
    switch (ReadCardsFile(path, text, error)) {
    case TReadResult::rrMissing: declared.Missing = true; return declared;
    case TReadResult::rrFailed: {
        // The machine declares cards, so the simulated ones would mislead.
        declared.Problems = {file + ": " + error + "; carrying on with no cards"};
        // A backend without cards still carries the error, so its Problems() reports why nothing
        // is served.
        declared.Cards = std::make_unique<THardwareCards>(std::vector<TCardDeclaration>{}, "",
                                                          std::vector<std::string>{file + ": " + error});
        return declared;
    }
    case TReadResult::rrRead: break;
    }
    TCardsFile cardsFile = ParseCardsFile(text);
    std::vector<std::string> problems;
    for (size_t card = 0; card < cardsFile.Cards.size(); ++card)
        if (const std::optional<std::string>& problem = cardsFile.Cards[card].Problem)
            problems.push_back(file + ", line " + std::to_string(cardsFile.Cards[card].Line) + ": " + *problem +
                               "; card " + std::to_string(card) + " does not answer");
    auto cards = std::make_unique<THardwareCards>(cardsFile.Cards, sysRoot, problems);
    // The backend's own Problems() is used because it may add cards it could not open to the line
    // problems passed in.
    declared.Problems = cards->Problems();
    declared.Cards = std::move(cards);
    declared.Lines = std::move(cardsFile.Cards);
    return declared;
}

std::unique_ptr<TCardBackend> OpenDeclaredCards()
{
    // An empty value, whether unset or hidden from a privileged process, falls back to the default
    // path.
    std::string path = Environment("BREVANT_CARDS");
    if (path.empty())
        path = DefaultCardsPath;
    TDeclaredCards declared = ReadDeclaredCards(path, Environment("BREVANT_SYSROOT"));
    for (const std::string& problem : declared.Problems)
        Report(problem);
    // Null when no cards file exists, which leaves the choice of the simulated cards to the
    // caller.
    return std::move(declared.Cards);
}

}   // namespace BrevantCards
