// SPDX-License-Identifier: MIT
// The service's listening socket: one handed over by systemd's socket
// activation, or one made at a path, mode 0660 and owned by the service's
// group, after making sure that nothing else is there.
#pragma once

#include <string>
#include <sys/types.h>

namespace BrevantService {

constexpr const char* DefaultSocketPath = "/run/brevant/socket";

// The socket systemd passed (LISTEN_PID, LISTEN_FDS), or -1 when none was.
// A passed descriptor that is not a listening Unix stream socket is an
// error: -2 and why.
int ActivatedSocket(std::string& why);

struct TListener {
    int Fd = -1;
    std::string Path;   // empty for a socket systemd passed
    ino_t Inode = 0;    // of the socket file made at Path
};

// Binds and listens at `path`. A stale socket there (one nobody listens on)
// is replaced and `note` says so; a live one, a symbolic link or any other
// file is left alone and is an error. Fd -1 and why on failure.
TListener ListenAt(const std::string& path, gid_t group, std::string& note, std::string& why);

// Closes the socket and removes the file made for it, if it is still the
// one made.
void CloseListener(TListener& listener);

}   // namespace BrevantService
