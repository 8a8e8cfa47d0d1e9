#include "driver/sim/SimFile.h"

#include "driver/sim/SimFileChecks.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BrevantSim {

namespace {

// The file now at `path` may be replaced: there is none, or it is a card
// state file of the user's own (any file of the user's own with `force`).
bool MayReplace(const std::string& path, bool force, std::string& error)
{
    // Non-blocking so that a FIFO in its place does not hang the open.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return true;
        error = SimOpenError(errno, "cannot open it");
        return false;
    }
    struct stat info {};
    bool allowed = SimCheckOwnFile(fd, error);
    if (allowed && !force && fstat(fd, &info) == 0 && info.st_size > 0 && !SimHasHeader(fd)) {
        error = SimUnknownHeader;
        allowed = false;
    }
    close(fd);
    return allowed;
}

bool WriteImage(int fd, const TSimImage& image)
{
    const char* bytes = reinterpret_cast<const char*>(&image);
    for (size_t done = 0; done < sizeof image;) {
        const ssize_t n = write(fd, bytes + done, sizeof image - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}   // namespace

bool SimReplaceFile(const std::string& path, const std::vector<TSimCardSpec>& cards, bool force, std::string& error)
{
    if (!MayReplace(path, force, error))
        return false;

    auto image = std::make_unique<TSimImage>();
    SimBuildImage(*image, cards);
    std::string aside = path + ".new-XXXXXX";
    const int fd = mkostemp(aside.data(), O_CLOEXEC);   // mode 0600
    if (fd < 0) {
        error = SimSystemError("cannot create a new file next to it");
        return false;
    }
    const bool written = WriteImage(fd, *image);
    if (!written)
        error = SimSystemError("cannot write a new file next to it");
    close(fd);
    if (written && rename(aside.c_str(), path.c_str()) == 0)
        return true;
    if (written)
        error = SimSystemError("cannot put the new file in its place");
    unlink(aside.c_str());
    return false;
}

}   // namespace BrevantSim
