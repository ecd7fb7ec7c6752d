// Serve mode's gate: any method, path, query and headers. A request it passes on names a host and an origin
// (or referer) of the server's own, and a redirect it gives never points at another host.
#include <cstdint>
#include <cstdlib>

#include "core/request_guard.h"
#include "serve/serve_gate.h"

namespace {

constexpr int kPort = 4812;
constexpr const char* kSecret = "0123456789abcdef";

// Lines: "METHOD path?query", then "name: value" header lines.
inkwarden::Request requestFrom(std::string_view text) {
  inkwarden::Request request;
  std::size_t line = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view current = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line++ == 0) {
      std::size_t space = current.find(' ');
      request.method = std::string(current.substr(0, space));
      std::string_view target = space == std::string_view::npos ? "" : current.substr(space + 1);
      std::size_t question = target.find('?');
      request.path = std::string(target.substr(0, question));
      if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
    } else if (auto colon = current.find(':'); colon != std::string_view::npos) {
      std::string name(current.substr(0, colon));
      for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
      std::string_view value = current.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      request.headers[name] = std::string(value);
    }
  }
  return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace inkwarden;
  auto request = requestFrom(std::string_view(reinterpret_cast<const char*>(data), size));
  auto decision = checkServeRequest(request, kPort, kSecret);
  if (!decision.answer) {
    auto host = request.headers.find("host");
    if (host == request.headers.end() || !hostAllowed(host->second, kPort)) std::abort();
    if (auto origin = requestOrigin(request.headers); origin && !originAllowed(*origin, kPort)) std::abort();
  } else {
    for (const auto& [name, value] : decision.answer->headers)
      if (name == "Location" && (!value.starts_with("/") || value.starts_with("//") || value.starts_with("/\\")))
        std::abort();
  }
  cookieValue(request.headers["cookie"], kTokenCookie);
  return 0;
}
