// The window's side of one running copy per configuration folder (core/single_instance.h): a later copy's
// request brings the main window to the front.
#pragma once

#include <glib.h>

#include "core/single_instance.h"
#include "main_window.h"

namespace inkwarden::window {

// While it lives, requests that reach the first copy's socket present `main` (when it is still open).
class PresentOnRequest {
 public:
  PresentOnRequest(const SingleInstance& instance, const MainWindow& main);
  ~PresentOnRequest();
  PresentOnRequest(const PresentOnRequest&) = delete;
  PresentOnRequest& operator=(const PresentOnRequest&) = delete;

 private:
  static gboolean onCaller(gint fd, GIOCondition condition, gpointer data);

  const SingleInstance& instance_;
  const MainWindow& main_;
  guint source_ = 0;
};

// A later copy: asks the running one to present its window and says so; gives the exit status.
int presentTheRunningCopy(const std::filesystem::path& config);

}  // namespace inkwarden::window
