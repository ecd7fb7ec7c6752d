// A tiny HTTP/1.1 server on 127.0.0.1 for tests of outside services (the update feed): each path answers
// as the test says, including a body cut short and a body sent in pieces that wait for the test's go.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace inkwarden::testing {

struct Reply {
  Reply(int status = 200, std::string body = {}, std::optional<std::size_t> announced = std::nullopt,
        bool announce = true, std::size_t cutAfter = 0, std::size_t pieces = 0)
      : status(status), body(std::move(body)), announced(announced), announce(announce), cutAfter(cutAfter),
        pieces(pieces) {}
  int status = 200;
  std::string body;
  // Content-Length to announce; nullopt sends none (the body ends when the connection closes).
  std::optional<std::size_t> announced;
  bool announce = true;       // false: no Content-Length at all
  std::size_t cutAfter = 0;   // > 0: close after this many bytes of the body
  std::size_t pieces = 0;     // > 0: send the body in pieces of this size, each after release()
};

class LocalServer {
 public:
  LocalServer();
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  void on(const std::string& path, Reply reply);
  std::string url(const std::string& path) const;
  // Lets the next piece of a piecewise body go.
  void release();

 private:
  void serve(int client);
  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::string, Reply> replies_;
  int released_ = 0;
  bool stopping_ = false;
  std::thread thread_;
  std::vector<std::thread> clients_;
};

}  // namespace inkwarden::testing
