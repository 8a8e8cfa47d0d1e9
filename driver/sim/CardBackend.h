// SPDX-License-Identifier: MIT
// What the driver operations need from a set of cards, whether simulated or
// reached on the bus: the card count, each card's identity and its byte
// registers at offsets 0-7.
//
// A card number means one card: the card it named when the process last
// listed the cards. A backend whose set of cards can be replaced (a reset of
// the simulated cards, a service that serves another set) gives each set it
// serves an identity of its own; once the listed set has been replaced, the
// numbers from it answer as cards that are absent until the cards are listed
// again. The check is made here, for every backend, in the same step as the
// operation it guards.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BrevantCards {

// Tells a set of cards of one backend from every other set it has served.
using TCardSetId = uint64_t;

class TCardBackend {
public:
    virtual ~TCardBackend() = default;

    // Looks at the cards afresh and binds the card numbers to the set seen;
    // answers its count.
    int32_t List();

    // The operations below answer for the set that was listed last (for the
    // set in place when nothing was listed before, which they then bind).

    // The card number exists and the card answers.
    bool Answers(uint32_t card);
    // Copies the card's identifier and as much of its name as fits in
    // `*nameSize` bytes (zero-terminated), and sets `*nameSize` to the bytes
    // written. Any pointer may be null. False when the card does not answer.
    bool Query(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize);
    // The card's address on its bus; 0 when it has none.
    uint32_t Base(uint32_t card);
    // A register byte; 0 for offsets without a register and cards that do
    // not answer.
    uint8_t ReadRegister(uint32_t card, uint32_t offset);
    // False when the card does not answer; offsets without a register ignore
    // the write.
    bool WriteRegister(uint32_t card, uint32_t offset, uint8_t value);

    // What kept cards from being served when the cards were last looked at
    // (no cards at all, or some left out), one problem a line; empty when
    // nothing did. Names and paths in it are escaped as SimPrintable does.
    std::vector<std::string> Problems();

protected:
    enum class TLook {
        lkNow,       // before an operation that must see the set in place
        lkWhenDue,   // before a register read, which comes often: a backend may look less often
    };

    // What a backend provides; called with the backend's lock held, one at a
    // time. Look is the only one that may replace the set; the others answer
    // for the set of the last look without looking again, so that the set
    // checked is the set acted on.
    virtual void Look(TLook when) = 0;
    virtual TCardSetId CurrentSet() const = 0;
    virtual int32_t CountInSet() const = 0;
    virtual bool AnswersInSet(uint32_t card) const = 0;
    virtual bool QueryInSet(uint32_t card, uint32_t* deviceId, char* name, uint32_t* nameSize) const = 0;
    virtual uint32_t BaseInSet(uint32_t card) const = 0;
    virtual uint8_t ReadInSet(uint32_t card, uint32_t offset) = 0;
    virtual bool WriteInSet(uint32_t card, uint32_t offset, uint8_t value) = 0;
    virtual std::vector<std::string> ProblemsOfSet() const = 0;

    // For operations a backend has besides these: the set the card numbers
    // name, when it is still the one in place; none once it was replaced.
    std::optional<TCardSetId> ListedSet(TLook when);

private:
    // Looks at the cards; true when the card numbers name the cards of the
    // set now in place.
    bool LookAtListedSet(TLook when);

    std::mutex FMutex;
    std::optional<TCardSetId> FListed;
};

// Copies as much of `name` as fits in `*nameSize` bytes, zero-terminated, and
// sets `*nameSize` to the bytes written (0 when there is no buffer).
void CopyCardName(std::string_view name, char* buffer, uint32_t* nameSize);

}   // namespace BrevantCards
