/*
 * Runs window queries and commands on the GLib main thread for callers on any thread. Each public
 * method hands its GTK work to onMainLoop, which calls it directly on the main thread, or else
 * posts it as a packaged task and blocks on its future. The window pointer is a GObject weak
 * pointer, so work after the window is destroyed returns the given fallback. shutDown sets closed_
 * under the mutex, then drains the default context so that tasks already posted still answer.
 */
#include "gtk_window_control.h"

#include <future>

#include "gtk_compat.h"
#include "main_loop.h"

namespace inkwarden::window {

std::shared_ptr<GtkWindowControl> GtkWindowControl::create(GtkWindow* window) {
  return std::shared_ptr<GtkWindowControl>(new GtkWindowControl(window));
}

GtkWindowControl::GtkWindowControl(GtkWindow* window)
    : mainThread_(std::this_thread::get_id()), window_(window) {
  // Registers &window_ so that GObject nulls it when the window goes; the destructor unregisters
  // it only while it is still set.
  g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
}

GtkWindowControl::~GtkWindowControl() {
  if (window_ != nullptr)
    g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
}

template <typename T>
T GtkWindowControl::onMainLoop(std::function<T(GtkWindow*)> action, T whenClosed) {
  auto run = [this, action, whenClosed] { return window_ != nullptr ? action(window_) : whenClosed; };
  if (std::this_thread::get_id() == mainThread_) return run();

  auto task = std::make_shared<std::packaged_task<T()>>(run);
  std::future<T> result = task->get_future();
  {
    std::lock_guard lock(mutex_);
    // Checked under the lock shutDown takes, so no task is posted after the drain, where it would
    // never run and result.get() would wait forever.
    if (closed_) return whenClosed;
    postToMainLoop([task] { (*task)(); });
  }
  return result.get();
}

void GtkWindowControl::shutDown() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

bool GtkWindowControl::setFullscreen(bool on) {
  return onMainLoop<bool>(
      [on](GtkWindow* window) {
        on ? gtk_window_fullscreen(window) : gtk_window_unfullscreen(window);
        return true;
      },
      false);
}

bool GtkWindowControl::isFullscreen() {
  return onMainLoop<bool>([](GtkWindow* window) { return compat::isFullscreen(window); }, false);
}

std::string GtkWindowControl::title() {
  return onMainLoop<std::string>(
      [](GtkWindow* window) {
        const char* title = gtk_window_get_title(window);
        return std::string(title != nullptr ? title : "");
      },
      "");
}

WindowSize GtkWindowControl::innerSize() {
  return onMainLoop<WindowSize>(
      [](GtkWindow* window) {
        WindowSize size;
        compat::innerSize(window, size.width, size.height);
        return size;
      },
      WindowSize{});
}

void GtkWindowControl::toggleMaximize() {
  onMainLoop<bool>(
      [](GtkWindow* window) {
        compat::isMaximized(window) ? gtk_window_unmaximize(window) : gtk_window_maximize(window);
        return true;
      },
      false);
}

}  // namespace inkwarden::window
