#include "navigation_policy.h"

#include <cstdio>
#include <string>

#include "browser_opener.h"
#include "core/request_guard.h"

namespace inkwarden::window {

namespace {

void refuse(WebKitPolicyDecision* decision, const char* uri) {
  // Only the origin goes to the log: the rest of an address may carry private data.
  std::string origin = originOf(uri != nullptr ? uri : "");
  std::fprintf(stderr, "inkwarden: refused to leave the program for %s\n", origin.empty() ? "another page" : origin.c_str());
  webkit_policy_decision_ignore(decision);
}

// The writer's own click on an outside https: link (or a window.open it started) goes to the browser.
bool handedToBrowser(WebKitWebView* view, WebKitNavigationAction* action, const char* uri) {
  if (uri == nullptr || !webkit_navigation_action_is_user_gesture(action) || !opensInBrowser(uri)) return false;
  openInBrowser(GTK_WIDGET(view), uri);
  return true;
}

gboolean decide(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      if (uri != nullptr && isWindowPage(uri)) {
        webkit_policy_decision_use(decision);
      } else if (webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED &&
                 handedToBrowser(view, action, uri)) {
        webkit_policy_decision_ignore(decision);
      } else {
        refuse(decision, uri);
      }
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
      // No page opens a window of its own; an outside https: address goes to the browser instead.
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      if (handedToBrowser(view, action, uri)) {
        webkit_policy_decision_ignore(decision);
      } else {
        refuse(decision, uri);
      }
      return TRUE;
    }
    default:
      return FALSE;  // responses: WebKit's own decision
  }
}

// window.open asks for a new view directly; none is ever made.
GtkWidget* onCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (!handedToBrowser(view, action, uri)) {
    std::string origin = originOf(uri != nullptr ? uri : "");
    std::fprintf(stderr, "inkwarden: refused to leave the program for %s\n", origin.empty() ? "another page" : origin.c_str());
  }
  return nullptr;
}

}  // namespace

void keepToOwnPages(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(decide), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(onCreate), nullptr);
}

}  // namespace inkwarden::window
