// SPDX-License-Identifier: MIT
// The driver library's operations against a state file of the test's own.
// Each body runs in a child process (see driver_fixture.h).
#include "tests/driver/driver_fixture.h"

#include "driver/Brevant.h"
#include "driver/sim/SimLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <sys/stat.h>

using namespace DriverTest;

namespace {

// "result id size 'name'" of one QueryCardInfo with a full-size buffer.
std::string Query(uint32_t card)
{
    // The buffer is pre-filled with 0x7E so any byte the call did not write stays visible. Size
    // goes in as the capacity and comes back as the length including the terminator, so
    // 'Quarrow-A' (9 letters) answers 10.
    char name[256];
    std::memset(name, 0x7E, sizeof name);
    uint32_t id = 0xDEAD;
    uint32_t size = sizeof name;
    const uint32_t result = QueryCardInfo(card, &id, nullptr, &size, name);
    if (!result)
        return "fail";
    return Format("ok %X %u '%s'", id, size, name);
}

// The return type is deduced from the function pointer alone, so no operation is ever called. Only
// sizeof of the result type is taken.
template <class TResult, class... TArgs>
constexpr size_t ResultSize(TResult (*)(TArgs...))
{
    return sizeof(TResult);
}

TEST(DriverLibraryDeclarationTest, EveryOperationAnswersA32BitValue)
{
    const size_t sizes[] = {
        ResultSize(&GetNumCards),
        ResultSize(&QueryCardInfo),
        ResultSize(&QueryBARBase),
        ResultSize(&WaitForIRQ),
        ResultSize(&COSWaitForIRQ),
        ResultSize(&WDGHandleIRQ),
        ResultSize(&AbortRequest),
        ResultSize(&CloseCard),
        ResultSize(&WDGInit),
        ResultSize(&WDGSetTimeout),
        ResultSize(&WDGSetResetDuration),
        ResultSize(&WDGPet),
        ResultSize(&WDGReadTemp),
        ResultSize(&WDGReadStatus),
        ResultSize(&WDGStart),
        ResultSize(&WDGStop),
        ResultSize(&EmergencyReboot),
        ResultSize(&InPortB),
        ResultSize(&OutPortB),
        ResultSize(&InPort),
        ResultSize(&OutPort),
        ResultSize(&InPortL),
        ResultSize(&OutPortL),
        ResultSize(&InPortDWord),
        ResultSize(&OutPortDWord),
        ResultSize(&RelInPortB),
        ResultSize(&RelOutPortB),
        ResultSize(&RelInPort),
        ResultSize(&RelOutPort),
        ResultSize(&RelInPortL),
        ResultSize(&RelOutPortL),
        ResultSize(&RelInPortDWord),
        ResultSize(&RelOutPortDWord),
    };
    // The message numbers the operations from 1 in the order they are listed.
    for (size_t i = 0; i < std::size(sizes); ++i)
        EXPECT_EQ(sizes[i], 4u) << "operation " << i + 1 << " of the binding's table";
    // A value-initialised TRelInPortB is enough here, because ResultSize reads only the type of
    // its argument.
    EXPECT_EQ(ResultSize(TRelInPortB{}), 4u);
}

class DriverLibraryTest : public TStateFileTest {
protected:
    // This runs the simulator tool and asserts a zero exit code, printing its standard error when
    // it fails.
    void Sim(const std::vector<std::string>& args)
    {
        const TProcessResult result = RunSim(args);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
    }
};

TEST_F(DriverLibraryTest, FirstUseCreatesTheFileWithOneDefaultCard)
{
    // With no state file yet, the first use makes one holding a single default card. Card 0
    // answers id 51A0 with a 10-byte name, and card 1 fails.
    const TProcessResult child = RunInChild(
        [] { return Format("%d|%s|%s", GetNumCards(), Query(0).c_str(), Query(1).c_str()); });
    EXPECT_EQ(child.Out, "1|ok 51A0 10 'Quarrow-A'|fail");
    EXPECT_EQ(child.Err, "");

    struct stat info {};
    ASSERT_EQ(stat(FStatePath.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // The 07777 mask keeps the permission and special bits, so 0600 means read and write for the
    // owner only.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(DriverLibraryTest, AbsentAndOutOfRangeCardNumbersDoNotAnswer)
{
    // Card numbers follow the list, so the absent entry still takes number 1. The count is 3, but
    // only 0 and 2 answer; 1, 3 and 0xFFFFFFFF all fail.
    Sim({"reset", "Alpha:1234ABCD", "absent", "Gamma:FFFFFFFF"});
    const TProcessResult child = RunInChild([] {
        std::string text = Format("%d", GetNumCards());
        for (uint32_t card : {0u, 1u, 2u, 3u, 0xFFFFFFFFu})
            text += "|" + Query(card);
        // Writes to cards that do not answer fail and change nothing anywhere.
        text += Format("|%u%u%u", RelOutPortB(1, 0, 0xFF), RelOutPortB(3, 0, 0xFF), OutPortL(7, 0, 0xFFFFFFFF));
        // Reads from cards that do not answer give 0.
        text += Format("|%X%X", RelInPortB(1, 0), InPortB(3, 1));
        return text;
    });
    EXPECT_EQ(child.Out, "3|ok 1234ABCD 6 'Alpha'|fail|ok FFFFFFFF 6 'Gamma'|fail|fail|000|00");
    EXPECT_EQ(RunSim({"list"}).Out, "0 Alpha id=1234ABCD out=0000 in=0000 loopback=off\n"
                                    "1 absent\n"
                                    "2 Gamma id=FFFFFFFF out=0000 in=0000 loopback=off\n");
}

TEST_F(DriverLibraryTest, NoCardsAtAll)
{
    Sim({"reset", "none"});
    const TProcessResult child = RunInChild([] { return Format("%d|%s", GetNumCards(), Query(0).c_str()); });
    EXPECT_EQ(child.Out, "0|fail");
}

TEST_F(DriverLibraryTest, RegistersByOffset)
{
    Sim({"reset", "A:1", "B:2"});
    Sim({"inputs", "0", "BEEF"});
    const TProcessResult child = RunInChild([] {
        std::string text;
        // Offset 4 keeps only the low byte of 0x1C3, so the outputs become C3 (high byte) and 5A
        // (low byte), listed as C35A.
        text += Format("%u%u", RelOutPortB(0, 0, 0x5A), RelOutPortB(0, 4, 0x1C3));   // only the byte counts
        for (uint32_t offset : {1u, 2u, 3u, 5u, 6u, 7u, 8u, 0xFFFFFFFFu})
            RelOutPortB(0, offset, 0x77);   // inputs and unused offsets ignore writes
        // With inputs BEEF, offset 1 reads EF and offset 5 reads BE. Offsets 0 and 4 read back the
        // outputs, and every other offset reads 0.
        for (uint32_t offset : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 0x100u, 0xFFFFFFFFu})
            text += Format(" %X", RelInPortB(0, offset));
        text += Format("|%X %X", RelInPortB(1, 0), RelInPortB(1, 1));   // the other card is apart
        return text;
    });
    EXPECT_EQ(child.Out, "11 5A EF 0 0 C3 BE 0 0 0 0 0|0 0");
    EXPECT_EQ(RunSim({"outputs", "0"}).Out, "C35A\n");
    EXPECT_EQ(RunSim({"outputs", "1"}).Out, "0000\n");
}

TEST_F(DriverLibraryTest, LoopbackInputsReadTheOutputs)
{
    // Inputs 1234 put 34 on offset 1 and 12 on offset 5.
    Sim({"inputs", "0", "1234"});
    Sim({"loopback", "0", "on"});
    // With loopback on, offsets 1 and 5 read the outputs just written instead of the inputs.
    const TProcessResult child = RunInChild([] {
        RelOutPortB(0, 0, 0xA1);
        RelOutPortB(0, 4, 0xB2);
        return Format("%X %X", RelInPortB(0, 1), RelInPortB(0, 5));
    });
    EXPECT_EQ(child.Out, "A1 B2");
    // Off again, the inputs set before come back.
    Sim({"loopback", "0", "off"});
    EXPECT_EQ(RunInChild([] { return Format("%X %X", RelInPortB(0, 1), RelInPortB(0, 5)); }).Out, "34 12");
}

TEST_F(DriverLibraryTest, WidePortsSpanConsecutiveRegisters)
{
    Sim({"inputs", "0", "BEEF"});
    const TProcessResult child = RunInChild([] {
        std::string text;
        text += Format("%u", OutPort(0, 0, 0x1234));           // byte 0x34 to outputs 0-7, 0x12 ignored
        text += Format("%u", RelOutPortL(0, 3, 0x00AB0000));   // 0xAB lands on offset 5: ignored
        text += Format("%u", OutPortDWord(0, 4, 0x99));        // outputs 8-15
        // Bytes combine lowest offset first. InPort(0, 0) joins 34 (offset 0) and EF (offset 1)
        // into EF34. RelInPort(0, 4) joins 99 and BE into BE99. The zeros at offset 4 from the
        // write at offset 3 were replaced by 0x99.
        text += Format("|%X %X", InPort(0, 0), RelInPort(0, 4));
        // The 32-bit reads span four offsets. InPortL(0, 0) gives 34, EF, 0, 0, which is EF34.
        // RelInPortDWord(0, 2) gives 0, 0, 99, BE, which is BE990000. A start of 0xFFFFFFFE
        // reaches no register and reads 0.
        text += Format("|%X %X %X", InPortL(0, 0), RelInPortDWord(0, 2), InPortDWord(0, 0xFFFFFFFE));
        return text;
    });
    EXPECT_EQ(child.Out, "111|EF34 BE99|EF34 BE990000 0");
}

TEST_F(DriverLibraryTest, OperationsASimulatedCardDoesNotHaveFailAtOnce)
{
    Sim({"reset", "A:1", "absent"});
    const TProcessResult child = RunInChild([] {
        uint32_t out[4] = {7, 7, 7, 7};
        // Every one of these answers 0 on a simulated card. Their out values, preset to 7, come
        // back as 0.
        const uint32_t results[] = {
            WaitForIRQ(0),
            COSWaitForIRQ(0, &out[0]),
            WDGHandleIRQ(0),
            AbortRequest(0),
            WDGInit(0),
            WDGSetTimeout(0, 1000),
            WDGSetResetDuration(0, 100),
            WDGPet(0),
            WDGReadTemp(0, &out[1]),
            WDGReadStatus(0, &out[2]),
            WDGStart(0),
            WDGStop(0),
            EmergencyReboot(0),
            QueryBARBase(0, 0, &out[3]),
        };
        std::string text;
        for (uint32_t result : results)
            text += Format("%u", result);
        // Closing the present card 0 answers 1, and closing the absent card 1 answers 0.
        text += Format("|%u%u%u%u|%u%u", out[0], out[1], out[2], out[3], CloseCard(0), CloseCard(1));
        return text;
    });
    EXPECT_EQ(child.Out, "00000000000000|0000|10");
}

// The name is cut to the capacity the caller gives and nothing is written
// beyond it; the size returned never exceeds the capacity.
TEST_F(DriverLibraryTest, NameIsCutToTheCallersCapacity)
{
    // The 255-letter name needs 256 bytes with its terminator. So capacity 256 holds it whole, and
    // 255 cuts it to 254 letters.
    const std::string longName(255, 'n');
    Sim({"reset", "Quarrow-A:1", longName + ":2"});
    struct TCase {
        uint32_t Card;
        uint32_t Capacity;
        const char* Expected;   // size and name read back
    };
    // Each row gives the name length kept plus one, but never more than the capacity. Capacity 1
    // holds only the terminator, and capacity 0 writes nothing and answers 0.
    const TCase cases[] = {
        {0, 256, "10 Quarrow-A"},
        {0, 10, "10 Quarrow-A"},
        {0, 9, "9 Quarrow-"},
        {0, 2, "2 Q"},
        {0, 1, "1 "},
        {0, 0, "0 "},
        {1, 256, "256 n*255"},
        {1, 255, "255 n*254"},
    };
    for (const TCase& c : cases) {
        const TProcessResult child = RunInChild([&c] {
            char buffer[300];
            std::memset(buffer, 0x7E, sizeof buffer);
            uint32_t size = c.Capacity;
            uint32_t id = 0;
            if (!QueryCardInfo(c.Card, &id, nullptr, &size, buffer))
                return std::string("fail");
            // Every byte from the capacity up to the end of the buffer must still hold 0x7E.
            for (size_t i = c.Capacity; i < sizeof buffer; ++i)
                if (buffer[i] != 0x7E)
                    return Format("written past the capacity at %zu", i);
            if (size > 0 && buffer[size - 1] != '\0')
                return std::string("not terminated");
            const std::string name = size > 0 ? std::string(buffer, size - 1) : "";
            // Long runs of 'n' are written as a count so the expected strings stay short.
            if (name.size() > 20 && name == std::string(name.size(), 'n'))
                return Format("%u n*%zu", size, name.size());
            return Format("%u %s", size, name.c_str());
        });
        EXPECT_EQ(child.Out, c.Expected) << "card " << c.Card << ", capacity " << c.Capacity;
    }
}

// A process that has the file open sees another process's changes at once,
// and the other way round.
TEST_F(DriverLibraryTest, ChangesAreSharedBetweenProcesses)
{
    // The child both uses the library and runs the simulator itself. Inputs A5C3 read C3 at offset
    // 1 and A5 at offset 5. The write to offset 4 lists as 8100. After the reset, a new listing
    // counts 2, and card 1 is 'Second' with id 43 and size 7.
    const TProcessResult child = RunInChild([] {
        std::string text = Format("%X%X", RelInPortB(0, 1), RelInPortB(0, 5));
        RunSim({"inputs", "0", "A5C3"});
        text += Format("|%X %X", RelInPortB(0, 1), RelInPortB(0, 5));
        RelOutPortB(0, 4, 0x81);
        text += "|" + RunSim({"outputs", "0"}).Out;
        RunSim({"reset", "Renamed:42", "Second:43"});
        const int32_t count = GetNumCards();
        return text + Format("%d %s", count, Query(1).c_str());
    });
    EXPECT_EQ(child.Out, "00|C3 A5|8100\n2 ok 43 7 'Second'");
    EXPECT_EQ(child.Err, "");
}

TEST_F(DriverLibraryTest, ProcessesStartingTogetherAgreeOnTheNewFile)
{
    std::vector<pid_t> children;
    std::vector<int> pipes;
    // Eight children start with no state file, each reporting its count and card 0 through its own
    // pipe. _exit ends a child without running the parent's exit handlers.
    for (int i = 0; i < 8; ++i) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string text = Format("%d %s", GetNumCards(), Query(0).c_str());
            _exit(write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1);
        }
        close(fds[1]);
        children.push_back(pid);
        pipes.push_back(fds[0]);
    }
    // Each pipe is read and its child reaped in order. The zeroed buffer, read one byte short of
    // its size, keeps the text terminated for EXPECT_STREQ.
    for (size_t i = 0; i < children.size(); ++i) {
        char text[128] = {};
        const ssize_t n = read(pipes[i], text, sizeof text - 1);
        close(pipes[i]);
        int status = 0;
        waitpid(children[i], &status, 0);
        EXPECT_GT(n, 0);
        EXPECT_STREQ(text, "1 ok 51A0 10 'Quarrow-A'") << "process " << i;
    }
}

TEST_F(DriverLibraryTest, AnEmptyFileIsFilledWithTheDefaultCard)
{
    // An empty file is treated like a missing one, and it is filled to the full image size the
    // test expects.
    WriteFile(FStatePath, "");
    EXPECT_EQ(RunInChild([] { return Query(0); }).Out, "ok 51A0 10 'Quarrow-A'");
    EXPECT_EQ(ReadFile(FStatePath).size(), 4376u);
}

}   // namespace

