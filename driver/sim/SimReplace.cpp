// SPDX-License-Identifier: MIT
#include "driver/sim/SimFile.h"

#include "driver/sim/FileTrust.h"
#include "driver/sim/SimFileChecks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BrevantSim {

using BrevantCards::TFileDescriptor;

namespace {

// A new file is written as NAME.new-XXXXXX beside the state file NAME.
constexpr const char* AsideMark = ".new-";
constexpr size_t AsideSuffixLength = 6;
constexpr const char AsideCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// A reset that leaves its new file this long untouched has ended without
// putting it in place.
constexpr time_t StaleAsideSeconds = 60;

// The file `name` in `folder` may be replaced: there is none, or it is a card
// state file of the user's own (any file of the user's own with `force`).
bool MayReplace(int folder, const std::string& name, bool force, std::string& error)
{
    struct stat info {};
    switch (SimExamine(folder, name, info, error)) {
    case TSimFound::sfNothing: return true;
    case TSimFound::sfRefused: return false;
    case TSimFound::sfFile: break;
    }
    if (!SimCheckOwnFile(info, error))
        return false;
    const TFileDescriptor file(SimOpenExamined(folder, name, O_RDONLY, info, "cannot open it", error));
    if (file.Fd < 0)
        return false;
    if (!force && info.st_size > 0 && !SimHasHeader(file.Fd)) {
        error = SimUnknownHeader;
        return false;
    }
    return true;
}

bool IsAsideName(const std::string& entry, const std::string& name)
{
    const std::string prefix = name + AsideMark;
    if (entry.size() != prefix.size() + AsideSuffixLength || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t at = prefix.size(); at < entry.size(); ++at)
        if (std::strchr(AsideCharacters, entry[at]) == nullptr)
            return false;
    return true;
}

// Removes the new files of resets that never put theirs in place: those of
// the user's own, untouched for a while, so that a reset running now keeps
// its own.
void RemoveStaleAsides(int folder, const std::string& name)
{
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            close(listing);
        return;
    }
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(entries)) {
        struct stat info {};
        if (IsAsideName(entry->d_name, name) && fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == geteuid() && now - info.st_mtime > StaleAsideSeconds)
            unlinkat(folder, entry->d_name, 0);
    }
    closedir(entries);
}

// Creates NAME.new-XXXXXX in `folder` (mode 0600) and sets `aside` to its name.
int CreateAside(int folder, const std::string& name, std::string& aside)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[AsideSuffixLength];
        if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            return -1;
        aside = name + AsideMark;
        for (unsigned char byte : random)
            aside += AsideCharacters[byte % (sizeof AsideCharacters - 1)];
        const int fd = openat(folder, aside.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                              0600);
        if (fd >= 0 || errno != EEXIST) {
            if (fd >= 0)
                fchmod(fd, 0600);   // whatever the umask left
            return fd;
        }
    }
    return -1;
}

}   // namespace

bool SimReplaceFile(const std::string& path, const std::vector<TSimCardSpec>& cards, bool force, std::string& error)
{
    std::string name;
    const TFileDescriptor folder(SimOpenFolder(path, name, "cannot create a new file next to it", error));
    if (folder.Fd < 0 || !MayReplace(folder.Fd, name, force, error))
        return false;
    RemoveStaleAsides(folder.Fd, name);

    auto image = std::make_unique<TSimImage>();
    SimBuildImage(*image, cards);
    std::string aside;
    TFileDescriptor file(CreateAside(folder.Fd, name, aside));
    if (file.Fd < 0) {
        error = SimSystemError("cannot create a new file next to it");
        return false;
    }
    bool placed = SimWriteAll(file.Fd, image.get(), sizeof *image);
    if (!placed)
        error = SimSystemError("cannot write a new file next to it");
    else if (!(placed = renameat(folder.Fd, aside.c_str(), folder.Fd, name.c_str()) == 0))
        error = SimSystemError("cannot put the new file in its place");
    if (!placed)
        unlinkat(folder.Fd, aside.c_str(), 0);
    return placed;
}

}   // namespace BrevantSim
