// A small HTTP/1.1 server on 127.0.0.1, the stand-in for an outside service (an AI provider, a proxy, the
// update feed): it records what it is sent and answers as the test set, per path or for every path,
// including a body shorter than announced, a body sent in pieces the test lets go, and no answer at all.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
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

struct Reply {
  std::string statusLine = "HTTP/1.1 200 OK";
  std::vector<std::pair<std::string, std::string>> headers{};
  std::string body{};
  bool hang = false;                        // never answer (until the client gives up)
  std::optional<std::size_t> announced{};  // Content-Length to announce in place of the body's size
  std::size_t pieces = 0;                   // > 0: send the body in pieces of this size, each after release()
};

// "HTTP/1.1 <status> X": for tests that care about the code only.
std::string statusLine(int status);

class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return base() + path; }
  // The answer to a request for exactly this target.
  void on(const std::string& target, Reply reply);
  // The answer to every other request from now on; without one they get 404.
  void answer(Reply reply);
  // Lets the next piece of a piecewise body go.
  void release();
  std::vector<RecordedRequest> requests() const;

 private:
  void serve();
  void handle(int connection);
  Reply replyFor(const std::string& target);

  int listener_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::string, Reply> routes_;
  std::optional<Reply> answer_;
  std::vector<RecordedRequest> requests_;
  int releases_ = 0;
  bool stopping_ = false;
  std::thread thread_;
  std::vector<std::thread> connections_;
};

}  // namespace inkwarden::testing
