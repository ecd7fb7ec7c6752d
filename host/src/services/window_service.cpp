/*
 * Routes window.* calls to the WindowControl that attach supplied; before attach every call fails.
 * call copies the pointer under the mutex and works on the copy, so attach may swap windows
 * mid-call while the old one stays alive until the call ends.
 */
#include "services/window_service.h"

#include "core/args.h"

namespace inkwarden {

void WindowService::attach(std::shared_ptr<WindowControl> window) {
  std::lock_guard lock(mutex_);
  window_ = std::move(window);
}

CallResult WindowService::call(const Call& call) {
  std::shared_ptr<WindowControl> window;
  {
    std::lock_guard lock(mutex_);
    window = window_;
  }
  if (!window) return Error::failed("no window in serve mode");

  const auto& op = call.operation;
  if (op == "setFullscreen") {
    auto on = boolArgument(call.args, "on");
    if (!on) return on.error();
    // A false return from the window becomes an error.
    if (!window->setFullscreen(*on)) return Error::failed("the window could not change its full-screen mode");
    return jsonResult(nullptr);
  }
  if (op == "isFullscreen") return jsonResult(window->isFullscreen());
  if (op == "title") return jsonResult(window->title());
  if (op == "innerSize") {
    WindowSize size = window->innerSize();
    return jsonResult(Json{{"width", size.width}, {"height", size.height}});
  }
  if (op == "toggleMaximize") {
    window->toggleMaximize();
    return jsonResult(nullptr);
  }
  return Error::failed("unknown operation: window." + op);
}

}  // namespace inkwarden
