// SPDX-License-Identifier: MIT
// What opening the state file and replacing it share: how the file and its
// folder are examined before anything is opened or written, and the messages
// that say what is wrong with them.
#pragma once

#include <string>
#include <sys/stat.h>

namespace BrevantSim {

// `what`, then the text of errno.
std::string SimSystemError(const std::string& what);

// Why `open` of the file failed with `error`, the errno it set.
std::string SimOpenError(int error, const std::string& doing);

// "card state file 'PATH': PROBLEM", the path escaped.
std::string SimStateFileProblem(const std::string& path, const std::string& problem);

// Opens the folder of the state file at `path` and sets `name` to the file's
// name in it; -1, with `error` saying why (after `doing` when the folder
// cannot be opened), when it cannot be opened or others could change what it
// holds.
int SimOpenFolder(const std::string& path, std::string& name, const std::string& doing, std::string& error);

enum class TSimFound { sfNothing, sfFile, sfRefused };

// What lies at `name` in `folder`, examined without opening or following it:
// nothing, a regular file (its status in `info`), or something that is not
// used (`error` says why).
TSimFound SimExamine(int folder, const std::string& name, struct stat& info, std::string& error);

// Opens the file examined as `info` with `flags` (never following a link,
// never blocking, never becoming a controlling terminal) and checks that it
// is the file examined; -1 with `error` otherwise.
int SimOpenExamined(int folder, const std::string& name, int flags, const struct stat& info, const std::string& doing,
                    std::string& error);

// A regular file of this user that no one else may read or write; false,
// with `error` saying what is wrong and how to repair it, when it is
// anything else.
bool SimCheckOwnFile(const struct stat& info, std::string& error);

// The file starts with the card state file header.
bool SimHasHeader(int descriptor);

// Writes all of `data` from the start of the file, going on after short
// writes; false with errno set (ENOSPC when the disk took nothing more).
bool SimWriteAll(int descriptor, const void* data, size_t size);

// The problem of a file that does not start with the header, and its repair.
extern const char* const SimUnknownHeader;

// Appended to a problem that a plain reset repairs.
extern const char* const SimResetRepairs;

}   // namespace BrevantSim
