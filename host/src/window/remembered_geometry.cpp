/*
 * Restores a window's saved size, position and maximised state, then keeps them saved. Configure
 * and state events update a heap Keeper and restart a 500 ms timeout, and the file is written only
 * when that timeout fires. The Keeper is attached to the window as object data, so it lives as
 * long as the window. A save still pending at destroy happens at once, and freeing the keeper
 * removes any timer left.
 */
#include "remembered_geometry.h"

#include <cstdio>
#include <memory>

#include "core/window_geometry.h"
#include "gtk_compat.h"
#include "main_window.h"

namespace inkwarden::window {

namespace {

// Moving or resizing sends a stream of events; the file is written once the window has settled.
constexpr guint kSettleMilliseconds = 500;

struct Keeper {
  std::filesystem::path config;
  WindowGeometry geometry;
  bool fullscreen = false;
  guint pending = 0;  // the timer's source id, 0 when none
};

void save(Keeper& keeper) {
  if (auto saved = saveWindowGeometry(keeper.config, keeper.geometry); !saved)
    std::fprintf(stderr, "inkwarden: the window's size and place were not saved: %s\n", saved.error().message.c_str());
}

gboolean saveSettled(gpointer data) {
  auto& keeper = *static_cast<Keeper*>(data);
  // Cleared before saving so that settleThenSave, onDestroy and deleteKeeper never remove a source
  // that has already finished.
  keeper.pending = 0;
  save(keeper);
  return G_SOURCE_REMOVE;
}

void settleThenSave(Keeper& keeper) {
  // Restarting the timer on each event means a drag of many events ends in one write, 500 ms after
  // the last one.
  if (keeper.pending != 0) g_source_remove(keeper.pending);
  keeper.pending = g_timeout_add(kSettleMilliseconds, saveSettled, &keeper);
}

// A maximised or full-screen window keeps the size and place it had before, to return to.
gboolean onConfigure(GtkWidget* widget, GdkEvent*, gpointer data) {
  auto& keeper = *static_cast<Keeper*>(data);
  GtkWindow* window = GTK_WINDOW(widget);
  // Skipped so that the size and place to return to stay those of the normal window, not of the
  // maximised or full-screen one.
  if (keeper.geometry.maximized || keeper.fullscreen) return FALSE;
  WindowPosition position;
  compat::innerSize(window, keeper.geometry.width, keeper.geometry.height);
  compat::windowPosition(window, position.x, position.y);
  keeper.geometry.position = position;
  settleThenSave(keeper);
  return FALSE;
}

gboolean onStateChange(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  auto& keeper = *static_cast<Keeper*>(data);
  keeper.geometry.maximized = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  keeper.fullscreen = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  settleThenSave(keeper);
  return FALSE;
}

void onDestroy(GtkWidget*, gpointer data) {
  auto& keeper = *static_cast<Keeper*>(data);
  // With no timer pending, the file already holds the latest geometry, so nothing is written.
  if (keeper.pending == 0) return;
  g_source_remove(keeper.pending);
  keeper.pending = 0;
  save(keeper);
}

void deleteKeeper(gpointer data) {
  std::unique_ptr<Keeper> keeper(static_cast<Keeper*>(data));
  if (keeper->pending != 0) g_source_remove(keeper->pending);
}

}  // namespace

void rememberGeometry(GtkWindow* window, const std::filesystem::path& config) {
  const WindowGeometry defaults{kInnerWidth, kInnerHeight, std::nullopt, false};
  const auto screens = compat::screenAreas();
  WindowGeometry geometry = keepOnScreen(loadWindowGeometry(config, defaults), screens);
  compat::placeWindow(window, geometry.width, geometry.height, geometry.position ? geometry.position->x : 0,
                      geometry.position ? geometry.position->y : 0, geometry.position.has_value());
  if (geometry.maximized) compat::maximize(window);

  // Keeper{config, geometry} leaves fullscreen false and pending 0, so no timer exists until the
  // first event.
  auto keeper = std::make_unique<Keeper>(Keeper{config, geometry});
  g_signal_connect(window, "configure-event", G_CALLBACK(onConfigure), keeper.get());
  g_signal_connect(window, "window-state-event", G_CALLBACK(onStateChange), keeper.get());
  g_signal_connect(window, "destroy", G_CALLBACK(onDestroy), keeper.get());
  // The window owns the keeper from here on.
  g_object_set_data_full(G_OBJECT(window), "inkwarden-geometry", keeper.release(), deleteKeeper);
}

}  // namespace inkwarden::window
