// The window "main": the program's one top-level window with the interface's web view.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "services/app_service.h"

namespace inkwarden::window {

inline constexpr int kInnerWidth = 800;
inline constexpr int kInnerHeight = 600;

enum class Automation { Off, On };

// Made in three steps so that the window shows before WebKit starts: `open` builds the window, which draws
// the page's frame itself (core/start_frame.h); `showEarly` shows it; `attachView` adds the interface's web
// view, transparent until the page paints over that frame in place.
class MainWindow {
 public:
  static std::unique_ptr<MainWindow> open();
  // Shows the window and runs the toolkit until its first frame is drawn (or a short while has passed).
  void showEarly();
  // The page gets the secret as window.__INKWARDEN__.token, injected into its own origin only.
  void attachView(WebKitWebContext* context, const std::string& secret, Automation automation);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  GtkWindow* window() const { return window_; }
  WebKitWebView* view() const { return view_; }
  bool isOpen() const { return window_ != nullptr; }

  // Loads the page and gives it the keyboard.
  void showAt(const char* url);

 private:
  MainWindow() = default;

  GtkWindow* window_ = nullptr;    // owned by GTK as a top-level; weak here
  GtkOverlay* layers_ = nullptr;   // the window's content: the drawn frame, the view on top; owned by the window
  WebKitWebView* view_ = nullptr;  // owned by the window; weak here
};

// A web view in a window of its own, used for extra browsing contexts an automation session
// asks for. It is not the main window: its page holds no secret and may not act as "main".
WebKitWebView* openSecondaryView(WebKitWebContext* context, Automation automation);

}  // namespace inkwarden::window
