#include "main_window.h"

#include <cstdio>

#include "close_guard.h"
#include "core/start_frame.h"
#include "gobject_ptr.h"
#include "gtk_compat.h"
#include "navigation_policy.h"

namespace inkwarden::window {

namespace {

// Pages of our own origin only: a foreign page shown in the view never sees the secret.
constexpr const char* kOwnPages[] = {"inkwarden://localhost/*", nullptr};

void closeToplevel(WebKitWebView* view, gpointer) {
  if (GtkWindow* window = compat::toplevelOf(GTK_WIDGET(view))) compat::destroyToplevel(window);
}

// The pointer is set to null when GTK destroys the object.
template <typename T>
void watch(T*& pointer) {
  g_object_add_weak_pointer(G_OBJECT(pointer), reinterpret_cast<gpointer*>(&pointer));
}

template <typename T>
void unwatch(T*& pointer) {
  if (pointer != nullptr)
    g_object_remove_weak_pointer(G_OBJECT(pointer), reinterpret_cast<gpointer*>(&pointer));
}

// Defines window.__INKWARDEN__ = { token } with the secret as a JavaScript string literal.
std::string tokenScript(const std::string& secret) {
  std::string literal = "\"";
  for (unsigned char c : secret) {
    if (c == '"' || c == '\\') {
      literal += '\\';
      literal += char(c);
    } else if (c < 0x20 || c == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      literal += escaped;
    } else {
      literal += char(c);
    }
  }
  literal += "\"";
  return "window.__INKWARDEN__ = { token: " + literal + " };";
}

// Long enough for a window manager to map the window, short enough that one which never does costs little.
constexpr gint64 kFirstFrameWaitUs = 300'000;

}  // namespace

std::unique_ptr<MainWindow> MainWindow::open() {
  std::unique_ptr<MainWindow> main(new MainWindow());
  main->window_ = compat::newToplevel(kProductName, kInnerWidth, kInnerHeight);
  compat::setBackground(main->window_, kStartBackground);
  main->layers_ = compat::newStartFrameLayers(main->window_);
  watch(main->window_);
  watch(main->layers_);
  return main;
}

void MainWindow::showEarly() {
  compat::present(window_);
  compat::runUntilDrawn(GTK_WIDGET(window_), kFirstFrameWaitUs);
}

void MainWindow::attachView(WebKitWebContext* context, const std::string& secret, Automation automation) {
  auto content = adopt(webkit_user_content_manager_new());
  WebKitUserScript* script =
      webkit_user_script_new(tokenScript(secret).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kOwnPages, nullptr);
  webkit_user_content_manager_add_script(content.get(), script);
  webkit_user_script_unref(script);

  // Transparent: until the page paints, the window's own drawing of the frame shows through.
  view_ = compat::newWebView(context, content.get(), automation == Automation::On, GdkRGBA{0, 0, 0, 0});
  compat::addOnTop(layers_, GTK_WIDGET(view_));
  keepToOwnPages(view_);
  // Closing lets the page finish its pending saves first.
  guardClosing(window_, view_);
  watch(view_);
}

MainWindow::~MainWindow() {
  unwatch(view_);
  unwatch(layers_);
  unwatch(window_);
  if (window_ != nullptr) compat::destroyToplevel(window_);
}

void MainWindow::showAt(const char* url) {
  webkit_web_view_load_uri(view_, url);
  compat::present(window_);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

WebKitWebView* openSecondaryView(WebKitWebContext* context, Automation automation) {
  auto content = adopt(webkit_user_content_manager_new());
  GtkWindow* window = compat::newToplevel(kProductName, kInnerWidth, kInnerHeight);
  WebKitWebView* view = compat::newWebView(context, content.get(), automation == Automation::On, compat::rgb(kStartBackground));
  compat::setContent(window, GTK_WIDGET(view));
  g_signal_connect(view, "close", G_CALLBACK(closeToplevel), nullptr);
  compat::present(window);
  return view;
}

}  // namespace inkwarden::window
