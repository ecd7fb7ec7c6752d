// What the window service may ask of the real window. The window adapter provides it;
// in serve mode there is none and window operations fail with a clear error.
#pragma once

#include <string>

namespace inkwarden {

struct WindowSize {
  int width = 0;
  int height = 0;
};

class WindowControl {
 public:
  virtual ~WindowControl() = default;
  // Each call may come from a worker thread; implementations marshal to the main loop and wait.
  virtual bool setFullscreen(bool on) = 0;
  virtual bool isFullscreen() = 0;
  virtual std::string title() = 0;
  virtual WindowSize innerSize() = 0;
  virtual void toggleMaximize() = 0;
};

}  // namespace inkwarden
