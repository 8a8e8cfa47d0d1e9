/*
 * Keeps the simulated cards' state in one file of exactly sizeof(TSimImage) bytes, mapped shared
 * into each process that opens it. SimStatePath picks the file: BREVANT_SIM, else
 * $XDG_STATE_HOME/brevant/cards, else ~/.local/state/brevant/cards, creating the folders. Open
 * fills an empty file with a default one-card image and refuses a file of the wrong size or one
 * that fails SimCheckImage. Rewrite replaces the table and zeroes the registers. Both hold an
 * exclusive flock while setting up and release it before returning the TSimFile, whose TLock takes
 * shared or exclusive locks around later reads.
 */
#include "driver/SimFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BrevantSim {

namespace {

std::string SystemError(const std::string& what)
{
    // Reads errno when called, so it must follow the failing call before anything else can change
    // errno.
    return what + ": " + std::strerror(errno);
}

// Creates every missing folder of `folder` with mode 0700.
bool MakeFolders(const std::string& folder, std::string& error)
{
    // Starting at index 1 skips a leading slash. For "/a/b", "/a" and then "/a/b" are created; the
    // last round takes substr(0, npos), the whole path. A folder that already exists (EEXIST) is
    // not an error.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = SystemError("cannot create folder '" + part + "'");
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    // HOME is used only when it is an absolute path; otherwise the password database entry of the
    // real user is used.
    if (home && home[0] == '/')
        return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// Opens `path` for reading and writing, creating it with mode 0600 when it
// does not exist. Anything but a regular file is refused.
int OpenOrCreate(const std::string& path, std::string& error)
{
    // O_EXCL separates creating from opening. The fchmod therefore applies only to a file made
    // here.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        fchmod(fd, 0600);   // whatever the umask left
        return fd;
    }
    if (errno != EEXIST) {
        error = SystemError("cannot create it");
        return -1;
    }
    // Non-blocking so that a FIFO in its place does not hang the open.
    fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A directory in place of the file fails the read-write open with EISDIR and is reported
        // like any other non-regular file.
        error = errno == EISDIR ? "not a regular file" : SystemError("cannot open it for writing");
        return -1;
    }
    struct stat info {};
    // The check runs fstat on the opened descriptor rather than the path, so it judges the very
    // file that was opened.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        error = "not a regular file";
        return -1;
    }
    return fd;
}

