// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Resources compiled into the program (see cmake/Resources.cmake).
void RegisterResource(const std::string& name, const unsigned char* data, size_t size);
// Raises EReadError "Resource NAME not found" when missing.
std::string_view FindResource(const std::string& name);
bool HasResource(const std::string& name);
