// SPDX-License-Identifier: MIT
#include "driver/service/CardSetLoader.h"

#include "driver/sim/DeclaredCards.h"

#include <cstdlib>

namespace BrevantService {

// Reads the declared cards with BREVANT_SYSROOT as their root. secure_getenv also gives null in a
// secure-execution process, such as a setuid one.
TCardSet LoadCardSet(const std::string& path, std::vector<std::string>& problems)
{
    const char* sysRoot = secure_getenv("BREVANT_SYSROOT");
    BrevantCards::TDeclaredCards declared = BrevantCards::ReadDeclaredCards(path, sysRoot ? sysRoot : "");
    TCardSet set;
    // A missing file returns at once, with no cards and one problem appended.
    if (declared.Missing) {
        problems.push_back("no cards file at '" + path + "'; serving no cards");
        return set;
    }
    // Otherwise the reader's problems replace whatever the caller passed in; they are not appended
    // to it.
    problems = declared.Problems;
    set.Cards = std::move(declared.Cards);
    // Each declaration line gives one policy, in line order; a line with no sample period gets
    // DefaultSamplePeriodUs.
    for (const BrevantCards::TCardDeclaration& line : declared.Lines) {
        TCardPolicy policy;
        policy.ReadOnly = line.ReadOnly;
        policy.SafeOutputs = line.SafeOutputs;
        policy.Record = line.Record;
        policy.SamplePeriodUs = line.SamplePeriodUs.value_or(DefaultSamplePeriodUs);
        set.Policies.push_back(policy);
    }
    return set;
}

}   // namespace BrevantService
