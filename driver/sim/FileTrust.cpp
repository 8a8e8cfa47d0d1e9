// SPDX-License-Identifier: MIT
#include "driver/sim/FileTrust.h"

#include "driver/sim/SimNames.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace BrevantCards {

namespace {

// Compares with the effective uid, not the real one, so a setuid process trusts the files of the
// user it runs as, besides root's.
bool RootOrUser(uid_t owner) { return owner == 0 || owner == geteuid(); }

std::string OwnerText(uid_t owner)
{
    // Builds, for example, "owned by uid 1001, neither root nor you (uid 1000)", with the caller
    // adding what to do.
    return "owned by uid " + std::to_string(owner) + ", neither root nor you (uid " + std::to_string(geteuid()) + ")";
}

}   // namespace

std::string ModeText(mode_t mode)
{
    char text[8];
    // The mask keeps the permission, setuid, setgid and sticky bits, so 0100644 prints as "0644";
    // eight bytes hold four digits and the terminator.
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

int OpenFolderOf(const std::string& path, std::string& folder, std::string& name)
{
    const size_t slash = path.rfind('/');
    // "cards" gives folder "." and name "cards"; "/cards" gives "/" and "cards"; "/etc/b/cards"
    // gives "/etc/b" and "cards". A path ending in a slash leaves the name empty.
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    return open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

std::optional<std::string> FolderProblem(const struct stat& folder, const std::string& path)
{
    const std::string quoted = BrevantSim::SimQuoted(path);
    if (!RootOrUser(folder.st_uid))
        return "its folder " + quoted + " is " + OwnerText(folder.st_uid) + "; use a folder of root's or your own";
    // The owner is checked first, so a folder that is both foreign and writable reports only its
    // owner.
    if ((folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (folder.st_mode & S_ISVTX) == 0)
        return "its folder " + quoted + " is writable by group or others (mode " + ModeText(folder.st_mode) +
               "); chmod go-w " + quoted + " repairs it";
    return std::nullopt;
}

std::optional<std::string> RootOrOwnFileProblem(const struct stat& file, const std::string& path)
{
    const std::string quoted = BrevantSim::SimQuoted(path);
    if (!RootOrUser(file.st_uid))
        return OwnerText(file.st_uid) + "; chown root " + quoted + " repairs it";
    // Unlike a folder, a file gets no pass from its sticky bit: any group or other write bit is a
    // problem.
    if ((file.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "writable by group or others (mode " + ModeText(file.st_mode) + "); chmod go-w " + quoted +
               " repairs it";
    return std::nullopt;
}

}   // namespace BrevantCards
