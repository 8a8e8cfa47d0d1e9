// SPDX-License-Identifier: MIT
#include "driver/sim/SimFileChecks.h"

#include "driver/sim/FileTrust.h"
#include "driver/sim/SimLayout.h"
#include "driver/sim/SimNames.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace BrevantSim {

const char* const SimUnknownHeader = "not a card state file (unknown header); brevant-sim reset --force replaces it";
const char* const SimResetRepairs = "; brevant-sim reset makes a new one";

// errno is read at the call, so this must come right after the failing call, before anything else
// can change errno.
std::string SimSystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string SimOpenError(int error, const std::string& doing)
{
    // Opening with O_NOFOLLOW on a symbolic link fails with ELOOP. In this case and for EISDIR,
    // `doing` is not used.
    if (error == ELOOP)
        return "a symbolic link, which is not followed; point BREVANT_SIM at the file itself";
    if (error == EISDIR)
        return "not a regular file";
    return doing + ": " + std::strerror(error);
}

std::string SimStateFileProblem(const std::string& path, const std::string& problem)
{
    return "card state file " + SimQuoted(path) + ": " + problem;
}

int SimOpenFolder(const std::string& path, std::string& name, const std::string& doing, std::string& error)
{
    std::string folderPath;
    // The descriptor is handed to the caller only on success. On every early return it stays with
    // the local TFileDescriptor.
    BrevantCards::TFileDescriptor folder(BrevantCards::OpenFolderOf(path, folderPath, name));
    struct stat info {};
    if (folder.Fd < 0 || fstat(folder.Fd, &info) != 0) {
        error = SimSystemError(doing);
        return -1;
    }
    // A folder that others could change is refused even though it opened.
    if (const std::optional<std::string> problem = BrevantCards::FolderProblem(info, folderPath)) {
        error = *problem;
        return -1;
    }
    return folder.Release();
}

TSimFound SimExamine(int folder, const std::string& name, struct stat& info, std::string& error)
{
    // AT_SYMLINK_NOFOLLOW makes a link report itself rather than its target. Only ENOENT counts as
    // nothing there; any other failure refuses.
    if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return TSimFound::sfNothing;
        error = SimSystemError("cannot examine it");
        return TSimFound::sfRefused;
    }
    if (S_ISLNK(info.st_mode)) {
        error = SimOpenError(ELOOP, "");
        return TSimFound::sfRefused;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return TSimFound::sfRefused;
    }
    return TSimFound::sfFile;
}

int SimOpenExamined(int folder, const std::string& name, int flags, const struct stat& info, const std::string& doing,
                    std::string& error)
{
    // O_NONBLOCK keeps the open from hanging if a FIFO has taken the file's place since it was
    // examined.
    BrevantCards::TFileDescriptor file(
        openat(folder, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Fd < 0) {
        error = SimOpenError(errno, doing);
        return -1;
    }
    struct stat opened {};
    // Device and inode must match what was examined, so a file swapped in between the examination
    // and the open is refused.
    if (fstat(file.Fd, &opened) != 0 || opened.st_dev != info.st_dev || opened.st_ino != info.st_ino) {
        error = "changed while it was being opened; try again";
        return -1;
    }
    return file.Release();
}

bool SimCheckOwnFile(const struct stat& info, std::string& error)
{
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return false;
    }
    // The effective uid is compared, since it is the identity the process acts as.
    if (info.st_uid != geteuid()) {
        error = "owned by another user (uid " + std::to_string(info.st_uid) +
                "); point BREVANT_SIM at a file of your own";
        return false;
    }
    // Any group or other permission bit refuses the file. For example, mode 0640 leaves 0040,
    // which is non-zero.
    if ((info.st_mode & 077) != 0) {
        error = "open to group or others (mode " + BrevantCards::ModeText(info.st_mode) + "); chmod 600 repairs it";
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
    // A file shorter than the header gives a short read and so no header.
    return n == static_cast<ssize_t>(sizeof magic) && std::memcmp(magic, SimMagic, sizeof magic) == 0;
}

bool SimWriteAll(int descriptor, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    for (size_t done = 0; done < size;) {
        // Each write goes at offset `done` from the start of the file, whatever the file position
        // is.
        const ssize_t n = pwrite(descriptor, bytes + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing would otherwise loop forever, so it is reported as a full
        // disk.
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}   // namespace BrevantSim
