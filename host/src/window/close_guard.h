// Closing the main window lets the page finish its pending saves first, within a bounded wait.
#pragma once

#include <webkit2/webkit2.h>

#include <chrono>

namespace inkwarden::window {

// How long a closing window waits for the page before it goes anyway.
inline constexpr std::chrono::milliseconds kCloseWaitLimit{3000};

// Takes over the window's "delete-event" (the writer closes it) and the view's "close" (the page or
// an automation session closes it): the page's hook `window.__inkwardenBeforeClose()` runs first, then
// the window is destroyed when its promise settles, when the call fails, or after `limit`. Further
// close requests while waiting are ignored. The guard lives as long as the window.
void guardClosing(GtkWindow* window, WebKitWebView* view, std::chrono::milliseconds limit = kCloseWaitLimit);

}  // namespace inkwarden::window
