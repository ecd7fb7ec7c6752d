// Serve mode: the router on http://127.0.0.1:PORT, for a browser and for end-to-end tests (libsoup).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/result.h"

typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;
typedef struct _GSource GSource;
typedef struct _SoupServer SoupServer;
typedef struct _SoupServerMessage SoupServerMessage;

namespace inkwarden {

class Router;

class ServeServer {
 public:
  // Binds 127.0.0.1 only; port 0 takes any free port.
  static Result<std::unique_ptr<ServeServer>> start(const Router& router, int port);
  ~ServeServer();
  ServeServer(const ServeServer&) = delete;
  ServeServer& operator=(const ServeServer&) = delete;

  int port() const { return port_; }
  // The address to open: http://127.0.0.1:PORT/?token=<secret>
  std::string address() const;

  // Makes SIGINT and SIGTERM stop the server; call before announcing the address, so no signal is missed.
  void stopOnSignals();
  // Serves on the calling thread until stop() or a watched signal.
  void run();
  // From any thread.
  void stop();

  struct Hub;  // shared with responders that may outlive the server

 private:
  explicit ServeServer(const Router& router);
  void handle(SoupServerMessage* message);

  const Router& router_;
  std::shared_ptr<Hub> hub_;
  GMainLoop* loop_ = nullptr;
  SoupServer* server_ = nullptr;
  std::vector<GSource*> signalWatches_;
  int port_ = 0;
};

}  // namespace inkwarden
