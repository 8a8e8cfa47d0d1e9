// SPDX-License-Identifier: MIT
#include "platform/StayOnTop.h"

namespace platform {

TStackLayer StackLayer(const NativeWindowStyle& style)
{
    // Popup is tested first, so a style with both Popup and TopMost lands in the popup layer.
    if (style.Popup)
        return TStackLayer::Popup;
    return style.TopMost ? TStackLayer::StayOnTop : TStackLayer::Normal;
}

bool DisplayKeepsAbove(const NativeWindowStyle& style, bool windowManagerRuns)
{
    switch (StackLayer(style)) {
    case TStackLayer::Popup: return true;
    // When a window manager runs, it keeps stay-on-top windows above the others itself.
    case TStackLayer::StayOnTop: return !windowManagerRuns;
    case TStackLayer::Normal: return false;
    }
    return false;
}

}   // namespace platform
