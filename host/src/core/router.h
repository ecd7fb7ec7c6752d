// The transport-neutral core: every request of the window's scheme and of serve mode comes here.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/asset_lookup.h"
#include "assets/asset_table.h"
#include "core/call.h"
#include "core/unique_fd.h"

namespace inkwarden {

struct Request {
  std::string method;                          // "GET", "POST", ...
  std::string path;                            // raw path as sent, without the query string
  std::string query;                           // raw query string, without '?'
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;                            // raw bytes
};

struct Response {
  int status = 200;
  std::string contentType;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // extra headers (Set-Cookie, Location, ...)
  // When set, the adapter runs it once the response has been handed to the peer (process/restart
  // re-executes the program only then). Runs on the adapter's own thread.
  std::function<void()> afterSent;
  // When set, the body is what this descriptor gives until its end, passed on as it arrives
  // (application/x-ndjson event streams); `body` is then empty.
  std::shared_ptr<UniqueFd> stream;
};

// Called exactly once per request, possibly later and from a worker thread; adapters hand the
// response back to their own loop.
using Responder = std::function<void(Response)>;

// Who is calling, as established by the transport adapter.
struct Caller {
  Caller(std::string windowLabel = {}, std::string token = {}, std::vector<std::string> origins = {})
      : windowLabel(std::move(windowLabel)), token(std::move(token)), origins(std::move(origins)) {}

  std::string windowLabel;  // "main" for the main window's page and for serve mode; empty otherwise
  std::string token;        // the secret the request carried (header in the window, cookie in serve mode)
  // The origins of the program's own pages on this transport. A bridge call whose Origin (or, without one,
  // Referer) names any other is refused.
  std::vector<std::string> origins;
};

class Services;  // database, files, paths, app, window, process

class Router {
 public:
  // `assets` is embeddedAssets() in the program; tests pass a small table of their own.
  Router(std::string secret, std::shared_ptr<Services> services, const AssetTable& assets);
  // Assets for GET; /ipc/<service>/<operation> for POST (checked against secret and permission tables).
  void handle(Request request, const Caller& caller, Responder respond) const;
  const std::string& secret() const { return secret_; }

 private:
  void handleCall(Request request, const Caller& caller, Responder respond) const;

  std::string secret_;
  std::shared_ptr<Services> services_;
  const AssetTable& assets_;
  ExpandedAssets expanded_;
};

// The call a bridge request carries: the JSON arguments of its body, or with raw bytes those of the
// Inkwarden-Args header, refused before parsing when they nest too deep.
Result<Call> parseCall(const Request& request, std::string service, std::string operation);

// The JSON error body every refusal carries: {"error": message}.
Response errorResponse(int status, const std::string& message);

// What every document of the interface carries whatever its own <meta> policy says: no script but the
// program's own files (no inline handlers, no eval), no plugins, no <base>, no framing by another page.
inline constexpr const char* kDocumentPolicy =
    "script-src 'self'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'";

}  // namespace inkwarden
