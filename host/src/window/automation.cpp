/*
 * Enables WebKit automation on a context and answers each automation session. Each session is
 * labelled with kProductName and the version, and its "create-web-view" requests are answered. The
 * first request gets the main window's view if it is open; later requests get secondary views.
 * Per-session state is allocated on the heap and freed by the signal's destroy notify.
 */
#include "automation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace inkwarden::window {

namespace {

// `main` is borrowed and must outlive the session. `mainHandedOut` is tracked separately for each
// session.
struct SessionState {
  const MainWindow& main;
  WebKitWebContext* context;
  bool mainHandedOut = false;
};

WebKitWebView* onCreateWebView(WebKitAutomationSession*, gpointer data) {
  auto& state = *static_cast<SessionState*>(data);
  // If the main window is not open, even the first request gets a secondary view.
  if (!state.mainHandedOut && state.main.isOpen()) {
    state.mainHandedOut = true;
    return state.main.view();
  }
  return openSecondaryView(state.context, Automation::On);
}

void deleteSessionState(gpointer data, GClosure*) { delete static_cast<SessionState*>(data); }

void onAutomationStarted(WebKitWebContext* context, WebKitAutomationSession* session, gpointer data) {
  const auto& main = *static_cast<const MainWindow*>(data);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, kProductName);
  unsigned major = 0, minor = 0, micro = 0;
  // The version is set only when kVersion starts with three unsigned numbers. sscanf stops after
  // the third, so a suffix such as "-rc1" still yields 1, 2 and 3.
  if (std::sscanf(kVersion, "%u.%u.%u", &major, &minor, &micro) == 3)
    webkit_application_info_set_version(info, guint64(major), guint64(minor), guint64(micro));
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect_data(session, "create-web-view", G_CALLBACK(onCreateWebView),
                        std::make_unique<SessionState>(SessionState{main, context}).release(),
                        deleteSessionState, GConnectFlags(0));
}

}  // namespace

Automation automationFromEnvironment() {
  const char* value = std::getenv("INKWARDEN_AUTOMATION");
  return value != nullptr && std::strcmp(value, "1") == 0 ? Automation::On : Automation::Off;
}

void enableAutomation(WebKitWebContext* context, const MainWindow& main) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  // const_cast only fits the pointer into gpointer; onAutomationStarted reads it back as const.
  g_signal_connect(context, "automation-started", G_CALLBACK(onAutomationStarted),
                   const_cast<MainWindow*>(&main));
}

}  // namespace inkwarden::window
