#include "navigation_policy.h"

#include <cstdio>
#include <string>

#include "core/request_guard.h"

namespace inkwarden::window {

namespace {

void refuse(WebKitPolicyDecision* decision, const char* uri) {
  // Only the origin goes to the log: the rest of an address may carry private data.
  std::string origin = originOf(uri != nullptr ? uri : "");
  std::fprintf(stderr, "inkwarden: refused to leave the program for %s\n", origin.empty() ? "another page" : origin.c_str());
  webkit_policy_decision_ignore(decision);
}

gboolean decide(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      if (uri != nullptr && isWindowPage(uri)) {
        webkit_policy_decision_use(decision);
      } else {
        refuse(decision, uri);
      }
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
      // Outside links will go to the system's browser once the program hands them over; until then, none.
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      refuse(decision, webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
      return TRUE;
    }
    default:
      return FALSE;  // responses: WebKit's own decision
  }
}

}  // namespace

void keepToOwnPages(WebKitWebView* view) { g_signal_connect(view, "decide-policy", G_CALLBACK(decide), nullptr); }

}  // namespace inkwarden::window
