// What the program is: name, version, identifier.
#pragma once

#include "core/call.h"

namespace inkwarden {

inline constexpr const char* kProductName = "Inkwarden";
inline constexpr const char* kVersion = "1.0.3";

CallResult callAppService(const Call& call);

// "source" for a build from the sources; packaging sets its own (a "deb" copy is updated by dpkg).
const char* bundleType();

}  // namespace inkwarden
