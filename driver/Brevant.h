// SPDX-License-Identifier: MIT
/* The card driver library's operations, with C linkage and the export names
 * the driver binding looks up. Cards are numbered from 0; every value passes
 * in a 32-bit slot. Port offsets are relative to the card: 0 and 4 hold
 * outputs 0-7 and 8-15, 1 and 5 hold inputs 0-7 and 8-15.
 *
 * Results: operations that succeed or fail return non-zero on success and 0
 * on failure; a card number that does not answer is a failure, reads from it
 * give 0 and writes to it do nothing. Interrupt and watchdog operations answer
 * 0 ("not supported") at once on cards that have neither.
 *
 * A card number names the card it named when the process last listed the
 * cards with GetNumCards (or, before any listing, when the process first
 * used the cards). Once the set of cards is replaced (the simulated cards
 * reset, say), every number from the old set answers as a card that does not
 * answer, whatever card now has that number, until GetNumCards is called
 * again: a number never reaches a card the caller did not list.
 *
 * Card names are UTF-8. */
#ifndef BREVANT_H
#define BREVANT_H

#include <stdint.h>

#if defined(__GNUC__)
#define BREVANT_EXPORT __attribute__((visibility("default")))
#else
#define BREVANT_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Lists the cards: cards 0 to count - 1 exist (some may not answer); 0 or
 * less means none. */
BREVANT_EXPORT int32_t GetNumCards(void);
/* `nameSize` holds the capacity of `name` on entry and the name's length
 * including its terminating zero on return, never more than the capacity (a
 * longer name is cut). `base` receives the card's I/O base when given, 0 for
 * a simulated card. */
BREVANT_EXPORT uint32_t QueryCardInfo(uint32_t card, uint32_t* deviceId, uint32_t* base, uint32_t* nameSize,
                                      char* name);
BREVANT_EXPORT uint32_t QueryBARBase(uint32_t card, uint32_t barIndex, uint32_t* base);

/* The cards have no interrupt line: WaitForIRQ and WDGHandleIRQ answer 0.
 *
 * Change of state, on the cards of the card service brevantd (elsewhere
 * COSWaitForIRQ and AbortRequest answer 0 at once): COSWaitForIRQ blocks the
 * calling thread until inputs of the card change and sets `changedInputs` to
 * the inputs that changed (bit n = input n) since the last wait on that card
 * in this process returned; the first wait waits for the next change. It
 * answers 0, with nothing changed, when AbortRequest ends it or the card does
 * not answer. AbortRequest, from another thread, ends the wait on the card in
 * progress, or else the next one. Other calls go on while a thread waits.
 *
 * CloseCard lets go of the card: on the service's cards, when no other
 * client drives its outputs, the service writes the card's safe outputs (as
 * it does when the process ends, however it ends). */
BREVANT_EXPORT uint32_t WaitForIRQ(uint32_t card);
BREVANT_EXPORT uint32_t COSWaitForIRQ(uint32_t card, uint32_t* changedInputs);
BREVANT_EXPORT uint32_t WDGHandleIRQ(uint32_t card);
BREVANT_EXPORT uint32_t AbortRequest(uint32_t card);
BREVANT_EXPORT uint32_t CloseCard(uint32_t card);

/* Watchdog, on the cards of the card service (elsewhere every watchdog
 * operation answers 0): each process has one software watchdog per card, in
 * the service. WDGInit stops it and clears its status; WDGSetTimeout sets its
 * timeout, 1 to 3600000 ms (1000 until set); WDGStart starts it; WDGPet
 * starts its timeout again (only a pet does, no other call); WDGStop stops
 * it; WDGReadStatus sets `status` to bit 0 running, bit 1 fired. When a
 * started watchdog is not petted within its timeout, the service writes the
 * card's safe outputs (all off for a card without) and the watchdog stops,
 * fired, until WDGStart or WDGInit. A process's watchdogs end with it. A
 * read-only card has none. WDGSetResetDuration, WDGReadTemp and
 * EmergencyReboot answer 0: the cards have no reset line and no sensor. */
BREVANT_EXPORT uint32_t WDGInit(uint32_t card);
BREVANT_EXPORT uint32_t WDGSetTimeout(uint32_t card, uint32_t milliseconds);
BREVANT_EXPORT uint32_t WDGSetResetDuration(uint32_t card, uint32_t milliseconds);
BREVANT_EXPORT uint32_t WDGPet(uint32_t card);
BREVANT_EXPORT uint32_t WDGReadTemp(uint32_t card, uint32_t* degreesCelsius);
BREVANT_EXPORT uint32_t WDGReadStatus(uint32_t card, uint32_t* status);
BREVANT_EXPORT uint32_t WDGStart(uint32_t card);
BREVANT_EXPORT uint32_t WDGStop(uint32_t card);
BREVANT_EXPORT uint32_t EmergencyReboot(uint32_t card);

/* Port access by card and offset. B is one byte, the plain form two bytes,
 * L and DWord four bytes, little-endian from the offset up. Reads answer the
 * value, writes non-zero when the card answers. */
