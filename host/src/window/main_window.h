// The window "main": the program's one top-level window with the interface's web view.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "services/app_service.h"

namespace inkwarden::window {

inline constexpr int kInnerWidth = 800;
inline constexpr int kInnerHeight = 600;

// The background of the interface's first theme (ui/src/frame/themes.ts): the window shows it from its first
// frame until the page paints, so the writer never sees a white window.
inline constexpr const char* kStartBackground = "#0f1115";

enum class Automation { Off, On };

class MainWindow {
 public:
  // The page gets the secret as window.__INKWARDEN__.token, injected into its own origin only.
  static std::unique_ptr<MainWindow> create(WebKitWebContext* context, const std::string& secret,
                                            Automation automation);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  GtkWindow* window() const { return window_; }
  WebKitWebView* view() const { return view_; }
  bool isOpen() const { return window_ != nullptr; }

  void showAt(const char* url);

 private:
  MainWindow() = default;

  GtkWindow* window_ = nullptr;    // owned by GTK as a top-level; weak here
  WebKitWebView* view_ = nullptr;  // owned by the window; weak here
};

// A web view in a window of its own, used for extra browsing contexts an automation session
// asks for. It is not the main window: its page holds no secret and may not act as "main".
WebKitWebView* openSecondaryView(WebKitWebContext* context, Automation automation);

}  // namespace inkwarden::window
