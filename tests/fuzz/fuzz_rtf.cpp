// SPDX-License-Identifier: MIT
// Reads arbitrary bytes as a rich-text document. Whatever the input, the
// reader must end without a crash, a hang or a sanitizer report, and what it
// returns must be well formed: sizes within range and every run's text free
// of the source's line breaks.
#include "toolkit/comctrls/ComCtrls.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string rtf(reinterpret_cast<const char*>(data), size);
    for (const TRichParagraph& paragraph : ParseRtf(rtf))
        for (const TRichRun& run : paragraph.Runs) {
            if (run.PointSize < 1 || run.PointSize > 2000)
                std::abort();
            if (run.Text.find_first_of("\r\n") != std::string::npos)
                std::abort();
        }
    return 0;
}
