/*
 * Runs a loopback HTTP/1.1 server for tests. The constructor binds a free port and starts an
 * accept thread, which starts one thread per connection running serve(). serve() reads one request
 * head, takes the Reply set by on() for its path, or a 404 if there is none, and writes it. The
 * body may be cut short, may carry a false Content-Length, or may be sent in pieces that each wait
 * for a release(). mutex_ guards the routes, the release count and stopping_.
 */
#include "support/local_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace inkwarden::testing {

namespace {

// Loops because send may write fewer bytes than asked; MSG_NOSIGNAL keeps a client that has hung
// up from raising SIGPIPE, and an error or a zero-byte send ends the attempt.
void sendAll(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += std::size_t(n);
  }
}

}  // namespace

LocalServer::LocalServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port stays 0, so the system picks a free one on loopback, which getsockname reads back
  // below.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  ::listen(listener_, 16);
  thread_ = std::thread([this] {
    for (;;) {
      pollfd wait{listener_, POLLIN, 0};
      // The 100 ms timeout lets the loop look at stopping_ whenever no connection arrives, so the
      // destructor's join returns soon after.
      if (::poll(&wait, 1, 100) <= 0) {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        continue;
      }
      int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      std::lock_guard lock(mutex_);
      // Each connection gets its own thread, so a piecewise reply waiting for release() doesn't
      // hold up other requests.
      clients_.emplace_back([this, client] { serve(client); });
    }
  });
}

LocalServer::~LocalServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // A release count this large lets every sender still waiting send its remaining pieces, so the
    // joins below don't hang.
    released_ = 1 << 20;
  }
  wake_.notify_all();
  thread_.join();
  for (auto& client : clients_) client.join();
  ::close(listener_);
}

void LocalServer::on(const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  replies_[path] = std::move(reply);
}

std::string LocalServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalServer::release() {
  {
    std::lock_guard lock(mutex_);
    ++released_;
  }
  wake_.notify_all();
}

void LocalServer::serve(int client) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, std::size_t(n));
  }
  // The target is the text between the first and second spaces of the request line; any request
  // body is left unread.
  auto start = request.find(' ') + 1;
  std::string path = request.substr(start, request.find(' ', start) - start);
  Reply reply;
  bool found = false;
  {
    std::lock_guard lock(mutex_);
    if (auto it = replies_.find(path); it != replies_.end()) {
      reply = it->second;
      found = true;
    }
  }
  if (!found) reply = Reply{404, "not found"};
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nConnection: close\r\n";
  // With announced set, the header can promise more than is sent: a 10-byte body announced as 110
  // ends 100 bytes short.
  if (reply.announce) head += "Content-Length: " + std::to_string(reply.announced.value_or(reply.body.size())) + "\r\n";
  sendAll(client, head + "\r\n");
  std::string body = reply.cutAfter > 0 ? reply.body.substr(0, reply.cutAfter) : reply.body;
  if (reply.pieces == 0) {
    sendAll(client, body);
  } else {
    // For example, 1000 bytes with pieces of 250 take four turns, each using up one release.
    for (std::size_t at = 0; at < body.size(); at += reply.pieces) {
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return released_ > 0; });
        --released_;
      }
      sendAll(client, body.substr(at, reply.pieces));
    }
  }
  ::shutdown(client, SHUT_WR);
  ::close(client);
}

}  // namespace inkwarden::testing
