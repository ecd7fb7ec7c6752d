// The one place that knows which GTK and WebKitGTK generation we build against (GTK 3 with
// WebKitGTK 4.1). Everything else in the window uses these helpers, so a move to GTK 4 /
// WebKitGTK 6.0 means rewriting this header, not the window code.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#if GTK_MAJOR_VERSION != 3
#error "gtk_compat.h implements GTK 3 / WebKitGTK 4.1 only; port these helpers first"
#endif

namespace inkwarden::window::compat {

inline bool initToolkit() { return gtk_init_check(nullptr, nullptr); }

// An ordinary decorated, resizable top-level window whose content area is width x height.
inline GtkWindow* newToplevel(const char* title, int width, int height) {
  GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window, title);
  gtk_window_set_default_size(window, width, height);
  return window;
}

inline void setContent(GtkWindow* window, GtkWidget* child) {
  gtk_container_add(GTK_CONTAINER(window), child);
}

inline void present(GtkWindow* window) { gtk_widget_show_all(GTK_WIDGET(window)); }

inline void destroyToplevel(GtkWindow* window) { gtk_widget_destroy(GTK_WIDGET(window)); }

inline GtkWindow* toplevelOf(GtkWidget* widget) {
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

inline bool isFullscreen(GtkWindow* window) {
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  return surface != nullptr && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
}

inline bool isMaximized(GtkWindow* window) { return gtk_window_is_maximized(window); }

// Size of the content area in logical pixels.
inline void innerSize(GtkWindow* window, int& width, int& height) {
  gtk_window_get_size(window, &width, &height);
}

// Web storage and caches go to the program's own folders instead of WebKit's shared default.
inline WebKitWebContext* newWebContext(const char* dataDirectory, const char* cacheDirectory) {
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", dataDirectory, "base-cache-directory", cacheDirectory, nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  return context;
}

// A floating web view; it belongs to the container it is added to.
inline WebKitWebView* newWebView(WebKitWebContext* context, WebKitUserContentManager* content,
                                 bool controlledByAutomation) {
  return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                      content, "is-controlled-by-automation", controlledByAutomation,
                                      nullptr));
}

}  // namespace inkwarden::window::compat
