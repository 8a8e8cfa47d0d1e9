// SPDX-License-Identifier: MIT
// The files that decide what the library does (the cards file, the state
// file) are used only where no one but root and the user running the process
// can change them. Each problem names what is wrong and how to put it right.
#pragma once

#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace BrevantCards {

// Closes the descriptor it holds, unless it has been released.
struct TFileDescriptor {
    explicit TFileDescriptor(int fd) : Fd(fd) {}
    ~TFileDescriptor()
    {
        if (Fd >= 0)
            close(Fd);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int Release() { return std::exchange(Fd, -1); }

    int Fd;
};

// A mode's permission bits as four octal digits: "0640".
std::string ModeText(mode_t mode);

// Opens the folder that holds `path` (as a path only, which needs no right to
// read it), setting
// `folder` to its path and `name` to the last part of `path`; -1 with errno
// set when it cannot be opened. Whatever is then checked or done in the folder goes through the
// descriptor, so a folder swapped for another after the check is not used.
int OpenFolderOf(const std::string& path, std::string& folder, std::string& name);

// The folder `path`, whose status is `folder`, may hold a trusted file: it
// belongs to root or to the user, and no one else can write to it unless its
// sticky bit keeps them from moving or removing what they do not own.
std::optional<std::string> FolderProblem(const struct stat& folder, const std::string& path);

// A file that only root or the user can change: owned by one of them and
// not writable by group or others.
std::optional<std::string> RootOrOwnFileProblem(const struct stat& file, const std::string& path);

}   // namespace BrevantCards
