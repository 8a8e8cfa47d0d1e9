// SPDX-License-Identifier: MIT
#include "relvane/LibraryText.h"

#include "platform/CodePage1252.h"
#include "toolkit/forms/Forms.h"

#include <algorithm>

namespace MainUnit {

namespace {

// As much of the reason as a message box can sensibly show.
constexpr uint32_t ReasonCapacity = 4096;

}   // namespace

std::string LibraryText(const std::string& utf8) { return platform::Utf8ToCodePage1252(utf8); }

void ShowWhyNoCard(const TCardDriver& driver, const std::string& caption)
{
    if (!driver.BrevantLastProblem)
        return;
    std::string reason(ReasonCapacity, '\0');
    const int32_t length = driver.BrevantLastProblem(reason.data(), ReasonCapacity);
    if (length <= 0)
        return;
    reason.resize(std::min<size_t>(static_cast<size_t>(length), ReasonCapacity - 1));
    if (static_cast<uint32_t>(length) >= ReasonCapacity) {
        // Cut at the last whole line.
        reason.resize(std::min(reason.rfind('\n'), reason.size()));
        reason += "\n...";
    }
    Application->MessageBox("The card driver library lists no card:\n\n" + LibraryText(reason), caption,
                            MB_OK | MB_ICONEXCLAMATION);
}

}   // namespace MainUnit
