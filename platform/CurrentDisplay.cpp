#include "Display.h"

#include <stdexcept>

namespace platform {

namespace {

std::unique_ptr<Display>& Installed()
{
    static std::unique_ptr<Display> display;
    return display;
}

}  // namespace

void SetDisplay(std::unique_ptr<Display> display)
{
    Installed() = std::move(display);
}

Display& CurrentDisplay()
{
    if (!Installed())
        throw std::logic_error("no display is installed");
    return *Installed();
}

bool HasDisplay()
{
    return Installed() != nullptr;
}

}  // namespace platform
