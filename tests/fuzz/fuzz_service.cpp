// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the card service as three clients would send them,
// with time passing and clients going in between. Whatever comes, the service
// writes only registers 0-7 of the cards and never a read-only card, and
// everything it answers is a well-formed answer.
#include "driver/service/CardService.h"

#include <array>
#include <cstdint>
#include <cstdlib>

using namespace BrevantService;

namespace {

class TFuzzCards : public BrevantCards::TCardBackend {
public:
    std::array<std::array<uint8_t, 8>, 3> Registers{};

protected:
    void Look(TLook) override {}
    BrevantCards::TCardSetId CurrentSet() const override { return 0; }
    int32_t CountInSet() const override { return 3; }
    bool AnswersInSet(uint32_t card) const override { return card < 2; }   // card 2 does not answer
    bool QueryInSet(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const override
    {
        if (!AnswersInSet(card))
            return false;
        if (deviceId)
            *deviceId = card;
        BrevantCards::CopyCardName(card == 0 ? "A" : "B", name, nameSize);
        return true;
    }
    uint32_t BaseInSet(uint32_t card) const override { return 0x300 + 8 * card; }
    uint8_t ReadInSet(uint32_t card, uint32_t offset) override
    {
        return AnswersInSet(card) && offset < 8 ? Registers[card][offset] : 0;
    }
    bool WriteInSet(uint32_t card, uint32_t offset, uint8_t value) override
    {
        if (offset >= 8 || card == 1)   // card 1 is read-only
            std::abort();
        if (!AnswersInSet(card))
            return false;
        Registers[card][offset] = value;
        return true;
    }
    std::vector<std::string> ProblemsOfSet() const override { return {}; }
};

class TFuzzClock : public TServiceClock {
public:
    uint64_t NowUs() override { return Now; }
    uint64_t WallUs() override { return Now + 1700000000000000; }
    uint64_t Now = 1000000;
};

// Every answer queued for a client decodes; then it counts as sent.
void TakeAnswers(TCardService& service, uint64_t client)
{
    const std::string pending(service.Pending(client));
    size_t at = 0;
    for (;;) {
        TFrame frame;
        size_t used = 0;
        const TFrameState state = ParseFrame(std::string_view(pending).substr(at), ResponseBodyLongest, frame, used);
        if (state == TFrameState::fsOversized)
            std::abort();
        if (state == TFrameState::fsIncomplete)
            break;
        TResponse response;
        std::string why;
        if (!DecodeResponse(frame, response, why))
            std::abort();
        at += used;
    }
    if (at != pending.size())
        std::abort();
    service.Sent(client, at);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFuzzClock clock;
    TServiceOptions options;
    options.RingCapacity = 16;
    options.OutputLongest = 4096;
    TCardService service(options, clock, [](const std::string&) {});
    TCardSet set;
    set.Cards = std::make_unique<TFuzzCards>();
    TCardPolicy readOnly;
    readOnly.ReadOnly = true;
    TCardPolicy safe;
    safe.SafeOutputs = 0x00FF;
    safe.Record = true;
    safe.SamplePeriodUs = 100;
    set.Policies = {safe, readOnly, {}};
    service.Serve(std::move(set), "the fuzzer");

    std::array<uint64_t, 3> clients{};
    for (uint64_t& client : clients)
        client = service.Connect(TPeer{});
    // Two clients begin with a hello, so that the rest of the input reaches
    // the requests; the third must say it itself.
    TRequest hello = RequestOf(TRequestType::rqHello);
    hello.Magic = ProtocolMagic;
    hello.Version = ProtocolVersion;
    for (size_t i = 0; i < 2; ++i)
        service.Receive(clients[i], EncodeRequest(hello));

    size_t at = 0;
    while (at + 2 <= size) {
        const uint8_t command = data[at];
        const size_t client = (command >> 4) % clients.size();
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        at += 2;
        switch (command & 0x0F) {
        case 0: clock.Now += length * 97; break;
        case 1:
            service.Disconnect(clients[client]);
            clients[client] = service.Connect(TPeer{});
            break;
        case 2: TakeAnswers(service, clients[client]); break;
        default:
            service.Receive(clients[client], std::string_view(reinterpret_cast<const char*>(data + at), length));
            at += length;
            break;
        }
        service.RunDue();
        if (service.Closing(clients[client])) {
            service.Disconnect(clients[client]);
            clients[client] = service.Connect(TPeer{});
        }
    }
    for (uint64_t client : clients)
        TakeAnswers(service, client);
    service.Stop();
    return 0;
}
