// Checks shared by opening the state file and replacing it: what a file must
// be before it is used, and the messages that say what is wrong with it.
#pragma once

#include <string>

namespace BrevantSim {

// `what`, then the text of errno.
std::string SimSystemError(const std::string& what);

// Why `open` of the file failed with `error`, the errno it set.
std::string SimOpenError(int error, const std::string& doing);

// A regular file of this user that no one else may read or write; false,
// with `error` saying what is wrong and how to repair it, when the open file
// is anything else.
bool SimCheckOwnFile(int descriptor, std::string& error);

// The file starts with the card state file header.
bool SimHasHeader(int descriptor);

// The problem of a file that does not start with the header, and its repair.
extern const char* const SimUnknownHeader;

// Appended to a problem that a plain reset repairs.
extern const char* const SimResetRepairs;

}   // namespace BrevantSim
