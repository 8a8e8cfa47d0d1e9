#include "driver/sim/SimFileChecks.h"

#include "driver/sim/SimLayout.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace BrevantSim {

const char* const SimUnknownHeader = "not a card state file (unknown header); brevant-sim reset --force replaces it";
const char* const SimResetRepairs = "; brevant-sim reset makes a new one";

std::string SimSystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string SimOpenError(int error, const std::string& doing)
{
    if (error == ELOOP)
        return "a symbolic link, which is not followed; point BREVANT_SIM at the file itself";
    if (error == EISDIR)
        return "not a regular file";
    return doing + ": " + std::strerror(error);
}

bool SimCheckOwnFile(int descriptor, std::string& error)
{
    struct stat info {};
    if (fstat(descriptor, &info) != 0) {
        error = SimSystemError("cannot examine it");
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return false;
    }
    if (info.st_uid != geteuid()) {
        error = "owned by another user (uid " + std::to_string(info.st_uid) +
                "); point BREVANT_SIM at a file of your own";
        return false;
    }
    if ((info.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        error = std::string("open to group or others (mode ") + mode + "); chmod 600 repairs it";
        return false;
    }
    return true;
}

bool SimHasHeader(int descriptor)
{
    char magic[sizeof SimMagic];
    ssize_t n;
    do
        n = pread(descriptor, magic, sizeof magic, 0);
    while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof magic) && std::memcmp(magic, SimMagic, sizeof magic) == 0;
}

}   // namespace BrevantSim
