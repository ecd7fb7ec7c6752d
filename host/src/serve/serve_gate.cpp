#include "serve/serve_gate.h"

#include <algorithm>
#include <cctype>

#include "assets/asset_lookup.h"
#include "core/request_guard.h"
#include "core/secret.h"

namespace inkwarden {

namespace {

// Compares with ASCII case folding byte by byte, after checking that the lengths are equal.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The port must match exactly, and the name must be all that comes before it. For port 8080,
// "localhost:8080" passes, while "localhost" and "a.localhost:8080" do not.
bool isOwnAuthority(std::string_view authority, int port) {
  const std::string suffix = ":" + std::to_string(port);
  if (!authority.ends_with(suffix)) return false;
  std::string_view name = authority.substr(0, authority.size() - suffix.size());
  return name == "127.0.0.1" || equalsIgnoringCase(name, "localhost");
}

const std::string* header(const Request& request, const std::string& name) {
  auto it = request.headers.find(name);
  return it == request.headers.end() ? nullptr : &it->second;
}

// Splits off the token parameter; the rest of the query stays as sent.
std::optional<std::string> takeToken(std::string_view query, std::string& rest) {
  std::optional<std::string> token;
  std::size_t start = 0;
  // Going up to and including the end means the last pair is read too. Example:
  // "a=1&token=abc&b=2" gives token "abc" and rest "a=1&b=2"; a later token pair replaces an
  // earlier one.
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    std::string_view pair = query.substr(start, end - start);
    start = end + 1;
    if (pair.starts_with("token=")) {
      token = percentDecode(pair.substr(6));
    } else if (!pair.empty()) {
      if (!rest.empty()) rest += '&';
      rest += pair;
    }
  }
  return token;
}

}  // namespace

bool hostAllowed(std::string_view host, int port) { return isOwnAuthority(host, port); }

bool originAllowed(std::string_view origin, int port) {
  constexpr std::string_view kScheme = "http://";
  return origin.starts_with(kScheme) && isOwnAuthority(origin.substr(kScheme.size()), port);
}

// Pairs are split on ";" and their leading spaces dropped, and the first pair whose exact name is
// followed by "=" wins. For inkwarden_token, "a=1; inkwarden_token=s" gives "s", while
// "inkwarden_tokenX=s" does not match.
std::string cookieValue(std::string_view header, std::string_view name) {
  std::size_t start = 0;
  while (start < header.size()) {
    std::size_t end = header.find(';', start);
    if (end == std::string_view::npos) end = header.size();
    std::string_view pair = header.substr(start, end - start);
    start = end + 1;
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
      return std::string(pair.substr(name.size() + 1));
  }
  return "";
}

GateDecision checkServeRequest(const Request& request, int port, const std::string& secret) {
  // Host stops DNS rebinding; Origin (or without it, Referer) stops other sites' pages, which may send
  // requests but not read them.
  const std::string* host = header(request, "host");
  auto origin = requestOrigin(request.headers);
  if (host == nullptr || !hostAllowed(*host, port) || (origin && !originAllowed(*origin, port)))
    return {errorResponse(403, "forbidden host"), {}};

  // A query token counts only on GET or HEAD and only when it matches the secret; a wrong token
  // falls through to the cookie path below.
  if (request.method == "GET" || request.method == "HEAD") {
    std::string rest;
    auto token = takeToken(request.query, rest);
    if (token && secretMatches(secret, *token)) {
      // Exactly one leading "/": "//host" (or "/\\host", which browsers read alike) would point at another host.
      std::string path = request.path;
      // Example: "//host/x" becomes "host/x" and then "/host/x"; a path made only of slashes
      // becomes "/".
      path.erase(0, path.find_first_not_of("/\\"));
      path.insert(path.begin(), '/');
      Response redirect{303, "text/plain; charset=utf-8", "", {}, {}, {}};
      // The token cookie is HttpOnly, so it is out of reach of the page's script; the bridge
      // cookie lacks that flag and carries no secret. no-store keeps this redirect, which holds
      // the secret, out of caches.
      redirect.headers = {
          {"Location", rest.empty() ? path : path + "?" + rest},
          {"Set-Cookie", std::string(kTokenCookie) + "=" + secret + "; Path=/; HttpOnly; SameSite=Strict"},
          {"Set-Cookie", std::string(kBridgeCookie) + "=1; Path=/; SameSite=Strict"},
          {"Cache-Control", "no-store"},
      };
      return {std::move(redirect), {}};
    }
  }

  // No refusal here for a missing or wrong cookie: its value, or "", goes on in the Caller along
  // with the two origins this server accepts.
  const std::string* cookies = header(request, "cookie");
  const std::string own = ":" + std::to_string(port);
  return {std::nullopt, Caller{"main", cookies != nullptr ? cookieValue(*cookies, kTokenCookie) : "",
                               {"http://127.0.0.1" + own, "http://localhost" + own}}};
}

}  // namespace inkwarden