namespace {

// A number the process listed never reaches a card of another set: once the
// cards are replaced, it answers as an absent card until the cards are listed
// again, and then names the card that has that number now.
TEST_F(DriverLibraryTest, ANumberFromAReplacedSetReachesNoCardUntilTheCardsAreListedAgain)
{
    Sim({"reset", "A:1", "B:2"});
    const TProcessResult child = RunInChild([] {
        std::string text = Format("%d ", GetNumCards());
        // The listing binds numbers 0 and 1 to A and B, so card 0 answers as 'A' and the write
        // succeeds.
        text += Query(0) + Format(" %u", RelOutPortB(0, 0, 0x07));
        // After the reset, every bound number misses. Writes and CloseCard answer 0, reads give 0,
        // and Query fails. Both new cards still show outputs 0000.
        RunSim({"reset", "B:2", "A:1"});
        RunSim({"inputs", "0", "00FF"});
        text += Format("|%u %u %u %X %X %s %u", RelOutPortB(0, 0, 0x87), OutPortL(0, 0, 0x87), RelOutPortB(1, 4, 1),
                       RelInPortB(0, 1), InPort(0, 0), Query(0).c_str(), CloseCard(0));
        text += "|" + RunSim({"outputs", "0"}).Out + RunSim({"outputs", "1"}).Out;
        // The new listing binds card 0 to 'B' (id 2). Its write of 0x87 now succeeds and lists as
        // 0087, and offset 1 reads FF from inputs 00FF.
        const int32_t count = GetNumCards();
        text += Format("|%d %s %u %X", count, Query(0).c_str(), RelOutPortB(0, 0, 0x87), RelInPortB(0, 1));
        return text + "|" + RunSim({"outputs", "0"}).Out;
    });
    EXPECT_EQ(child.Out, "2 ok 1 2 'A' 1|0 0 0 0 0 fail 0|0000\n0000\n|2 ok 2 2 'B' 1 FF|0087\n");
    EXPECT_EQ(child.Err, "");
}

// A program that never lists the cards has its numbers bound to the cards in
// place when it first uses them.
TEST_F(DriverLibraryTest, WithoutAListingTheFirstUseBindsTheNumbers)
{
    Sim({"reset", "A:1"});
    // The first write binds card 0 to 'A'. After the reset that binding reaches no card, so the
    // second write answers 0 and B's outputs stay 0000.
    const TProcessResult child = RunInChild([] {
        const uint32_t before = RelOutPortB(0, 0, 0x11);
        RunSim({"reset", "B:2"});
        return Format("%u %u", before, RelOutPortB(0, 0, 0x22));
    });
    EXPECT_EQ(child.Out, "1 0");
    EXPECT_EQ(RunSim({"outputs", "0"}).Out, "0000\n");
}

// The text is cut to the caller's buffer, always terminated; its full length
// is answered; a listing that finds the cards usable again clears it.
TEST_F(DriverLibraryTest, TheLastProblemSaysWhyThereAreNoCards)
{
    Sim({"reset", "A:1"});
    std::string image = ReadFile(FStatePath);
    // Flipping one bit of the Cards field makes the stored checksum disagree with the data.
    image[offsetof(BrevantSim::TSimImage, Cards)] ^= 1;
    WriteFile(FStatePath, image);
    const std::string path = FStatePath;
    // The lambda captures nothing. `path` is copied beforehand only to build the expected text
    // outside the child.
    const TProcessResult child = RunInChild([] {
        const int32_t count = GetNumCards();
        char whole[512];
        std::memset(whole, 0x7E, sizeof whole);
        const int32_t length = BrevantLastProblem(whole, sizeof whole);
        char cut[8];
        std::memset(cut, 0x7E, sizeof cut);
        // With capacity 5, four characters ("card") and a terminator are written, and cut[5] keeps
        // 0x7E. Each call, even with a null buffer and zero capacity, still answers the full
        // length.
        const int32_t again = BrevantLastProblem(cut, 5);
        std::string text = std::to_string(count) + "|" + std::to_string(length) + " " +
                           std::to_string(std::strlen(whole)) + " " + whole + "|" + std::to_string(again) + " " + cut +
                           Format(" %X|%d", static_cast<unsigned char>(cut[5]), BrevantLastProblem(nullptr, 0));
        RunSim({"reset", "A:1"});
        const int32_t listed = GetNumCards();
        // The 'x' shows that the cleared problem really writes a terminator at cut[0], answering
        // length 0.
        cut[0] = 'x';
        return text + Format("|%d %d '%s'", listed, BrevantLastProblem(cut, sizeof cut), cut);
    });
    const std::string problem = "card state file '" + path +
                                "': corrupt (checksum mismatch); brevant-sim reset makes a new one";
    const std::string length = std::to_string(problem.size());
    EXPECT_EQ(child.Out,
              "0|" + length + " " + length + " " + problem + "|" + length + " card 7E|" + length + "|1 0 ''");
}

// The binding's 33 names and the problem text, and nothing else.
TEST(DriverLibraryExportsTest, TheBindingsNamesAndTheProblemTextOnly)
{
    // nm -D --defined-only lists the library's defined dynamic symbols. Keeping only type T leaves
    // the defined functions.
    const TProcessResult nm = RunProgram({"/usr/bin/nm", "-D", "--defined-only", BinFolder() + "/libBrevant.so"});
    ASSERT_EQ(nm.ExitCode, 0) << nm.Err;
    std::vector<std::string> functions;
    std::istringstream lines(nm.Out);
    std::string address, type, name;
    while (lines >> address >> type >> name)
        if (type == "T")
            functions.push_back(name);
    // Both lists are sorted, so only the set of names matters, not the order: the 33 operations
    // plus BrevantLastProblem.
    std::sort(functions.begin(), functions.end());
    std::vector<std::string> expected{"GetNumCards",
                                      "QueryCardInfo",
                                      "QueryBARBase",
                                      "WaitForIRQ",
                                      "COSWaitForIRQ",
                                      "WDGHandleIRQ",
                                      "AbortRequest",
                                      "CloseCard",
                                      "WDGInit",
                                      "WDGSetTimeout",
                                      "WDGSetResetDuration",
                                      "WDGPet",
                                      "WDGReadTemp",
                                      "WDGReadStatus",
                                      "WDGStart",
                                      "WDGStop",
                                      "EmergencyReboot",
                                      "InPortB",
                                      "OutPortB",
                                      "InPort",
                                      "OutPort",
                                      "InPortL",
                                      "OutPortL",
                                      "InPortDWord",
                                      "OutPortDWord",
                                      "RelInPortB",
                                      "RelOutPortB",
                                      "RelInPort",
                                      "RelOutPort",
                                      "RelInPortL",
                                      "RelOutPortL",
                                      "RelInPortDWord",
                                      "RelOutPortDWord",
                                      "BrevantLastProblem"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(functions, expected);
}

}   // namespace
