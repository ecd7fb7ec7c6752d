/*
 * Hands an address to the desktop's default handler asynchronously and logs the outcome. Only the
 * address's origin is logged, whether the launch succeeds or fails. The origin string is allocated
 * on the heap across the async call, and the callback owns it and frees it.
 */
#include "browser_opener.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/request_guard.h"
#include "gobject_ptr.h"

namespace inkwarden::window {

namespace {

void launched(GObject*, GAsyncResult* result, gpointer data) {
  // Takes back ownership of the string released in openInBrowser, so it is freed on both paths.
  std::unique_ptr<std::string> origin(static_cast<std::string*>(data));
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri_finish(result, &error)) {
    std::fprintf(stderr, "inkwarden: opened %s in the browser\n", origin->c_str());
  } else {
    std::fprintf(stderr, "inkwarden: no browser opened %s: %s\n", origin->c_str(), error->message);
    g_error_free(error);
  }
}

}  // namespace

void openInBrowser(GtkWidget* from, const char* address) {
  auto context = adopt(gdk_display_get_app_launch_context(gtk_widget_get_display(from)));
  // The launch context comes from the widget's display. unsetenv affects only the environment of
  // the launched process.
  g_app_launch_context_unsetenv(G_APP_LAUNCH_CONTEXT(context.get()), "ENCHANT_CONFIG_DIR");
  // Only the origin goes to the log: the rest of an address may carry private data.
  auto origin = std::make_unique<std::string>(originOf(address));
  g_app_info_launch_default_for_uri_async(address, G_APP_LAUNCH_CONTEXT(context.get()), nullptr, launched,
                                          origin.release());
}

}  // namespace inkwarden::window
