// SPDX-License-Identifier: MIT
// Pointer and keyboard input as a window receives it: decoded once from the
// display's events, typed, in the window's own coordinates.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <variant>

namespace platform {

// What was held when the input happened: MK_LBUTTON, MK_RBUTTON, MK_SHIFT,
// MK_CONTROL and this one for Alt.
constexpr uint32_t ModAlt = 0x10;

struct MouseInput {
    enum class Action : uint8_t { Move, Press, Release, Wheel, Leave };
    Action What = Action::Move;
    int Button = 0;        // Press, Release: 1 left, 2 middle, 3 right
    bool Double = false;   // Press: the second press of a double click
    POINT At;              // in the window's coordinates, as the display shows it
    POINT Screen;          // the same point on the screen
    int WheelSteps = 0;    // Wheel: notches, positive away from the user
    uint32_t Modifiers = 0;
};

struct KeyInput {
    enum class Action : uint8_t { Down, Up, Char };
    Action What = Action::Down;
    WORD Key = 0;    // Down, Up: the virtual key
    char Char = 0;   // Char: the character typed, in code page 1252
    uint32_t Modifiers = 0;
};

using Input = std::variant<MouseInput, KeyInput>;

}   // namespace platform
