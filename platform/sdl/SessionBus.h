// SPDX-License-Identifier: MIT
// SDL looks for the desktop's session bus (for input methods and the screen
// saver). When there is none, libdbus starts one through dbus-launch, which
// outlives the program and lives on until the X server ends. The programs
// need nothing from a session bus, so they never start one.
#pragma once

namespace platform {

// Called before SDL starts: names no session bus when the environment names
// none and the user's runtime folder holds none, so that none is started.
void KeepSessionBusUnstarted();

}   // namespace platform
