// The state file of the simulated cards, opened and mapped shared so that a
// change one process makes is seen by every other at once.
#pragma once

#include "driver/SimLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace BrevantSim {

// $BREVANT_SIM when set, else `brevant/cards` in the user's state folder
// ($XDG_STATE_HOME, or ~/.local/state), whose folders are created 0700.
// Empty, with `error` set, when there is no such folder and it cannot be made.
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

class TSimFile {
public:
    ~TSimFile();
    TSimFile(const TSimFile&) = delete;
    TSimFile& operator=(const TSimFile&) = delete;

    // Opens and checks the state file, creating it (mode 0600) with the
    // default card when it is missing or empty. Null, with `error` saying what
    // is wrong, when the file cannot be used.
    static std::unique_ptr<TSimFile> Open(const std::string& path, std::string& error);
    // Opens or creates the file whatever it holds and, under the exclusive
    // lock, replaces its content with a new card table.
    static std::unique_ptr<TSimFile> Rewrite(const std::string& path, const std::vector<TSimCardSpec>& cards,
                                             std::string& error);

    TSimImage& Image() const { return *FImage; }

    // Locks the whole file for the life of the object: shared for readers
    // of the card table, exclusive for whoever changes it.
    class TLock {
    public:
        TLock(const TSimFile& file, bool exclusive);
        ~TLock();
        TLock(const TLock&) = delete;
        TLock& operator=(const TLock&) = delete;

    private:
        int FDescriptor;
    };

private:
    TSimFile(int descriptor, TSimImage* image);

    int FDescriptor;
    TSimImage* FImage;
};

}  // namespace BrevantSim
