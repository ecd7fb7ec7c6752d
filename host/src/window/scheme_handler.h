// The window's transport: every inkwarden:// request of any web view goes to the router, with
// the caller named "main" only when it comes from the main window's web view.
#pragma once

#include <webkit2/webkit2.h>

namespace inkwarden {
class Router;
}

namespace inkwarden::window {

inline constexpr const char* kScheme = "inkwarden";
inline constexpr const char* kStartUrl = "inkwarden://localhost/";
inline constexpr const char* kTokenHeader = "inkwarden-token";

class SchemeHandler {
 public:
  // Registers the scheme on the context, which owns the handler from then on (WebKit may call
  // it for as long as the context lives). The router must outlive the context.
  static SchemeHandler& install(WebKitWebContext* context, const Router& router);
  ~SchemeHandler();
  SchemeHandler(const SchemeHandler&) = delete;
  SchemeHandler& operator=(const SchemeHandler&) = delete;

  // Only requests made by this view may act as the window "main".
  void setMainView(WebKitWebView* view);

 private:
  explicit SchemeHandler(const Router& router) : router_(router) {}
  static void onRequest(WebKitURISchemeRequest* request, gpointer self);
  void handle(WebKitURISchemeRequest* request);

  const Router& router_;
  WebKitWebView* mainView_ = nullptr;  // weak: cleared by GObject when the view goes away
};

}  // namespace inkwarden::window
