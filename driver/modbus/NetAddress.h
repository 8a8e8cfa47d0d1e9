// SPDX-License-Identifier: MIT
// Socket addresses as the command line names them: a listening address with
// its port ("127.0.0.1:1502", "[::1]:1502") and networks of peers to admit
// ("192.168.1.0/24", "::1/128", or one address alone).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/socket.h>

namespace BrevantModbus {

struct TSocketAddress {
    sockaddr_storage Storage{};
    socklen_t Length = 0;

    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&Storage); }
    int Family() const { return Storage.ss_family; }
};

// A numeric IPv4 address or a bracketed IPv6 address, a colon and a decimal
// port (0 lets the system choose one). False with the reason in `error`.
bool ParseListenAddress(std::string_view text, TSocketAddress& address, std::string& error);

// "a.b.c.d:port" or "[v6]:port"; an IPv4 peer reached through an IPv6
// socket is shown as the IPv4 address it is.
std::string FormatAddress(const sockaddr* address);

// A network of peers: an address and how many of its leading bits must match.
class TNetworkRange {
public:
    // "ADDRESS/BITS", or an address alone for that one address.
    static bool Parse(std::string_view text, TNetworkRange& range, std::string& error);

    bool Contains(const sockaddr* peer) const;
    std::string Text() const;

private:
    int FFamily = AF_UNSPEC;
    std::array<uint8_t, 16> FBytes{};
    int FPrefixLength = 0;
};

}   // namespace BrevantModbus
