// SPDX-License-Identifier: MIT
// The state file of the simulated cards, shared by every process that uses
// them. It is read and written a few bytes at a time, never mapped, so that
// a file that another process shrinks under a reader cannot kill it.
#pragma once

#include "driver/sim/SimLayout.h"

#include <cstddef>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace BrevantSim {

// $BREVANT_SIM when set, else `brevant/cards` in the user's state folder
// ($XDG_STATE_HOME, or ~/.local/state), whose folders are created 0700.
// Empty, with `error` set, when there is no such folder and it cannot be made,
// and in a program run with raised privileges, which uses no simulated cards.
std::string SimStatePath(std::string& error);

// One card of a card table: a card that answers, or a number that does not.
struct TSimCardSpec {
    std::string Name;
    uint32_t DeviceId = 0;
    bool Present = true;
};

// The table the file starts with: one card named Quarrow-A.
std::vector<TSimCardSpec> SimDefaultCards();

// Replaces the whole image with a valid one holding `cards` (at most
// SimMaxCards, names shorter than SimNameCapacity), all registers zero and
// loopback off.
void SimBuildImage(TSimImage& image, const std::vector<TSimCardSpec>& cards);

// What is wrong with an image, or empty when it is valid.
std::string SimCheckImage(const TSimImage& image);

// Puts a new file holding `cards` in place of the one at `path`, written
// aside and renamed over it, so that a reader sees the old image or the new
// one; the new files of earlier resets that ended before renaming theirs are
// removed. Only a card state file of the user's own is replaced; one with an
// unknown header only when `force` is given. False, with `error` saying what
// is wrong and how to repair it, when nothing was replaced.
bool SimReplaceFile(const std::string& path, const std::vector<TSimCardSpec>& cards, bool force, std::string& error);

class TSimFile {
public:
    ~TSimFile();
    TSimFile(const TSimFile&) = delete;
    TSimFile& operator=(const TSimFile&) = delete;

    // Opens and checks the state file, creating it (mode 0600) when it is
    // missing and `create` is given, and filling it with the default card when
    // it is empty (wholly, or not at all). Only a regular file of the user's
    // own, with one name, in a folder no one else can change, is used; it is
    // examined before it is opened. Null, with `error` saying what is wrong
    // and, where there is one, how to repair it, when the file cannot be used.
    static std::unique_ptr<TSimFile> Open(const std::string& path, std::string& error, bool create = true);

    const std::string& Path() const { return FPath; }

    // Copies `size` bytes from `offset`; false when the file no longer holds
    // them all.
    bool Read(size_t offset, void* data, size_t size) const;
    // Writes `size` bytes at `offset` when the file still holds them; a
    // write to a file that has shrunk is dropped, and false.
    bool Write(size_t offset, const void* data, size_t size);
    // Reads the whole image and checks it; false, with `error`, when it is
    // not valid now.
    bool ReadImage(TSimImage& image, std::string& error) const;
    // The path no longer names this file: it was removed, or another file
    // was put in its place.
    bool Replaced() const;

private:
    TSimFile(std::string path, int descriptor, dev_t device, ino_t inode);

    std::string FPath;
    int FDescriptor;
    dev_t FDevice;
    ino_t FInode;
};

}   // namespace BrevantSim
