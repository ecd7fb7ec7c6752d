/*
 * Prints one line per start-up step to stderr with monotonic milliseconds when
 * INKWARDEN_TRACE_STARTUP is set, and nothing otherwise.
 */
#include "core/startup_trace.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace inkwarden {

bool tracingStartup() {
  // Looked up once, on the first call, so setting or clearing the variable later changes nothing.
  static const bool on = std::getenv("INKWARDEN_TRACE_STARTUP") != nullptr;
  return on;
}

void traceStartup(std::string_view step, std::string_view detail) {
  if (!tracingStartup()) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  double ms = double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
  std::fprintf(stderr, "inkwarden: start-up %.1f %.*s%s%.*s\n", ms, int(step.size()), step.data(),
               detail.empty() ? "" : " ", int(detail.size()), detail.data());
}

}  // namespace inkwarden
