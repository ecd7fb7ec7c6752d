// The one place that knows which GTK and WebKitGTK generation we build against (GTK 3 with
// WebKitGTK 4.1). Everything else in the window uses these helpers, so a move to GTK 4 /
// WebKitGTK 6.0 means rewriting this header, not the window code.
#pragma once

#include <glob.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/start_frame.h"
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

// One local page in one window: the web process gives memory back once it holds more than this.
inline constexpr guint kWebProcessMemoryLimitMiB = 160;

// Web storage and caches go to the program's own folders instead of WebKit's shared default. Every file
// comes from our own scheme, so WebKit keeps no cache of pages or resources, and the web process starts
// releasing memory well before the machine's limit.
inline WebKitWebContext* newWebContext(const char* dataDirectory, const char* cacheDirectory) {
  WebKitMemoryPressureSettings* pressure = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(pressure, kWebProcessMemoryLimitMiB);
  webkit_website_data_manager_set_memory_pressure_settings(pressure);  // the network process
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", dataDirectory, "base-cache-directory", cacheDirectory, nullptr);
  auto* context = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", manager,
                                                  "memory-pressure-settings", pressure, nullptr));
  g_object_unref(manager);
  webkit_memory_pressure_settings_free(pressure);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return context;
}

// True when a GPU can render for WebKit (a DRM render node we may open). Without one, GL runs in
// software (llvmpipe): compositing then costs several times the CPU and memory of drawing without it,
// and under a virtual X display its frames never reach the screen.
inline bool canRenderOnGpu() {
  glob_t nodes{};
  bool found = false;
  if (glob("/dev/dri/renderD*", 0, nullptr, &nodes) == 0)
    for (size_t i = 0; i < nodes.gl_pathc && !found; ++i) found = access(nodes.gl_pathv[i], R_OK | W_OK) == 0;
  globfree(&nodes);
  return found;
}

// A floating web view; it belongs to the container it is added to. `background` shows until the page
// paints its own.
inline WebKitWebView* newWebView(WebKitWebContext* context, WebKitUserContentManager* content,
                                 bool controlledByAutomation, const GdkRGBA& background) {
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                            content, "is-controlled-by-automation", controlledByAutomation,
                                            nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  // The pages move inside one document (the history API): a page kept for going back is never used.
  webkit_settings_set_enable_page_cache(settings, FALSE);
  if (!canRenderOnGpu())
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_web_view_set_background_color(view, &background);
  return view;
}

inline GdkRGBA rgb(std::uint32_t colour) {
  return GdkRGBA{double((colour >> 16) & 0xff) / 255, double((colour >> 8) & 0xff) / 255, double(colour & 0xff) / 255, 1};
}

inline gboolean paintStartFrame(GtkWidget* widget, cairo_t* cr, gpointer) {
  for (const auto& box : startFrameOutline(gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget))) {
    const GdkRGBA colour = rgb(box.colour);
    gdk_cairo_set_source_rgba(cr, &colour);
    if (box.radius == 0) {
      cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    } else {
      const double r = box.radius, x = box.x, y = box.y, w = box.width, h = box.height;
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + w - r, y + r, r, -G_PI / 2, 0);
      cairo_arc(cr, x + w - r, y + h - r, r, 0, G_PI / 2);
      cairo_arc(cr, x + r, y + h - r, r, G_PI / 2, G_PI);
      cairo_arc(cr, x + r, y + r, r, G_PI, 3 * G_PI / 2);
      cairo_close_path(cr);
    }
    cairo_fill(cr);
  }
  return FALSE;
}

// The window's own background colour, in place from the moment it is mapped.
inline void setBackground(GtkWindow* window, std::uint32_t colour) {
  GtkCssProvider* provider = gtk_css_provider_new();
  char css[64];
  std::snprintf(css, sizeof css, "window { background-color: #%06x; }", unsigned(colour & 0xffffff));
  gtk_css_provider_load_from_data(provider, css, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window)), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

// The window's content: the page's frame drawn by the window itself (core/start_frame.h), with room for a
// view on top of it (`addOnTop`).
inline GtkOverlay* newStartFrameLayers(GtkWindow* window) {
  GtkWidget* frame = gtk_drawing_area_new();
  g_signal_connect(frame, "draw", G_CALLBACK(paintStartFrame), nullptr);
  GtkWidget* layers = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(layers), frame);
  gtk_container_add(GTK_CONTAINER(window), layers);
  gtk_widget_show_all(layers);
  return GTK_OVERLAY(layers);
}

inline void addOnTop(GtkOverlay* layers, GtkWidget* child) {
  gtk_overlay_add_overlay(layers, child);
  gtk_widget_show(child);
}

// Runs the toolkit until `widget` has been drawn once, or is destroyed, or for at most `waitUs` microseconds.
inline void runUntilDrawn(GtkWidget* widget, gint64 waitUs) {
  bool done = false;
  auto finish = +[](gpointer flag) -> gboolean {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
  };
  g_object_ref(widget);  // alive, if disposed, until the handlers are gone
  const gulong drawn = g_signal_connect_after(widget, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer flag) -> gboolean {
    *static_cast<bool*>(flag) = true;
    return FALSE;
  }), &done);
  const gulong destroyed = g_signal_connect_swapped(widget, "destroy", G_CALLBACK(finish), &done);
  const guint timeout = g_timeout_add(guint(waitUs / 1000), finish, &done);
  while (!done) g_main_context_iteration(nullptr, TRUE);
  for (gulong handler : {drawn, destroyed})
    if (g_signal_handler_is_connected(widget, handler)) g_signal_handler_disconnect(widget, handler);
  g_object_unref(widget);
  // Already gone when it fired.
  if (GSource* source = g_main_context_find_source_by_id(nullptr, timeout)) g_source_destroy(source);
}

}  // namespace inkwarden::window::compat
