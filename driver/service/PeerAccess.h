// SPDX-License-Identifier: MIT
// Who may use the service: root and the members of one group, told by the
// credentials the kernel gives for the other end of a connection, never by
// anything the client says.
#pragma once

#include "driver/service/ClientSession.h"

#include <string>
#include <sys/types.h>

namespace BrevantService {

// The peer of the connected socket `fd`; false, with why, when the kernel
// does not say.
bool PeerOf(int fd, TPeer& peer, std::string& why);

// Whether the peer is root or has `group` as its group or one of its
// supplementary groups at the time it connected; why not when it is neither.
bool PeerAllowed(int fd, const TPeer& peer, gid_t group, const std::string& groupName, std::string& why);

// The group's id by name, or as a number; false when there is no such group.
bool GroupId(const std::string& name, gid_t& group);

}   // namespace BrevantService
