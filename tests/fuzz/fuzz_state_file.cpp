// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the library's reader of the state file, as the
// file's content: the open and check the library makes, then every card as
// the driver operations see it. The first byte says how much of the image the
// rest may spoil, so that the fuzzer gets past the checks to the card count
// and the names: bit 0 puts the header (magic, version, recorded size) right,
// bit 1 the checksum too, and bit 2 keeps the input's length rather than the
// image's. Whatever the bytes, the reader must refuse or accept without
// failing badly; an accepted table holds at most SimMaxCards cards, and each
// name comes back terminated within the caller's buffer and prints as UTF-8
// without control characters.
#include "driver/sim/SimCards.h"
#include "driver/sim/SimNames.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

using namespace BrevantSim;

namespace {

// A folder of this run's own, in memory where there is such a file system,
// holding the one state file every input becomes; removed at exit.
const std::string& StatePath()
{
    static std::string folder;
    static const std::string path = [] {
        for (const char* pattern : {"/dev/shm/fuzz-state-XXXXXX", "/tmp/fuzz-state-XXXXXX"}) {
            std::string name = pattern;
            if (mkdtemp(name.data())) {
                folder = name;
                break;
            }
        }
        if (folder.empty())
            std::abort();
        std::atexit([] {
            unlink((folder + "/cards").c_str());
            rmdir(folder.c_str());
        });
        return folder + "/cards";
    }();
    return path;
}

void WriteState(const std::string& content)
{
    const int fd = open(StatePath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
        std::abort();
    close(fd);
}

std::string Content(const uint8_t* data, size_t size)
{
    const uint8_t mode = size > 0 ? data[0] : 0;
    const std::string input(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
    if (mode & 4)
        return input;
    TSimImage image{};
    std::memcpy(&image, input.data(), std::min(input.size(), sizeof image));
    if (mode & 1) {
        std::memcpy(image.Magic, SimMagic, sizeof image.Magic);
        image.Version = SimVersion;
        image.Size = sizeof image;
    }
    if (mode & 2)
        image.Checksum = SimChecksum(image);
    return std::string(reinterpret_cast<const char*>(&image), sizeof image);
}

void CheckCard(const TSimCards& cards, uint32_t card)
{
    for (uint32_t capacity : {256u, 5u, 1u}) {
        char name[256];
        std::memset(name, 0x7E, sizeof name);
        uint32_t size = capacity;
        uint32_t id = 0;
        if (!cards.Query(card, &id, name, &size))
            return;
        if (size == 0 || size > capacity || name[size - 1] != '\0' || std::strlen(name) != size - 1)
            std::abort();
        for (uint32_t i = capacity; i < sizeof name; ++i)
            if (name[i] != 0x7E)
                std::abort();
        if (SimNameProblem(SimPrintable(name)))
            std::abort();
    }
    for (uint32_t offset = 0; offset < 8; ++offset)
        cards.ReadRegister(card, offset);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteState(Content(data, size));
    std::string error;
    std::unique_ptr<TSimFile> file = TSimFile::Open(StatePath(), error, false);
    if (!file) {
        if (error.empty())
            std::abort();
        return 0;
    }
    const TSimCards cards(std::move(file));
    const int32_t count = cards.Count();
    if (count < 0 || count > static_cast<int32_t>(SimMaxCards) || (count > 0 && !cards.Problem().empty()))
        std::abort();
    for (uint32_t card = 0; card <= SimMaxCards; ++card)
        CheckCard(cards, card);
    return 0;
}
