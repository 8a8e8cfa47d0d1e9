// SPDX-License-Identifier: MIT
#include "driver/sim/SimFile.h"

#include "driver/sim/FileTrust.h"
#include "driver/sim/SimFileChecks.h"
#include "driver/sim/SimNames.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BrevantSim {

using BrevantCards::TFileDescriptor;

namespace {

// Creates every missing folder of `folder` with mode 0700.
bool MakeFolders(const std::string& folder, std::string& error)
{
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = SimSystemError("cannot create folder " + SimQuoted(part));
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}

std::string HomeFolder()
{
    const char* home = secure_getenv("HOME");
    if (home && home[0] == '/')
        return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// Opens the state file `name` in `folder` for reading and writing, creating
// it with mode 0600 when nothing is there and `create` is given (`created`
// then tells). Whatever is there is examined before it is opened.
int OpenFile(int folder, const std::string& name, bool create, bool& created, std::string& error)
{
    struct stat info {};
    TSimFound found = SimExamine(folder, name, info, error);
    if (found == TSimFound::sfNothing && create) {
        const int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                              0600);
        if (fd >= 0) {
            fchmod(fd, 0600);   // whatever the umask left
            created = true;
            return fd;
        }
        if (errno != EEXIST) {
            error = SimSystemError("cannot create it");
            return -1;
        }
        // Another process made it meanwhile.
        found = SimExamine(folder, name, info, error);
    }
    if (found == TSimFound::sfNothing)
        error = SimOpenError(ENOENT, "cannot open it for writing");
    if (found != TSimFound::sfFile)
        return -1;
    return SimOpenExamined(folder, name, O_RDWR, info, "cannot open it for writing", error);
}

int LockFile(int fd, int operation)
{
    int result;
    do
        result = flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

off_t FileSize(int fd)
{
    struct stat info {};
    return fstat(fd, &info) == 0 ? info.st_size : -1;
}

bool ReadAt(int fd, size_t offset, void* data, size_t size)
{
    ssize_t n;
    do
        n = pread(fd, data, size, static_cast<off_t>(offset));
    while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(size);
}

bool WriteAt(int fd, size_t offset, const void* data, size_t size)
{
    ssize_t n;
    do
        n = pwrite(fd, data, size, static_cast<off_t>(offset));
    while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(size);
}

// Reads the image from the open file and checks its size and content.
bool ReadValidImage(int fd, TSimImage& image, std::string& error)
{
    if (!SimHasHeader(fd)) {
        error = SimUnknownHeader;
        return false;
    }
    const off_t size = FileSize(fd);
    const off_t expected = sizeof(TSimImage);
    if (size != expected) {
        error = (size < expected ? "truncated (" : "corrupt (") + std::to_string(size) + " bytes, expected " +
                std::to_string(expected) + ")" + SimResetRepairs;
        return false;
    }
    if (!ReadAt(fd, 0, &image, sizeof image)) {
        error = SimSystemError("cannot read it");
        return false;
    }
    error = SimCheckImage(image);
    return error.empty();
}

}   // namespace

std::string SimStatePath(std::string& error)
{
    // A program that runs with more rights than its user takes no path from
    // the user's environment, and makes no folder in the user's home.
    if (getauxval(AT_SECURE) != 0) {
        error = "a program run with raised privileges (setuid, setgid or file capabilities) uses no simulated cards";
        return "";
    }
    const char* configured = secure_getenv("BREVANT_SIM");
    if (configured && configured[0])
        return configured;

    std::string base;
    const char* stateHome = secure_getenv("XDG_STATE_HOME");
    if (stateHome && stateHome[0] == '/') {
        base = stateHome;
    } else {
        const std::string home = HomeFolder();
        if (home.empty()) {
            error = "no home folder to keep the card state in (set BREVANT_SIM)";
            return "";
        }
        base = home + "/.local/state";
    }
    const std::string folder = base + "/brevant";
    if (!MakeFolders(folder, error))
        return "";
    return folder + "/cards";
}

TSimFile::TSimFile(std::string path, int descriptor, dev_t device, ino_t inode)
    : FPath(std::move(path)), FDescriptor(descriptor), FDevice(device), FInode(inode)
{
}

TSimFile::~TSimFile() { close(FDescriptor); }

std::unique_ptr<TSimFile> TSimFile::Open(const std::string& path, std::string& error, bool create)
{
    std::string name;
    const TFileDescriptor folder(SimOpenFolder(path, name, create ? "cannot create it" : "cannot open it", error));
    if (folder.Fd < 0)
        return nullptr;
    bool created = false;
    TFileDescriptor file(OpenFile(folder.Fd, name, create, created, error));
    if (file.Fd < 0)
        return nullptr;
    struct stat info {};
    if (fstat(file.Fd, &info) != 0) {
        error = SimSystemError("cannot examine it");
        return nullptr;
    }
    if (!SimCheckOwnFile(info, error))
        return nullptr;
    // Registers written here would also change the file under its other names.
    if (info.st_nlink > 1) {
        error = "has " + std::to_string(info.st_nlink) + " hard links, so it is also another file" + SimResetRepairs;
        return nullptr;
    }
    // Exclusive, because an empty file is filled in here: two processes that
    // start together must not both do it. Closing the file releases the lock.
    if (LockFile(file.Fd, LOCK_EX) != 0) {
        error = SimSystemError("cannot lock it");
        return nullptr;
    }
    if (FileSize(file.Fd) == 0) {
        auto fresh = std::make_unique<TSimImage>();
        SimBuildImage(*fresh, SimDefaultCards());
        if (!SimWriteAll(file.Fd, fresh.get(), sizeof *fresh)) {
            // Half an image would be refused by every later command: leave
            // the file empty as it was, or no file where there was none.
            error = SimSystemError("cannot write it");
            if (created)
                unlinkat(folder.Fd, name.c_str(), 0);
            else if (ftruncate(file.Fd, 0) != 0)
                error += SimResetRepairs;
            return nullptr;
        }
    }
    auto image = std::make_unique<TSimImage>();
    if (!ReadValidImage(file.Fd, *image, error))
        return nullptr;
    LockFile(file.Fd, LOCK_UN);
    return std::unique_ptr<TSimFile>(new TSimFile(path, file.Release(), info.st_dev, info.st_ino));
}

bool TSimFile::Read(size_t offset, void* data, size_t size) const { return ReadAt(FDescriptor, offset, data, size); }

bool TSimFile::Write(size_t offset, const void* data, size_t size)
{
    // A write past the end would make the file long again, with a hole where
    // the card table was. A shrink between this check and the write can
    // still do that; the file then reads as corrupt, which a reset repairs.
    const off_t length = FileSize(FDescriptor);
    if (length < 0 || static_cast<size_t>(length) < offset + size)
        return false;
    return WriteAt(FDescriptor, offset, data, size);
}

bool TSimFile::ReadImage(TSimImage& image, std::string& error) const
{
    // Shared, so that the image of a file being filled is not read half-way.
    LockFile(FDescriptor, LOCK_SH);
    const bool valid = ReadValidImage(FDescriptor, image, error);
    LockFile(FDescriptor, LOCK_UN);
    return valid;
}

bool TSimFile::Replaced() const
{
    struct stat info {};
    return lstat(FPath.c_str(), &info) != 0 || info.st_dev != FDevice || info.st_ino != FInode;
}

}   // namespace BrevantSim
