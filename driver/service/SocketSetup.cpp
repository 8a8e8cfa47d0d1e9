// SPDX-License-Identifier: MIT
#include "driver/service/SocketSetup.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace BrevantService {

namespace {

// The first descriptor systemd passes.
constexpr int ListenFdsStart = 3;
// The number of pending connections passed to listen.
constexpr int Backlog = 64;

// Reads the current errno, so it must be called before anything else can change errno.
std::string Error(const std::string& what) { return what + ": " + std::strerror(errno); }

bool Address(const std::string& path, sockaddr_un& address, std::string& why)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        why = "the socket path '" + path + "' is empty or longer than " + std::to_string(sizeof address.sun_path - 1) +
              " bytes";
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Whether a service listens on the socket at `path`.
bool SomeoneListens(const sockaddr_un& address)
{
    // A successful connect means something listens, and ECONNREFUSED or ENOENT mean nothing does.
    // Any other error, such as EACCES, counts as listening, so the file is left alone.
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const bool listening = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
                           (errno != ECONNREFUSED && errno != ENOENT);
    close(probe);
    return listening;
}

const char* KindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISREG(mode))
        return "a regular file";
    if (S_ISDIR(mode))
        return "a folder";
    return "not a socket";
}

}   // namespace

int ActivatedSocket(std::string& why)
{
    const char* pid = std::getenv("LISTEN_PID");
    const char* fds = std::getenv("LISTEN_FDS");
    // LISTEN_PID must equal this process's pid, so variables that were inherited but meant for
    // another process are not taken.
    if (!pid || !fds || std::strtol(pid, nullptr, 10) != getpid())
        return -1;
    // The variables are removed so that child processes do not see them.
    unsetenv("LISTEN_PID");
    unsetenv("LISTEN_FDS");
    unsetenv("LISTEN_FDNAMES");
    if (std::strtol(fds, nullptr, 10) != 1) {
        why = std::string("systemd passed ") + fds + " sockets; the service takes one";
        return -2;
    }
    const int fd = ListenFdsStart;
    int type = 0;
    int domain = 0;
    int listening = 0;
    socklen_t length = sizeof type;
    // Each comma expression resets length before its getsockopt call, because every call may
    // overwrite it.
    const bool fine = getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0 &&
                      (length = sizeof domain, getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &length) == 0) &&
                      (length = sizeof listening, getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) == 0);
    if (!fine || type != SOCK_STREAM || domain != AF_UNIX || !listening) {
        why = "the socket systemd passed is not a listening Unix stream socket";
        return -2;
    }
    // Makes the descriptor close-on-exec and nonblocking; the server's accept loop depends on
    // EAGAIN to end.
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

TListener ListenAt(const std::string& path, gid_t group, std::string& note, std::string& why)
{
    TListener failed;
    sockaddr_un address;
    if (!Address(path, address, why))
        return failed;
    struct stat existing {};
    // lstat does not follow a symbolic link, so a link at the path is reported as a link.
    if (lstat(path.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) {
            why = "'" + path + "' is " + KindOf(existing.st_mode) + ", not a socket: remove it or name another path";
            return failed;
        }
        if (SomeoneListens(address)) {
            why = "another service already listens at '" + path + "'";
            return failed;
        }
        // Nobody listens: a service that ended without removing it.
        if (unlink(path.c_str()) != 0 && errno != ENOENT) {
            why = Error("cannot remove the stale socket '" + path + "'");
            return failed;
        }
        note = "removed the stale socket '" + path + "'";
    } else if (errno != ENOENT) {
        why = Error("'" + path + "'");
        return failed;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        why = Error("socket");
        return failed;
    }
    // The socket is made with mode 0660 at once: there is no moment in which
    // others could connect.
    const mode_t mask = umask(0117);
    const int bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // errno is saved because the umask call that follows must not hide the bind error.
    const int bindError = errno;
    umask(mask);
    if (bound != 0) {
        errno = bindError;
        why = Error("cannot bind '" + path + "'");
        close(fd);
        return failed;
    }
    // A uid of -1 keeps the owner and changes only the group. If this or listen fails, the file
    // just made is removed.
    if (fchownat(AT_FDCWD, path.c_str(), static_cast<uid_t>(-1), group, AT_SYMLINK_NOFOLLOW) != 0 ||
        listen(fd, Backlog) != 0) {
        why = Error("cannot give '" + path + "' to group " + std::to_string(group) + " and listen");
        unlink(path.c_str());
        close(fd);
        return failed;
    }
    struct stat made {};
    // The inode is recorded so that CloseListener can later tell whether the file at the path is
    // still this socket.
    lstat(path.c_str(), &made);
    return TListener{fd, path, made.st_ino};
}

void CloseListener(TListener& listener)
{
    struct stat there {};
    // The file is removed only while it is still a socket with the recorded inode, so a socket
    // made at the path by someone else is kept; a socket systemd passed has an empty Path and is
    // only closed.
    if (!listener.Path.empty() && lstat(listener.Path.c_str(), &there) == 0 && S_ISSOCK(there.st_mode) &&
        there.st_ino == listener.Inode)
        unlink(listener.Path.c_str());
    if (listener.Fd >= 0)
        close(listener.Fd);
    // Fd is set to -1 so a second call does not close the descriptor again.
    listener.Fd = -1;
}

}   // namespace BrevantService
