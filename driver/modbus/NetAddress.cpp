// SPDX-License-Identifier: MIT
#include "driver/modbus/NetAddress.h"

#include <arpa/inet.h>
#include <charconv>
#include <cstring>
#include <netinet/in.h>

namespace BrevantModbus {

namespace {

bool ParseDecimal(std::string_view text, uint32_t highest, uint32_t& value)
{
    // More than 10 digits cannot fit in 32 bits; from_chars also rejects signs, spaces and
    // trailing characters, so with a highest of 65535 "65536" and "80x" both fail.
    if (text.empty() || text.size() > 10)
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    return ec == std::errc() && end == text.data() + text.size() && value <= highest;
}

// The address part of a listening address or a network: IPv6 in brackets
// only where a port follows, so that the colons cannot be mistaken.
bool ParseIp(const std::string& text, int& family, std::array<uint8_t, 16>& bytes)
{
    // Cleared first, so that an IPv4 address leaves the last 12 bytes zero.
    bytes = {};
    if (inet_pton(AF_INET, text.c_str(), bytes.data()) == 1) {
        family = AF_INET;
        return true;
    }
    if (inet_pton(AF_INET6, text.c_str(), bytes.data()) == 1) {
        family = AF_INET6;
        return true;
    }
    return false;
}

// The peer's family and address bytes, an IPv4-mapped IPv6 address as IPv4.
void PeerBytes(const sockaddr* address, int& family, std::array<uint8_t, 16>& bytes)
{
    bytes = {};
    // A family other than IPv4 and IPv6 keeps zero bytes and its own family, which no parsed range
    // has.
    family = address->sa_family;
    if (family == AF_INET) {
        std::memcpy(bytes.data(), &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, 4);
        return;
    }
    if (family != AF_INET6)
        return;
    const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    // A mapped peer, such as an IPv4 client of a listener on [::], is compared as IPv4, so that
    // IPv4 ranges match it.
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        family = AF_INET;
        std::memcpy(bytes.data(), v6.s6_addr + 12, 4);
    } else {
        std::memcpy(bytes.data(), v6.s6_addr, 16);
    }
}

std::string IpText(int family, const uint8_t* bytes)
{
    char text[INET6_ADDRSTRLEN] = "?";
    inet_ntop(family, bytes, text, sizeof text);
    return text;
}

}   // namespace

bool ParseListenAddress(std::string_view text, TSocketAddress& address, std::string& error)
{
    // Set first so that every false return carries it; it is cleared only on success.
    error = "'" + std::string(text) + "' is not ADDRESS:PORT (an IP address, IPv6 in brackets)";
    // The last colon separates the port, so the colons of an IPv6 host stay in it: "[::1]:502"
    // gives the host "[::1]" and the port 502.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos)
        return false;
    std::string host(text.substr(0, colon));
    uint32_t port = 0;
    if (!ParseDecimal(text.substr(colon + 1), 65535, port))
        return false;
    const bool bracketed = host.size() >= 2 && host.front() == '[' && host.back() == ']';
    if (bracketed)
        host = host.substr(1, host.size() - 2);
    int family = AF_UNSPEC;
    std::array<uint8_t, 16> bytes{};
    // IPv6 must be bracketed and IPv4 must not: "::1:502" parses as IPv6 without brackets and is
    // rejected.
    if (!ParseIp(host, family, bytes) || (family == AF_INET6) != bracketed)
        return false;

    // Cleared first, so that no bytes of a former address stay past the new length.
    address = {};
    if (family == AF_INET) {
        auto& v4 = reinterpret_cast<sockaddr_in&>(address.Storage);
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<uint16_t>(port));
        std::memcpy(&v4.sin_addr, bytes.data(), 4);
        address.Length = sizeof v4;
    } else {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(address.Storage);
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<uint16_t>(port));
        std::memcpy(&v6.sin6_addr, bytes.data(), 16);
        address.Length = sizeof v6;
    }
    error.clear();
    return true;
}

std::string FormatAddress(const sockaddr* address)
{
    int family = AF_UNSPEC;
    std::array<uint8_t, 16> bytes{};
    PeerBytes(address, family, bytes);
    uint16_t port = 0;
    // The port is taken by the original family, because PeerBytes reports a mapped IPv6 address as
    // IPv4.
    if (address->sa_family == AF_INET)
        port = ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port);
    else if (address->sa_family == AF_INET6)
        port = ntohs(reinterpret_cast<const sockaddr_in6*>(address)->sin6_port);
    else
        return "(unknown address family)";
    const std::string ip = IpText(family, bytes.data());
    return (family == AF_INET6 ? "[" + ip + "]" : ip) + ":" + std::to_string(port);
}

bool TNetworkRange::Parse(std::string_view text, TNetworkRange& range, std::string& error)
{
    error = "'" + std::string(text) + "' is not a network (ADDRESS/BITS or an address)";
    // Without a slash the whole text is the address and the prefix is the full length, a single
    // host.
    const size_t slash = text.find('/');
    TNetworkRange parsed;
    if (!ParseIp(std::string(text.substr(0, slash)), parsed.FFamily, parsed.FBytes))
        return false;
    const uint32_t longest = parsed.FFamily == AF_INET ? 32 : 128;
    uint32_t bits = longest;
    if (slash != std::string_view::npos && !ParseDecimal(text.substr(slash + 1), longest, bits))
        return false;
    parsed.FPrefixLength = static_cast<int>(bits);
    range = parsed;
    error.clear();
    return true;
}

bool TNetworkRange::Contains(const sockaddr* peer) const
{
    int family = AF_UNSPEC;
    std::array<uint8_t, 16> bytes{};
    PeerBytes(peer, family, bytes);
    if (family != FFamily)
        return false;
    // Whole bytes of the prefix are compared first, then the leftover bits of the next byte: a
    // prefix of 20 compares 2 bytes, then the top 4 bits of byte 2 under the mask 0xF0.
    const int whole = FPrefixLength / 8;
    if (std::memcmp(bytes.data(), FBytes.data(), static_cast<size_t>(whole)) != 0)
        return false;
    const int rest = FPrefixLength % 8;
    // A prefix of 0 compares nothing and matches every peer of the same family.
    if (rest == 0)
        return true;
    const uint8_t mask = static_cast<uint8_t>(0xFF << (8 - rest));
    return (bytes[whole] & mask) == (FBytes[whole] & mask);
}

std::string TNetworkRange::Text() const { return IpText(FFamily, FBytes.data()) + "/" + std::to_string(FPrefixLength); }

}   // namespace BrevantModbus
