// SPDX-License-Identifier: MIT
#include "driver/sim/SimFile.h"
#include "driver/sim/SimFileChecks.h"

#include <algorithm>
#include <cstring>

namespace BrevantSim {

// A byte-wise xor-then-multiply hash over the card count and the whole card array. The header and
// the registers are left out, so register writes never change the checksum.
uint32_t SimChecksum(const TSimImage& image)
{
    uint32_t hash = 2166136261u;
    auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 16777619u;
    };
    mix(&image.CardCount, sizeof image.CardCount);
    mix(image.Cards, sizeof image.Cards);
    return hash;
}

std::vector<TSimCardSpec> SimDefaultCards() { return {TSimCardSpec{SimDefaultName, SimDefaultDeviceId, true}}; }

void SimBuildImage(TSimImage& image, const std::vector<TSimCardSpec>& cards)
{
    // Zeroing first keeps unused entries and name tails at zero. The checksum covers every entry,
    // and each name needs its terminator.
    std::memset(&image, 0, sizeof image);
    std::memcpy(image.Magic, SimMagic, sizeof image.Magic);
    image.Version = SimVersion;
    image.Size = sizeof(TSimImage);
    // Cards beyond SimMaxCards are dropped without notice.
    image.CardCount = static_cast<uint32_t>(std::min<size_t>(cards.size(), SimMaxCards));
    for (uint32_t i = 0; i < image.CardCount; ++i) {
        TSimCardEntry& entry = image.Cards[i];
        const std::string& name = cards[i].Name;
        // At most SimNameCapacity - 1 bytes are copied, so the zeroed last byte always terminates
        // the name.
        std::memcpy(entry.Name, name.data(), std::min<size_t>(name.size(), SimNameCapacity - 1));
        entry.DeviceId = cards[i].DeviceId;
        entry.Present = cards[i].Present ? 1 : 0;
    }
    // The checksum is computed last, after every field it covers has been set.
    image.Checksum = SimChecksum(image);
}

std::string SimCheckImage(const TSimImage& image)
{
    // A wrong header is reported alone, since SimUnknownHeader already carries its own repair, the
    // forced reset.
    if (std::memcmp(image.Magic, SimMagic, sizeof SimMagic) != 0)
        return SimUnknownHeader;
    std::string problem;
    if (image.Version != SimVersion)
        problem = "unsupported version " + std::to_string(image.Version) + " (expected " + std::to_string(SimVersion) +
                  ")";
    else if (image.Size != sizeof(TSimImage))
        problem = "corrupt (recorded size " + std::to_string(image.Size) + ", expected " +
                  std::to_string(sizeof(TSimImage)) + ")";
    else if (image.CardCount > SimMaxCards)
        problem = "corrupt (" + std::to_string(image.CardCount) + " cards, at most " + std::to_string(SimMaxCards) +
                  ")";
    else if (image.Checksum != SimChecksum(image))
        problem = "corrupt (checksum mismatch)";
    // This runs only when the earlier checks passed, and it checks only the entries in use.
    for (uint32_t i = 0; problem.empty() && i < image.CardCount; ++i)
        if (std::memchr(image.Cards[i].Name, 0, SimNameCapacity) == nullptr)
            problem = "corrupt (name of card " + std::to_string(i) + " is not terminated)";
    // Every problem found after the header check gets the plain reset hint appended.
    return problem.empty() ? problem : problem + SimResetRepairs;
}

}   // namespace BrevantSim
