// SPDX-License-Identifier: MIT
// Reading the committed generated files and running the generators.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The file is read in binary mode, so no newline translation happens; if the file cannot be
// opened, nothing is inserted and the result is empty.
inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::filesystem::path SourceFile(const std::string& relative)
{
    return std::filesystem::path(BOARDSETUP_SOURCE_DIR) / relative;
}

// A generator from the build's bin folder.
inline std::filesystem::path Tool(const std::string& name)
{
    const char* bin = std::getenv("BOARDSETUP_BIN");
    return std::filesystem::path(bin ? bin : BOARDSETUP_BIN_DIR) / name;
}

// Reads a big-endian 16-bit value: bytes 0x12 0x34 give 0x1234. The caller must keep at + 1 inside
// the string.
inline unsigned Be16(const std::string& s, size_t at)
{
    return static_cast<unsigned char>(s[at]) << 8 | static_cast<unsigned char>(s[at + 1]);
}

inline unsigned Le16(const std::string& s, size_t at)
{
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}

// Joins two little-endian halves, so bytes 01 02 03 04 give 0x04030201.
inline unsigned Le32(const std::string& s, size_t at) { return Le16(s, at) | Le16(s, at + 2) << 16; }
