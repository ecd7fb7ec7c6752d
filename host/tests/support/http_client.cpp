/*
 * Implements the test HTTP client. A connection opens one TCP socket to the loopback address with
 * Nagle's delay turned off, and send writes a whole request, then parses the reply from a buffer
 * that recv fills. readLine and readExactly take from that buffer and call readMore only when it
 * runs short, so bytes read past one response stay for the next response on the same connection.
 * Header names are folded to lower case into a multimap, so repeated headers are kept and all()
 * returns them in arrival order.
 */
#include "support/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace inkwarden::testing {

std::string HttpResponse::header(const std::string& name) const {
  auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

std::vector<std::string> HttpResponse::all(const std::string& name) const {
  std::vector<std::string> values;
  for (auto [it, end] = headers.equal_range(name); it != end; ++it) values.push_back(it->second);
  return values;
}

HttpConnection::HttpConnection(int port) : port_(port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // A failed socket or connect leaves fd_ at -1; connected() then reports false and send answers
  // with nullopt.
  if (fd_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  // TCP_NODELAY keeps small requests from being held back while waiting for more data.
  int on = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

HttpConnection::~HttpConnection() {
  if (fd_ >= 0) ::close(fd_);
}

bool HttpConnection::readMore() {
  char chunk[65536];
  ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
  // Zero means the peer closed and a negative value means an error; both end the exchange.
  if (n <= 0) return false;
  buffer_.append(chunk, std::size_t(n));
  return true;
}

std::optional<std::string> HttpConnection::readLine() {
  for (;;) {
    auto end = buffer_.find("\r\n");
    if (end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      // The CRLF is dropped and not returned with the line.
      buffer_.erase(0, end + 2);
      return line;
    }
    if (!readMore()) return std::nullopt;
  }
}

bool HttpConnection::readExactly(std::size_t size, std::string& out) {
  while (buffer_.size() < size)
    if (!readMore()) return false;
  out.append(buffer_, 0, size);
  buffer_.erase(0, size);
  return true;
}

std::optional<HttpResponse> HttpConnection::send(const std::string& method, const std::string& target,
                                                 const HeaderList& headers, const std::string& body) {
  if (fd_ < 0) return std::nullopt;
  std::string request = method + " " + target + " HTTP/1.1\r\n";
  bool hasHost = std::any_of(headers.begin(), headers.end(), [](const auto& h) { return h.first == "Host"; });
  // Host is added only when the caller gave none, so a test can send a different Host.
  if (!hasHost) request += "Host: 127.0.0.1:" + std::to_string(port_) + "\r\n";
  for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
  // A POST always carries Content-Length, even 0 for an empty body.
  if (!body.empty() || method == "POST") request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  request += "\r\n" + body;
  for (std::size_t sent = 0; sent < request.size();) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE.
    ssize_t n = ::send(fd_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return std::nullopt;
    sent += std::size_t(n);
  }

  HttpResponse response;
  auto statusLine = readLine();
  // "HTTP/1.1 200" is 12 characters, the shortest line that holds a code; the code starts at
  // offset 9, right after "HTTP/1.1 ".
  if (!statusLine || statusLine->size() < 12) return std::nullopt;
  response.status = std::atoi(statusLine->c_str() + 9);
  for (;;) {
    auto line = readLine();
    if (!line) return std::nullopt;
    if (line->empty()) break;
    auto colon = line->find(':');
    if (colon == std::string::npos) continue;
    std::string name = line->substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    std::string value = line->substr(colon + 1);
    // Leading spaces after the colon are removed; trailing ones stay.
    value.erase(0, value.find_first_not_of(' '));
    response.headers.emplace(name, value);
  }
  // These responses carry no body, so trying to read one would block.
  if (method == "HEAD" || response.status == 204 || response.status == 304) return response;
  if (response.header("transfer-encoding") == "chunked") {
    for (;;) {
      auto sizeLine = readLine();
      if (!sizeLine) return std::nullopt;
      // The chunk size is hexadecimal, so "1a" means 26 bytes; the CRLF after each chunk is read
      // and discarded.
      std::size_t size = std::strtoul(sizeLine->c_str(), nullptr, 16);
      if (size == 0) {
        readLine();  // the blank line after the last chunk
        return response;
      }
      std::string crlf;
      if (!readExactly(size, response.body) || !readExactly(2, crlf)) return std::nullopt;
    }
  }
  // Without Content-Length the empty string parses as 0 and the body stays empty.
  std::size_t length = std::strtoul(response.header("content-length").c_str(), nullptr, 10);
  if (!readExactly(length, response.body)) return std::nullopt;
  return response;
}

}  // namespace inkwarden::testing
