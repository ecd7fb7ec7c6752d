// Replacing the program file: the new bytes go to a file beside it, are synced, and take its name in one
// rename, so at every moment the name holds either the whole old program or the whole new one.
#pragma once

#include <filesystem>
#include <string>

#include "core/result.h"

namespace inkwarden {

// Shown when this copy cannot replace itself: its folder belongs to the system (a package manager's).
extern const char* const kPackagedCopyMessage;

// `program` is the running program's file (its real path, not /proc/self/exe). The new file takes the
// old one's permission bits.
Status installProgram(const std::filesystem::path& program, const std::string& bytes);

// Whether installProgram could write beside `program`: asked before a download, so a copy that cannot
// replace itself says so at once.
Status checkReplaceable(const std::filesystem::path& program);

}  // namespace inkwarden
