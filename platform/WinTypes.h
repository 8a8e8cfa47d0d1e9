// SPDX-License-Identifier: MIT
// The plain types of the system calls: integers of fixed width, handles,
// points and rectangles.
#pragma once

#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using BOOL = int;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using SHORT = int16_t;

struct HWND__;
using HWND = HWND__*;
using HMODULE = void*;
using FARPROC = void (*)();

struct POINT {
    int32_t x = 0;
    int32_t y = 0;
};

struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
