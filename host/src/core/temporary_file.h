// Whole-or-nothing writes: the bytes go to a temporary file beside the target, which gets its real name
// only once complete, so a full disk or a crash never leaves half a file.
#pragma once

#include <sys/types.h>

#include <string>

#include "core/result.h"

namespace inkwarden {

// Writes and syncs `bytes` into a new temporary file in `folder`, created with `mode` (less the umask);
// gives its name. On failure nothing is left behind and the error carries the system's message.
Result<std::string> writeTemporaryFile(int folder, const std::string& bytes, mode_t mode = 0644);

}  // namespace inkwarden
