// The window's state and full-screen switch, through the WindowControl the window adapter attaches.
#pragma once

#include <memory>
#include <mutex>

#include "core/call.h"
#include "core/window_control.h"

namespace inkwarden {

class WindowService {
 public:
  void attach(std::shared_ptr<WindowControl> window);
  // setFullscreen {on}, isFullscreen, title, innerSize, toggleMaximize
  CallResult call(const Call& call);

 private:
  std::mutex mutex_;  // guards window_
  std::shared_ptr<WindowControl> window_;
};

}  // namespace inkwarden
