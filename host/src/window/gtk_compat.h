// The one place that knows which GTK and WebKitGTK generation we build against (GTK 3 with
// WebKitGTK 4.1). Everything else in the window uses these helpers, so a move to GTK 4 /
// WebKitGTK 6.0 means rewriting this header, not the window code.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <vector>

#include "core/window_geometry.h"

#if GTK_MAJOR_VERSION != 3
#error "gtk_compat.h implements GTK 3 / WebKitGTK 4.1 only; port these helpers first"
#endif

namespace inkwarden::window::compat {

inline bool initToolkit() { return gtk_init_check(nullptr, nullptr); }

// WM_CLASS's class part (the name part is the program's name); before the toolkit starts.
inline void setProgramClass(const char* name) { gdk_set_program_class(name); }

inline bool themeHasIcon(const char* name) { return gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), name); }
inline void setDefaultIconName(const char* name) { gtk_window_set_default_icon_name(name); }

// The same picture at several sizes; the list holds them only for the call.
template <typename Pixbufs>
inline void setDefaultIcons(const Pixbufs& icons) {
  GList* list = nullptr;
  for (const auto& icon : icons) list = g_list_append(list, icon.get());
  gtk_window_set_default_icon_list(list);
  g_list_free(list);
}

// Brings the window to the front (and out of the task bar). `startupId` is the launcher's startup
// notification id, which lets the window manager allow the focus change; "" when none came.
inline void presentWith(GtkWindow* window, const char* startupId) {
  if (startupId != nullptr && *startupId != '\0') gtk_window_set_startup_id(window, startupId);
  gtk_window_present(window);
}

inline void windowPosition(GtkWindow* window, int& x, int& y) { gtk_window_get_position(window, &x, &y); }
inline void placeWindow(GtkWindow* window, int width, int height, int x, int y, bool moveToo) {
  gtk_window_set_default_size(window, width, height);
  if (moveToo) gtk_window_move(window, x, y);
}
inline void maximize(GtkWindow* window) { gtk_window_maximize(window); }

// Where the monitors are, in the desktop's coordinates.
inline std::vector<ScreenArea> screenAreas() {
  std::vector<ScreenArea> areas;
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return areas;
  for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i) {
    GdkRectangle box;
    gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &box);
    areas.push_back({box.x, box.y, box.width, box.height});
  }
  return areas;
}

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
