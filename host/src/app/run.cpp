/*
 * Drives one run of the program: parses the arguments, answers version and help at once, then
 * prepares the folders and the secret. It builds the shared services and the router over the
 * embedded interface and hands them to the headless server or the window. The services are shut
 * down once either of those returns.
 */
#include "app/run.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "app/arguments.h"
#include "assets/asset_table.h"
#include "core/router.h"
#include "core/secret.h"
#include "core/services.h"
#include "core/startup_trace.h"
#include "serve/serve_server.h"
#include "services/app_service.h"
#include "window/window_app.h"

namespace inkwarden {

namespace {

int startUpFailed(const std::string& message) {
  std::fprintf(stderr, "inkwarden: %s\n", message.c_str());
  return 1;
}

// The server's address is printed on its own line and flushed, so whatever reads standard output
// learns where to connect before run blocks until a stop signal.
int serve(const Router& router, Services& services, int port) {
  auto server = ServeServer::start(router, port);
  if (!server) return startUpFailed(server.error().message);
  (*server)->stopOnSignals();
  std::printf("%s\n", (*server)->address().c_str());
  std::fflush(stdout);
  (*server)->run();
  services.shutdown();  // finishes the calls under way while the server can still take their answers
  return 0;
}

}  // namespace

int run(int argc, char** argv) {
  traceStartup("main");
  // argv + 1 skips the program name, which parseArguments does not expect.
  std::vector<std::string_view> words(argv + 1, argv + argc);
  auto arguments = parseArguments(words);
  // An argument error is reported with the usage text and exit status 2, before any folder or
  // secret is made.
  if (!arguments) {
    std::fprintf(stderr, "inkwarden: %s\n%s", arguments.error().message.c_str(), kUsage);
    return 2;
  }
  switch (arguments->mode) {
    case Arguments::Mode::Version:
      std::printf("%s\n", kVersion);
      return 0;
    case Arguments::Mode::Help:
      std::printf("%s", kUsage);
      return 0;
    case Arguments::Mode::Window:
    case Arguments::Mode::Serve:
      break;
  }

  // Each start-up step below ends the run with status 1 and a message on standard error.
  auto folders = Folders::fromEnvironment();
  if (!folders) return startUpFailed(folders.error().message);
  if (auto config = makeFolders(folders->config); !config) return startUpFailed(config.error().message);
  auto secret = makeSecret();
  if (!secret) return startUpFailed(secret.error().message);

  // A peer that goes away mid-answer must not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  auto services = std::make_shared<Services>(std::move(folders).value(), realProcessActions(argc, argv));
  Router router(std::move(secret).value(), services, embeddedAssets());
  int status = arguments->mode == Arguments::Mode::Serve ? serve(router, *services, arguments->port)
                                                         : runWindow(router, services);
  services->shutdown();
  return status;
}

}  // namespace inkwarden
