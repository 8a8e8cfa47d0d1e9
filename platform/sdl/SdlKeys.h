// SPDX-License-Identifier: MIT
// SDL key codes as virtual keys.
#pragma once

#include <SDL.h>

namespace platform {

// 0 for keys the programs have no virtual key for.
int VirtualKeyFromSdl(SDL_Keycode key);

}   // namespace platform
