// Runs the real window: GTK + WebKitGTK, the inkwarden:// scheme fed into the router.
#pragma once

#include <memory>

namespace inkwarden {

class Router;
class Services;

// Opens the window "main" and runs the event loop; returns the process exit status.
// Fails with a clear message (and non-zero status) when there is no display.
int runWindow(const Router& router, const std::shared_ptr<Services>& services);

}  // namespace inkwarden
