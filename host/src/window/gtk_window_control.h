// WindowControl for the real window: service calls come from worker threads, GTK may only be
// touched on the main loop, so each call is run there and its result awaited.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/window_control.h"

namespace inkwarden::window {

class GtkWindowControl final : public WindowControl {
 public:
  // Create on the main thread; the window is watched, not owned.
  static std::shared_ptr<GtkWindowControl> create(GtkWindow* window);
  ~GtkWindowControl() override;

  bool setFullscreen(bool on) override;
  bool isFullscreen() override;
  std::string title() override;
  WindowSize innerSize() override;
  void toggleMaximize() override;

  // After the main loop stopped: answers the calls still queued and refuses later ones, so no
  // worker waits forever for a loop that will not run again. Call on the main thread.
  void shutDown();

 private:
  explicit GtkWindowControl(GtkWindow* window);

  template <typename T>
  T onMainLoop(std::function<T(GtkWindow*)> action, T whenClosed);

  std::thread::id mainThread_;
  std::mutex mutex_;  // guards closed_
  bool closed_ = false;
  GtkWindow* window_;  // weak: cleared by GObject when the window is destroyed
};

}  // namespace inkwarden::window
