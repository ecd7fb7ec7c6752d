// The main window shows only the program: its frames load the inkwarden://localhost pages and nothing
// else (a link, a form, location.href or a meta refresh to an outside page is refused), and no page opens
// a window of its own. The writer's click on an outside https: link (target or not, or a window.open it
// started) opens that address in the desktop's browser; nothing else leaves the window.
#pragma once

#include <webkit2/webkit2.h>

namespace inkwarden::window {

void keepToOwnPages(WebKitWebView* view);

}  // namespace inkwarden::window
