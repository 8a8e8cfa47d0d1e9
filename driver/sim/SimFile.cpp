#include "driver/sim/SimFile.h"

#include "driver/sim/SimFileChecks.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BrevantSim {

namespace {

// Creates every missing folder of `folder` with mode 0700.
bool MakeFolders(const std::string& folder, std::string& error)
{
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = SimSystemError("cannot create folder '" + part + "'");
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// Opens `path` for reading and writing without following a symbolic link,
// creating it with mode 0600 when it does not exist and `create` is given.
int OpenFile(const std::string& path, bool create, std::string& error)
{
    if (create) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            fchmod(fd, 0600);   // whatever the umask left
            return fd;
        }
        if (errno != EEXIST) {
            error = SimSystemError("cannot create it");
            return -1;
        }
    }
    // Non-blocking so that a FIFO in its place does not hang the open.
    const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        error = SimOpenError(errno, "cannot open it for writing");
    return fd;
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
    const char* configured = std::getenv("BREVANT_SIM");
    if (configured && configured[0])
        return configured;

    std::string base;
    const char* stateHome = std::getenv("XDG_STATE_HOME");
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
    const int fd = OpenFile(path, create, error);
    if (fd < 0)
        return nullptr;
    auto fail = [&](std::string problem) -> std::unique_ptr<TSimFile> {
        error = std::move(problem);
        close(fd);   // releases the lock
        return nullptr;
    };
    if (!SimCheckOwnFile(fd, error))
        return fail(error);
    // Exclusive, because an empty file is filled in here: two processes that
    // start together must not both do it.
    if (LockFile(fd, LOCK_EX) != 0)
        return fail(SimSystemError("cannot lock it"));
    if (FileSize(fd) == 0) {
        auto fresh = std::make_unique<TSimImage>();
        SimBuildImage(*fresh, SimDefaultCards());
        if (!WriteAt(fd, 0, fresh.get(), sizeof *fresh))
            return fail(SimSystemError("cannot write it"));
    }
    auto image = std::make_unique<TSimImage>();
    if (!ReadValidImage(fd, *image, error))
        return fail(error);
    LockFile(fd, LOCK_UN);

    struct stat info {};
    fstat(fd, &info);
    return std::unique_ptr<TSimFile>(new TSimFile(path, fd, info.st_dev, info.st_ino));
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
