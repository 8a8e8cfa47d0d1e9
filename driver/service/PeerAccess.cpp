// SPDX-License-Identifier: MIT
#include "driver/service/PeerAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/socket.h>
#include <vector>

namespace BrevantService {

// SO_PEERCRED gives the credentials the peer had when it connected. On failure, `why` holds
// errno's text and `peer` is left as it was.
bool PeerOf(int fd, TPeer& peer, std::string& why)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        why = std::string("its credentials cannot be read: ") + std::strerror(errno);
        return false;
    }
    peer.Pid = credentials.pid;
    peer.Uid = credentials.uid;
    peer.Gid = credentials.gid;
    return true;
}

namespace {

// The peer's supplementary groups as they were when it connected.
bool PeerGroups(int fd, std::vector<gid_t>& groups)
{
    // Starts with room for 64 groups. On ERANGE the kernel reports the length it needs, so the
    // buffer grows to that plus one and the call is tried again, up to four times.
    groups.resize(64);
    for (int tries = 0; tries < 4; ++tries) {
        socklen_t length = static_cast<socklen_t>(groups.size() * sizeof(gid_t));
        if (getsockopt(fd, SOL_SOCKET, SO_PEERGROUPS, groups.data(), &length) == 0) {
            groups.resize(length / sizeof(gid_t));
            return true;
        }
        if (errno != ERANGE)
            return false;
        groups.resize(length / sizeof(gid_t) + 1);
    }
    return false;
}

}   // namespace

bool PeerAllowed(int fd, const TPeer& peer, gid_t group, const std::string& groupName, std::string& why)
{
    // Root, or a peer whose primary group is `group`, passes without its supplementary groups
    // being read.
    if (peer.Uid == 0 || peer.Gid == group)
        return true;
    std::vector<gid_t> groups;
    if (!PeerGroups(fd, groups)) {
        why = std::string("its groups cannot be read: ") + std::strerror(errno);
        return false;
    }
    if (std::find(groups.begin(), groups.end(), group) != groups.end())
        return true;
    why = "uid " + std::to_string(peer.Uid) + " is neither root nor in the group '" + groupName + "'";
    return false;
}

bool GroupId(const std::string& name, gid_t& group)
{
    // A name of one to nine digits is taken as a numeric gid with no lookup, so stoul cannot
    // overflow. "100" gives gid 100 even if some group is named "100".
    if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        name.size() < 10) {
        group = static_cast<gid_t>(std::stoul(name));
        return true;
    }
    // getgrnam_r keeps the entry's strings in this caller buffer. A lookup that needs more than 16
    // KiB fails and returns false, as an unknown name does.
    std::vector<char> buffer(16384);
    struct group entry {};
    struct group* found = nullptr;
    if (getgrnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    group = found->gr_gid;
    return true;
}

}   // namespace BrevantService
