// A small blocking HTTP/1.1 client for 127.0.0.1, enough for tests and the benchmark.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace inkwarden::testing {

struct HttpResponse {
  int status = 0;
  std::multimap<std::string, std::string> headers;  // names in lower case
  std::string body;

  std::string header(const std::string& name) const;
  std::vector<std::string> all(const std::string& name) const;
};

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One keep-alive connection to 127.0.0.1:port.
class HttpConnection {
 public:
  explicit HttpConnection(int port);
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  // Sends Host: 127.0.0.1:port unless `headers` has its own Host. nullopt when the exchange fails.
  std::optional<HttpResponse> send(const std::string& method, const std::string& target,
                                   const HeaderList& headers = {}, const std::string& body = {});

 private:
  bool readMore();
  std::optional<std::string> readLine();
  bool readExactly(std::size_t size, std::string& out);

  int port_;
  int fd_ = -1;
  std::string buffer_;
};

}  // namespace inkwarden::testing
