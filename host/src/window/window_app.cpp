/*
 * Runs the desktop window from start to exit. It claims the configuration folder for this copy, or
 * hands off to the running copy. It then starts the toolkit, shows the bare window early, builds
 * the web context with the scheme handler and attaches the view, and exposes the window to the
 * services. Finally it loads the start page and runs a GLib main loop until the main window is
 * destroyed, then detaches the window and shuts its control down. The order matters: the
 * environment is set before WebKit starts, and the view exists before the scheme handler and the
 * single-copy watch refer to it.
 */
#include "window_app.h"

#include <cstdio>
#include <memory>
#include <string>

#include "automation.h"
#include "core/folders.h"
#include "core/router.h"
#include "core/services.h"
#include "core/startup_trace.h"
#include "gobject_ptr.h"
#include "gtk_compat.h"
#include "gtk_window_control.h"
#include "main_window.h"
#include "remembered_geometry.h"
#include "scheme_handler.h"
#include "single_copy.h"
#include "spell_checking.h"
#include "window_icon.h"

namespace inkwarden {

namespace {

// Joins base and kIdentifier into one path; the GLib string is copied into the result before
// g_free releases it.
std::string ownFolder(const char* base) {
  char* path = g_build_filename(base, kIdentifier, nullptr);
  std::string result(path);
  g_free(path);
  return result;
}

void quitLoop(GtkWidget*, gpointer loop) { g_main_loop_quit(static_cast<GMainLoop*>(loop)); }

void traceLoad(WebKitWebView*, WebKitLoadEvent event, gpointer) {
  // Indexed by the WebKitLoadEvent value, so the order must follow the enum: started, redirected,
  // committed, finished.
  static constexpr const char* kSteps[] = {"load started", "load redirected", "load committed", "load finished"};
  traceStartup(kSteps[event]);
}

}  // namespace

int runWindow(const Router& router, const std::shared_ptr<Services>& services) {
  using namespace window;
  traceStartup("window");
  const auto& config = services->folders().config;
  // One copy per configuration folder: a later start brings the running copy's window to the front.
  auto instance = SingleInstance::claim(config);
  if (!instance) {
    std::fprintf(stderr, "inkwarden: %s\n", instance.error().message.c_str());
    return 1;
  }
  // A later copy never opens a window. It asks the first copy to present itself and exits with
  // that status.
  if (instance->role() == SingleInstance::Role::AlreadyRunning) return presentTheRunningCopy(config);

  if (!compat::initToolkit()) {
    std::fputs("Inkwarden: no display found. Start serve mode instead: inkwarden serve [--port N]\n", stderr);
    return 1;
  }
  nameTheProgram();
  setProgramIcon();
  pointEnchantAtOwnWordList(config);  // sets the environment: before WebKit starts its threads

  traceStartup("toolkit ready");
  // The window first, drawing the page's frame itself, so the writer sees it while WebKit starts.
  auto main = MainWindow::open();
  rememberGeometry(main->window(), config);
  main->showEarly();
  traceStartup("window shown");
  // If the window was closed during showEarly, no web context is built and the exit status is 0.
  if (!main->isOpen()) return 0;  // closed before the page was even asked for

  // The web context keeps its data and cache in per-program folders under the user's data and
  // cache directories.
  auto context = adopt(compat::newWebContext(ownFolder(g_get_user_data_dir()).c_str(),
                                             ownFolder(g_get_user_cache_dir()).c_str()));
  SchemeHandler& scheme = SchemeHandler::install(context.get(), router);
  traceStartup("web context ready");

  const Automation automation = automationFromEnvironment();
  main->attachView(context.get(), router.secret(), automation);
  // This comes after attachView because main->view() only exists from then on.
  scheme.setMainView(main->view());
  keepLearningToTheLexicon(main->view());
  // Declared after instance and main, so it is destroyed before them and removes its watch while
  // both still exist.
  PresentOnRequest presentOnRequest(*instance, *main);
  if (automation == Automation::On) enableAutomation(context.get(), *main);

  auto control = GtkWindowControl::create(main->window());
  services->attachWindow(control);

  std::unique_ptr<GMainLoop, decltype(&g_main_loop_unref)> loop(g_main_loop_new(nullptr, FALSE),
                                                                g_main_loop_unref);
  // Destroying the main window quits the loop, which lets runWindow go on to its shutdown steps.
  g_signal_connect(main->window(), "destroy", G_CALLBACK(quitLoop), loop.get());
  if (tracingStartup()) g_signal_connect(main->view(), "load-changed", G_CALLBACK(traceLoad), nullptr);
  traceStartup("window built");
  // The page is asked for only after the destroy and load-changed handlers are connected, so its
  // first load events are traced.
  main->showAt(kStartUrl);
  // The dictionaries load while the web process starts.
  enableSpellChecking(context.get());
  g_main_loop_run(loop.get());

  // The services let go of the window control before it shuts down.
  services->attachWindow(nullptr);
  control->shutDown();
  return 0;
}

}  // namespace inkwarden
