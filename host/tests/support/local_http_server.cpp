/*
 * Runs a loopback HTTP server on its own thread for tests. The constructor binds a free port and
 * starts serve, which accepts connections and hands each one to a thread running handle. handle
 * reads one request, records it, and picks a reply from the exact-target routes, then the default
 * answer, then a 404. Routes, the default answer, recorded requests, the release count and the
 * stop flag are all guarded by mutex_, and a reply split into pieces waits for one release() per
 * piece. The destructor sets the stop flag and writes the wake pipe, so every wait returns before
 * the threads are joined.
 */
#include "support/local_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace inkwarden::testing {

namespace {

std::string lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Waits for `fd` to be readable or the wake pipe to fire; false on wake or error. The pipe is never
// drained, so once written it wakes every wait.
bool waitReadable(int fd, int wake) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
  for (;;) {
    int ready = ::poll(fds, 2, -1);
    if (ready < 0) return false;
    // The wake pipe is checked before the socket, so once the server stops a wait returns false
    // even if data is also waiting.
    if (fds[1].revents != 0) return false;
    if (fds[0].revents != 0) return true;
  }
}

bool sendAll(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += std::size_t(n);
  }
  return true;
}

}  // namespace

// The reason phrase is a fixed placeholder, so 404 gives "HTTP/1.1 404 X".
std::string statusLine(int status) { return "HTTP/1.1 " + std::to_string(status) + " X"; }

LocalHttpServer::LocalHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // sin_port stays 0, so bind takes a free port and getsockname reads back which one; any set-up
  // failure aborts instead of leaving a server with no port.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
      ::pipe2(wake_, O_CLOEXEC) != 0)
    std::abort();
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  {
    std::lock_guard lock(mutex_);
    // The flag is set under the mutex so a handler waiting on released_ cannot miss it between its
    // check and its wait.
    stopping_ = true;
  }
  released_.notify_all();
  char byte = 0;
  // Writing the pipe ends serve's accept loop and wakes any handler waiting to read.
  if (::write(wake_[1], &byte, 1) != 1) std::abort();
  thread_.join();
  for (auto& connection : connections_) connection.join();
  ::close(listener_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

void LocalHttpServer::on(const std::string& target, Reply reply) {
  std::lock_guard lock(mutex_);
  routes_[target] = std::move(reply);
}

void LocalHttpServer::answer(Reply reply) {
  std::lock_guard lock(mutex_);
  answer_ = std::move(reply);
}

void LocalHttpServer::release() {
  {
    std::lock_guard lock(mutex_);
    // Each release lets exactly one piece of one waiting reply go out; releases add up if no reply
    // is waiting yet.
    ++releases_;
  }
  released_.notify_all();
}

std::vector<RecordedRequest> LocalHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// Each connection on a thread of its own: one may wait for release() or hang while others are answered.
// Only this thread adds to connections_, and the destructor joins it first.
void LocalHttpServer::serve() {
  while (waitReadable(listener_, wake_[0])) {
    int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    // A failed accept is skipped and the loop waits again.
    if (connection < 0) continue;
    connections_.emplace_back([this, connection] {
      handle(connection);
      ::close(connection);
    });
  }
}

Reply LocalHttpServer::replyFor(const std::string& target) {
  // An exact target match, query string included, wins over the default answer.
  if (auto it = routes_.find(target); it != routes_.end()) return it->second;
  if (answer_) return *answer_;
  return Reply{.statusLine = "HTTP/1.1 404 Not Found", .body = "not found"};
}

// One request per connection, answered with "Connection: close".
void LocalHttpServer::handle(int connection) {
  std::string data;
  auto readMore = [&] {
    char chunk[65536];
    if (!waitReadable(connection, wake_[0])) return false;
    ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    data.append(chunk, std::size_t(n));
    return true;
  };
  std::size_t headEnd;
  // Reads until the blank line that ends the head; a close or stop before then drops the request
  // unanswered.
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
    if (!readMore()) return;

  RecordedRequest request;
  std::string head = data.substr(0, headEnd);
  std::size_t lineEnd = head.find("\r\n");
  std::string requestLine = head.substr(0, lineEnd);
  std::size_t space = requestLine.find(' ');
  request.method = requestLine.substr(0, space);
  // The target lies between the first and last space of the request line, so "GET /a?b HTTP/1.1"
  // gives "/a?b".
  request.target = requestLine.substr(space + 1, requestLine.rfind(' ') - space - 1);
  while (lineEnd != std::string::npos) {
    std::size_t next = head.find("\r\n", lineEnd + 2);
    std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
    std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::size_t value = line.find_first_not_of(' ', colon + 1);
      // Names are lower-cased, and a repeated header keeps only its last value.
      request.headers[lower(line.substr(0, colon))] = value == std::string::npos ? "" : line.substr(value);
    }
    lineEnd = next;
  }
  // With no Content-Length the body is taken as empty.
  std::size_t length = request.headers.contains("content-length")
                           ? std::size_t(std::strtoull(request.headers["content-length"].c_str(), nullptr, 10))
                           : 0;
  // headEnd + 4 skips the CRLFCRLF; reading goes on until the announced body length has arrived.
  while (data.size() - headEnd - 4 < length)
    if (!readMore()) return;
  request.body = data.substr(headEnd + 4, length);

  Reply reply;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    // The request is recorded before its reply is chosen, so a test sees it even when the reply
    // hangs.
    reply = replyFor(request.target);
  }
  if (reply.hang) {
    // Hold the connection until the client closes it or the server stops.
    while (readMore()) {
    }
    return;
  }
  std::string response = reply.statusLine + "\r\n";
  for (const auto& [name, value] : reply.headers) response += name + ": " + value + "\r\n";
  // announced, when set, replaces the real body size in Content-Length.
  response += "Content-Length: " + std::to_string(reply.announced.value_or(reply.body.size())) +
              "\r\nConnection: close\r\n\r\n";
  if (reply.pieces == 0) {
    sendAll(connection, response + reply.body);
  } else {
    if (!sendAll(connection, response)) return;
    // pieces is the size of each slice: a 10-byte body with pieces 4 goes out as 4, 4 and 2 bytes,
    // each after its own release.
    for (std::size_t at = 0; at < reply.body.size(); at += reply.pieces) {
      {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return releases_ > 0 || stopping_; });
        // A stopping server drops the rest of the body.
        if (stopping_) return;
        --releases_;
      }
      if (!sendAll(connection, reply.body.substr(at, reply.pieces))) return;
    }
  }
  ::shutdown(connection, SHUT_WR);
}

}  // namespace inkwarden::testing
