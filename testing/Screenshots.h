// SPDX-License-Identifier: MIT
// Where tests leave the pictures they take for a person to look at: the folder
// named by $BOARDSETUP_SCREENSHOTS, else "screenshots" in the test's temporary
// folder. Never the source tree.
#pragma once

#include <string>

// The path of the picture `name`.png, its folder made if missing.
std::string ScreenshotPath(const std::string& name);
