// The secret of one start: it proves a request comes from a page the host gave it to.
#pragma once

#include <string>
#include <string_view>

#include "core/result.h"

namespace inkwarden {

// 32 random bytes from the kernel, as 64 lower-case hex digits.
Result<std::string> makeSecret();

// Compares in time independent of where the inputs differ; an empty secret matches nothing.
bool secretMatches(std::string_view secret, std::string_view candidate);

}  // namespace inkwarden