BREVANT_EXPORT uint32_t InPortB(uint32_t card, uint32_t offset);
BREVANT_EXPORT uint32_t OutPortB(uint32_t card, uint32_t offset, uint32_t value);
BREVANT_EXPORT uint32_t InPort(uint32_t card, uint32_t offset);
BREVANT_EXPORT uint32_t OutPort(uint32_t card, uint32_t offset, uint32_t value);
BREVANT_EXPORT uint32_t InPortL(uint32_t card, uint32_t offset);
BREVANT_EXPORT uint32_t OutPortL(uint32_t card, uint32_t offset, uint32_t value);
BREVANT_EXPORT uint32_t InPortDWord(uint32_t card, uint32_t offset);
BREVANT_EXPORT uint32_t OutPortDWord(uint32_t card, uint32_t offset, uint32_t value);
/* The register byte in the low 8 bits; the other 24 bits are zero. */
BREVANT_EXPORT uint32_t RelInPortB(uint32_t card, uint32_t offset);
BREVANT_EXPORT uint32_t RelOutPortB(uint32_t card, uint32_t offset, uint32_t value);
BREVANT_EXPORT uint32_t RelInPort(uint32_t card, uint32_t offset);
BREVANT_EXPORT uint32_t RelOutPort(uint32_t card, uint32_t offset, uint32_t value);
BREVANT_EXPORT uint32_t RelInPortL(uint32_t card, uint32_t offset);
BREVANT_EXPORT uint32_t RelOutPortL(uint32_t card, uint32_t offset, uint32_t value);
BREVANT_EXPORT uint32_t RelInPortDWord(uint32_t card, uint32_t offset);
BREVANT_EXPORT uint32_t RelOutPortDWord(uint32_t card, uint32_t offset, uint32_t value);

/* Why the library has no cards to serve, or left some out, as it found when
 * it last looked at them (a cards file or state file it cannot use, a line
 * of the cards file it cannot read, a card that cannot be reached): UTF-8
 * text, one problem a line, control characters and bytes that are not UTF-8
 * written as \xNN. Copies as much as fits in `size` bytes of `text`,
 * zero-terminated (nothing when `text` is null or `size` is 0), and answers
 * the length of the whole text without its zero; 0 when there is no problem.
 * Not one of the operations the run-time binding looks up. */
BREVANT_EXPORT int32_t BrevantLastProblem(char* text, uint32_t size);

/* Entry-point types for binding the library at run time. */
typedef int32_t (*TGetNumCards)(void);
typedef uint32_t (*TQueryCardInfo)(uint32_t, uint32_t*, uint32_t*, uint32_t*, char*);
typedef uint32_t (*TQueryBARBase)(uint32_t, uint32_t, uint32_t*);
typedef uint32_t (*TWaitForIRQ)(uint32_t);
typedef uint32_t (*TCOSWaitForIRQ)(uint32_t, uint32_t*);
typedef uint32_t (*TWDGHandleIRQ)(uint32_t);
typedef uint32_t (*TAbortRequest)(uint32_t);
typedef uint32_t (*TCloseCard)(uint32_t);
typedef uint32_t (*TWDGInit)(uint32_t);
typedef uint32_t (*TWDGSetTimeout)(uint32_t, uint32_t);
typedef uint32_t (*TWDGSetResetDuration)(uint32_t, uint32_t);
typedef uint32_t (*TWDGPet)(uint32_t);
typedef uint32_t (*TWDGReadTemp)(uint32_t, uint32_t*);
typedef uint32_t (*TWDGReadStatus)(uint32_t, uint32_t*);
typedef uint32_t (*TWDGStart)(uint32_t);
typedef uint32_t (*TWDGStop)(uint32_t);
typedef uint32_t (*TEmergencyReboot)(uint32_t);
typedef uint32_t (*TInPortB)(uint32_t, uint32_t);
typedef uint32_t (*TOutPortB)(uint32_t, uint32_t, uint32_t);
typedef uint32_t (*TInPort)(uint32_t, uint32_t);
typedef uint32_t (*TOutPort)(uint32_t, uint32_t, uint32_t);
typedef uint32_t (*TInPortL)(uint32_t, uint32_t);
typedef uint32_t (*TOutPortL)(uint32_t, uint32_t, uint32_t);
typedef uint32_t (*TInPortDWord)(uint32_t, uint32_t);
typedef uint32_t (*TOutPortDWord)(uint32_t, uint32_t, uint32_t);
typedef uint32_t (*TRelInPortB)(uint32_t, uint32_t);
typedef uint32_t (*TRelOutPortB)(uint32_t, uint32_t, uint32_t);
typedef uint32_t (*TRelInPort)(uint32_t, uint32_t);
typedef uint32_t (*TRelOutPort)(uint32_t, uint32_t, uint32_t);
typedef uint32_t (*TRelInPortL)(uint32_t, uint32_t);
typedef uint32_t (*TRelOutPortL)(uint32_t, uint32_t, uint32_t);
typedef uint32_t (*TRelInPortDWord)(uint32_t, uint32_t);
typedef uint32_t (*TRelOutPortDWord)(uint32_t, uint32_t, uint32_t);
typedef int32_t (*TBrevantLastProblem)(char*, uint32_t);

#ifdef __cplusplus
}
#endif

#endif
