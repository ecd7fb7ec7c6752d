// Stands in for the window until src/window/CMakeLists.txt exists; serve mode works without it.
#include <cstdio>

#include "window/window_app.h"

namespace inkwarden {

int runWindow(const Router&, const std::shared_ptr<Services>&) {
  std::fprintf(stderr, "Inkwarden: the window is not available in this build; use: inkwarden serve\n");
  return 1;
}

}  // namespace inkwarden
