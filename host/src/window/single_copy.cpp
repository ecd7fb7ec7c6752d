/*
 * Hooks the first copy's single-instance socket into the GLib main loop so that each later copy's
 * request raises the main window, and gives a later copy the code that sends that request and
 * turns the answer into an exit status. PresentOnRequest watches the listener from construction
 * until destruction. Each time the socket is readable, onCaller answers one caller and leaves the
 * watch in place whatever the outcome.
 */
#include "single_copy.h"

#include <glib-unix.h>

#include <cstdio>
#include <cstdlib>

#include "gtk_compat.h"

namespace inkwarden::window {

PresentOnRequest::PresentOnRequest(const SingleInstance& instance, const MainWindow& main)
    : instance_(instance), main_(main) {
  // A negative listener means there is no socket to watch, so source_ stays 0 and the destructor
  // removes nothing.
  if (instance.listener() >= 0) source_ = g_unix_fd_add(instance.listener(), G_IO_IN, onCaller, this);
}

PresentOnRequest::~PresentOnRequest() {
  // Removing the source stops GLib from calling onCaller with a pointer to a destroyed object.
  if (source_ != 0) g_source_remove(source_);
}

gboolean PresentOnRequest::onCaller(gint, GIOCondition, gpointer data) {
  auto& self = *static_cast<PresentOnRequest*>(data);
  auto request = self.instance_.answerOne();
  if (!request) {
    std::fprintf(stderr, "inkwarden: ignored a caller on the program's socket: %s\n", request.error().message.c_str());
  } else if (request->has_value() && self.main_.isOpen()) {
    compat::presentWith(self.main_.window(), (*request)->activationToken.c_str());
  }
  // The watch stays installed, so one failed caller does not stop later ones from being served.
  return G_SOURCE_CONTINUE;
}

int presentTheRunningCopy(const std::filesystem::path& config) {
  // The launcher's startup notification id (X11) or activation token (Wayland) lets the first copy take focus.
  const char* token = std::getenv("DESKTOP_STARTUP_ID");
  // The X11 id wins when both are set. With neither, an empty token is sent.
  if (token == nullptr) token = std::getenv("XDG_ACTIVATION_TOKEN");
  if (auto asked = askToPresent(config, token != nullptr ? token : ""); !asked) {
    std::fprintf(stderr, "inkwarden: another copy is running on this configuration folder but did not answer: %s\n",
                 asked.error().message.c_str());
    return 1;
  }
  std::fputs("inkwarden: already running; its window was brought to the front\n", stderr);
  return 0;
}

}  // namespace inkwarden::window
