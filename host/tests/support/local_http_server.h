// A small HTTP/1.1 server on 127.0.0.1 that records what it is sent and answers what the test set:
// the stand-in for an outside service (an AI provider, a proxy, a host a redirect points at).
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace inkwarden::testing {

struct RecordedRequest {
  std::string method;
  std::string target;                         // as sent: path and query, or a whole address through a proxy
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct ScriptedAnswer {
  std::string statusLine = "HTTP/1.1 200 OK";
  std::vector<std::pair<std::string, std::string>> headers{};
  std::string body{};
  bool hang = false;  // never answer (until the client gives up)
};

class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The answer to every request from now on.
  void answer(ScriptedAnswer answer);
  std::vector<RecordedRequest> requests() const;

 private:
  void serve();
  void handle(int connection);

  int listener_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  mutable std::mutex mutex_;
  ScriptedAnswer answer_;
  std::vector<RecordedRequest> requests_;
  std::thread thread_;
};

}  // namespace inkwarden::testing
