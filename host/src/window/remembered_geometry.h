// The main window comes back where the writer left it: size, position and maximised state, kept in
// window.json in the configuration folder (see core/window_geometry.h).
#pragma once

#include <gtk/gtk.h>

#include <filesystem>

namespace inkwarden::window {

// Before the window is shown: applies the saved geometry (the defaults when there is none or it is
// unreadable), then keeps the file up to date while the window lives: half a second after the last move
// or resize, and once more when it closes.
void rememberGeometry(GtkWindow* window, const std::filesystem::path& config);

}  // namespace inkwarden::window
