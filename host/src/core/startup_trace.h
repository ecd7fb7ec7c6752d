// With INKWARDEN_TRACE_STARTUP set, one line on stderr per step of the start-up (and per file the
// window asks for), stamped with CLOCK_MONOTONIC milliseconds, for finding where start-up time goes.
// Unset, each call costs one check.
#pragma once

#include <string_view>

namespace inkwarden {

bool tracingStartup();
void traceStartup(std::string_view step, std::string_view detail = {});

}  // namespace inkwarden