int LockFile(int fd, int operation)
{
    int result;
    // flock is retried when a signal interrupts it.
    do
        result = flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

off_t FileSize(int fd)
{
    struct stat info {};
    // Gives -1 when fstat fails. Open then reports the file as truncated, and Rewrite tries to
    // resize it.
    return fstat(fd, &info) == 0 ? info.st_size : -1;
}

bool WriteAll(int fd, const void* data, size_t size, std::string& error)
{
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        // pwrite writes at offset `done`, so the image lands at the start of the file whatever the
        // descriptor's position.
        const ssize_t n = pwrite(fd, bytes + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte write is treated as an error, so the loop cannot spin without progress.
        if (n <= 0) {
            error = SystemError("cannot write it");
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

TSimImage* MapImage(int fd, std::string& error)
{
    // MAP_SHARED makes every store visible to all processes that map the file, and carries it into
    // the file.
    void* address = mmap(nullptr, sizeof(TSimImage), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (address == MAP_FAILED) {
        error = SystemError("cannot map it");
        return nullptr;
    }
    return static_cast<TSimImage*>(address);
}

// What is wrong with a mapped image, or empty when it is valid.
std::string SimCheckImage(const TSimImage& image)
{
    // The header fields are checked before the checksum, and the card count before the name loop,
    // which it bounds.
    if (std::memcmp(image.Magic, SimMagic, sizeof SimMagic) != 0)
        return "not a card state file (unknown header)";
    if (image.Version != SimVersion)
        return "unsupported version " + std::to_string(image.Version) + " (expected " +
               std::to_string(SimVersion) + ")";
    if (image.Size != sizeof(TSimImage))
        return "corrupt (recorded size " + std::to_string(image.Size) + ", expected " +
               std::to_string(sizeof(TSimImage)) + ")";
    if (image.CardCount > SimMaxCards)
        return "corrupt (" + std::to_string(image.CardCount) + " cards, at most " + std::to_string(SimMaxCards) +
               ")";
    if (image.Checksum != SimChecksum(image))
        return "corrupt (checksum mismatch)";
    // Each counted card's name must end within its capacity, so reading it as a C string stays
    // inside the entry.
    for (uint32_t i = 0; i < image.CardCount; ++i)
        if (std::memchr(image.Cards[i].Name, 0, SimNameCapacity) == nullptr)
            return "corrupt (name of card " + std::to_string(i) + " is not terminated)";
    return "";
}

}  // namespace

uint32_t SimChecksum(const TSimImage& image)
{
    // This is 32-bit FNV-1a over CardCount and the whole Cards array only. Register changes
    // therefore never alter the checksum.
    uint32_t hash = 2166136261u;
    auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 16777619u;
    };
    mix(&image.CardCount, sizeof image.CardCount);
    mix(image.Cards, sizeof image.Cards);
    return hash;
}

std::string SimStatePath(std::string& error)
{
    const char* configured = std::getenv("BREVANT_SIM");
    // A non-empty BREVANT_SIM is used as it stands; no folder is created for it.
    if (configured && configured[0])
        return configured;

    std::string base;
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    // XDG_STATE_HOME counts only when it is absolute; otherwise the home folder is used.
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

std::vector<TSimCardSpec> SimDefaultCards()
{
    return {TSimCardSpec{SimDefaultName, SimDefaultDeviceId, true}};
}

void SimBuildImage(TSimImage& image, const std::vector<TSimCardSpec>& cards)
{
    // Zeroing first clears unused entries, name padding and registers. The checksum over the whole
    // Cards array then depends only on the given cards, and each name keeps its terminating zero.
    std::memset(&image, 0, sizeof image);
    std::memcpy(image.Magic, SimMagic, sizeof image.Magic);
    image.Version = SimVersion;
    image.Size = sizeof(TSimImage);
    // Cards beyond SimMaxCards are dropped.
    image.CardCount = static_cast<uint32_t>(std::min<size_t>(cards.size(), SimMaxCards));
    for (uint32_t i = 0; i < image.CardCount; ++i) {
        TSimCardEntry& entry = image.Cards[i];
        const std::string& name = cards[i].Name;
        std::memcpy(entry.Name, name.data(), std::min<size_t>(name.size(), SimNameCapacity - 1));
        entry.DeviceId = cards[i].DeviceId;
        entry.Present = cards[i].Present ? 1 : 0;
    }
    image.Checksum = SimChecksum(image);
}

TSimFile::TSimFile(int descriptor, TSimImage* image) : FDescriptor(descriptor), FImage(image)
{
}

TSimFile::~TSimFile()
{
    munmap(FImage, sizeof(TSimImage));
    close(FDescriptor);
}

std::unique_ptr<TSimFile> TSimFile::Open(const std::string& path, std::string& error)
{
    const int fd = OpenOrCreate(path, error);
    if (fd < 0)
        return nullptr;
    // Exclusive, because an empty file is filled in here: two processes that
    // start together must not both do it.
    if (LockFile(fd, LOCK_EX) != 0) {
        error = SystemError("cannot lock it");
        close(fd);
        return nullptr;
    }
    auto fail = [&](std::string problem) -> std::unique_ptr<TSimFile> {
        error = std::move(problem);
        close(fd);   // releases the lock
        return nullptr;
    };

    off_t size = FileSize(fd);
    // A file that is empty, whether just created or left so, gets the default single card.
    if (size == 0) {
        auto fresh = std::make_unique<TSimImage>();
        SimBuildImage(*fresh, SimDefaultCards());
        if (!WriteAll(fd, fresh.get(), sizeof *fresh, error))
            return fail(error);
        // The size is read again, so a short write still fails the size checks below.
        size = FileSize(fd);
    }
    const off_t expected = sizeof(TSimImage);
    if (size < expected)
        return fail("truncated (" + std::to_string(size) + " bytes, expected " + std::to_string(expected) + ")");
    if (size > expected)
        return fail("corrupt (" + std::to_string(size) + " bytes, expected " + std::to_string(expected) + ")");

    TSimImage* image = MapImage(fd, error);
    if (!image)
        return fail(error);
    const std::string problem = SimCheckImage(*image);
    if (!problem.empty()) {
        // The mapping is released before fail closes the descriptor.
        munmap(image, sizeof(TSimImage));
        return fail(problem);
    }
    // Once the image is valid the lock is dropped. From here on, access relies on TLock and the
    // atomic register accesses.
    LockFile(fd, LOCK_UN);
    return std::unique_ptr<TSimFile>(new TSimFile(fd, image));
}

std::unique_ptr<TSimFile> TSimFile::Rewrite(const std::string& path, const std::vector<TSimCardSpec>& cards,
                                            std::string& error)
{
    const int fd = OpenOrCreate(path, error);
    if (fd < 0)
        return nullptr;
    if (LockFile(fd, LOCK_EX) != 0) {
        error = SystemError("cannot lock it");
        close(fd);
        return nullptr;
    }
    // The file is resized only when its size differs. Whatever it held before, truncated,
    // oversized or corrupt, is then overwritten.
    if (FileSize(fd) != static_cast<off_t>(sizeof(TSimImage)) && ftruncate(fd, sizeof(TSimImage)) != 0) {
        error = SystemError("cannot resize it");
        close(fd);
        return nullptr;
    }
    TSimImage* image = MapImage(fd, error);
    if (!image) {
        close(fd);
        return nullptr;
    }
    // Built aside and copied in one go, so that a reader without the lock
    // never sees the card count pass through zero.
    auto fresh = std::make_unique<TSimImage>();
    SimBuildImage(*fresh, cards);
    // The copy covers the registers too, so each card restarts with zero outputs, zero inputs and
    // loopback off.
    std::memcpy(image, fresh.get(), sizeof *fresh);
    LockFile(fd, LOCK_UN);
    return std::unique_ptr<TSimFile>(new TSimFile(fd, image));
}

// The lock is held for the TLock's lifetime and released by its destructor.
TSimFile::TLock::TLock(const TSimFile& file, bool exclusive) : FDescriptor(file.FDescriptor)
{
    LockFile(FDescriptor, exclusive ? LOCK_EX : LOCK_SH);
}

TSimFile::TLock::~TLock()
{
    LockFile(FDescriptor, LOCK_UN);
}

}  // namespace BrevantSim
