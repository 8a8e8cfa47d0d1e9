// SPDX-License-Identifier: MIT
// What brevant-modbus is told on its command line, with safe defaults: the
// loopback address, read-only, a few clients, an idle timeout.
#pragma once

#include "driver/modbus/NetAddress.h"
#include "driver/modbus/RequestHandler.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace BrevantModbus {

constexpr const char* DefaultListen = "127.0.0.1:1502";
constexpr int DefaultMaxClients = 8;
// Each client takes three descriptors, all of which must stay below the
// 1024 that libmodbus's select() can wait on.
constexpr uint32_t MostClients = 250;
constexpr std::chrono::seconds DefaultIdleTimeout{60};

struct TServerOptions {
    TSocketAddress Listen;
    // Peers admitted; empty admits every peer that reaches the address.
    std::vector<TNetworkRange> Allow;
    TRequestOptions Requests;
    int MaxClients = DefaultMaxClients;
    std::chrono::seconds IdleTimeout = DefaultIdleTimeout;
    // Written to a card when its last writing client goes (or falls silent
    // for SilenceTimeout).
    std::optional<uint16_t> SafeOutputs;
    std::optional<std::chrono::milliseconds> SilenceTimeout;
};

struct TCommandLine {
    enum class EAction { caRun, caHelp, caVersion, caUsage };
    EAction Action = EAction::caRun;
    TServerOptions Options;
    std::string Problem;   // for caUsage
};

// The arguments after the program name.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// What --help prints.
extern const char* const UsageText;

// The options in one line, for the log.
std::string DescribeOptions(const TServerOptions& options);

}   // namespace BrevantModbus
