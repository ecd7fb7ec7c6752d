// Lets WebKitWebDriver drive the real window in end-to-end tests (INKWARDEN_AUTOMATION=1).
#pragma once

#include <webkit2/webkit2.h>

#include "main_window.h"

namespace inkwarden::window {

// True when the environment asks for automation; the main view must then be created as
// controlled by automation.
Automation automationFromEnvironment();

// Allows automation on the context and answers each session with the main window's view
// first, then with secondary views for extra browsing contexts. The main window must outlive
// the context's sessions.
void enableAutomation(WebKitWebContext* context, const MainWindow& main);

}  // namespace inkwarden::window
