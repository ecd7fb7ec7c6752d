// Hands work to the thread that runs the window's GLib main loop.
#pragma once

#include <functional>

namespace inkwarden::window {

// Always queues, even from the main thread itself, so callers never run GTK code re-entrantly
// or, after the loop has stopped, on their own thread.
void postToMainLoop(std::function<void()> task);

}  // namespace inkwarden::window
