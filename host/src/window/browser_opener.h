// Outside https: addresses the writer follows (a link, window.open) go to the desktop's browser.
#pragma once

#include <gtk/gtk.h>

namespace inkwarden::window {

// Hands `address` to the desktop's default handler, without the program's own environment settings
// (ENCHANT_CONFIG_DIR). Callers check it with opensInBrowser() first. Failures go to the log.
void openInBrowser(GtkWidget* from, const char* address);

}  // namespace inkwarden::window
