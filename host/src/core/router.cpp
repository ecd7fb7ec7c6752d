/*
 * Sends each request either to an embedded asset or, under /ipc/, to a bridge call. A bridge call
 * passes the method, the secret, the origin, the size limit and the permission table, in that
 * order. parseCall then builds its arguments and Services::dispatch runs it. toResponse turns the
 * result into JSON, raw bytes or an ndjson stream, and each answer gets the headers of its path.
 */
#include "core/router.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "assets/asset_lookup.h"
#include "core/call.h"
#include "core/permissions.h"
#include "core/request_guard.h"
#include "core/secret.h"
#include "core/services.h"
#include "core/startup_trace.h"

namespace inkwarden {

namespace {

constexpr std::string_view kCallPrefix = "/ipc/";

// Compact output with no indent; invalid UTF-8 in strings is replaced rather than thrown on, so a
// bad byte in returned text cannot make the answer fail.
std::string dumpJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

int statusFor(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::BadArguments:
      return 400;
    case ErrorKind::NotAuthorised:
      return 401;
    case ErrorKind::NotAllowed:
    case ErrorKind::ForbiddenPath:
      return 403;
    case ErrorKind::NotFound:
      return 404;
    case ErrorKind::Failed:
      break;
  }
  return 500;
}

// The content type follows which alternative the Output holds: a stream hands over its descriptor
// and leaves the body empty, and afterSent moves over in every success case.
Response toResponse(CallResult result) {
  if (!result) return errorResponse(statusFor(result.error().kind), result.error().message);
  Output& output = result.value();
  Response response;
  if (auto* events = std::get_if<EventStream>(&output.value)) {
    response.contentType = "application/x-ndjson";
    response.stream = std::move(events->source);
  } else if (auto* bytes = std::get_if<Bytes>(&output.value)) {
    response.contentType = "application/octet-stream";
    response.body = std::move(bytes->data);
  } else {
    response.contentType = "application/json";
    response.body = dumpJson(std::get<Json>(output.value));
  }
  response.afterSent = std::move(output.afterSent);
  return response;
}

std::string header(const Request& request, const std::string& name) {
  auto it = request.headers.find(name);
  return it == request.headers.end() ? std::string() : it->second;
}

// Names from the address are echoed in an answer only when they are plain names: an answer never carries
// back what a caller wrote into the address.
bool plainName(std::string_view name) {
  // Accepts 1 to 40 letters or digits: "readFile" passes, while "read-file" or "../x" does not.
  return !name.empty() && name.size() <= 40 &&
         std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Bridge answers hold private data: never cached, never taken for anything but what they say they are.
Responder withBridgeHeaders(Responder respond) {
  return [respond = std::move(respond)](Response response) {
    response.headers.emplace_back("X-Content-Type-Options", "nosniff");
    response.headers.emplace_back("Cache-Control", "no-store");
    respond(std::move(response));
  };
}

}  // namespace

// The argument object: the JSON body, or for raw bytes the percent-encoded JSON of Inkwarden-Args.
Result<Call> parseCall(const Request& request, std::string service, std::string operation) {
  Call call{std::move(service), std::move(operation)};
  std::string text;
  // The content type is matched by prefix, so a parameter such as "; charset" still selects the
  // raw-bytes path.
  if (header(request, "content-type").starts_with("application/octet-stream")) {
    text = percentDecode(header(request, "inkwarden-args"));
    call.bytes = request.body;
  } else {
    text = request.body;
  }
  // Empty or all-whitespace text skips parsing; args stay as the Call was built, which is how
  // calls without arguments are made.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return call;
  // Before any parse or copy: a deep value would overflow the stack of whoever copies or frees it.
  if (!nestingWithin(text, kMaxArgumentDepth))
    return Error::badArguments("malformed arguments: nested deeper than " + std::to_string(kMaxArgumentDepth) +
                               " levels");
  call.args = Json::parse(text, nullptr, false);
  if (call.args.is_discarded()) return Error::badArguments("malformed arguments: not valid JSON");
  // Valid JSON that is not an object, such as [1] or "x", is still refused.
  if (!call.args.is_object()) return Error::badArguments("arguments must be a JSON object");
  return call;
}

Response errorResponse(int status, const std::string& message) {
  return Response{status, "application/json", dumpJson(Json{{"error", message}}), {}, {}, {}};
}

// assets_ keeps only a reference, so the table passed in must outlive the Router.
Router::Router(std::string secret, std::shared_ptr<Services> services, const AssetTable& assets)
    : secret_(std::move(secret)), services_(std::move(services)), assets_(assets), expanded_(assets) {}

void Router::handle(Request request, const Caller& caller, Responder respond) const {
  if (request.path.starts_with(kCallPrefix)) {
    // Wrapped before the first check, so even the 405 below carries the bridge headers.
    respond = withBridgeHeaders(std::move(respond));
    if (request.method != "POST") return respond(errorResponse(405, "bridge calls use POST"));
    return handleCall(std::move(request), caller, std::move(respond));
  }
  if (request.method != "GET" && request.method != "HEAD")
    return respond(errorResponse(405, "method not allowed"));

  const AssetEntry* entry = findAsset(assets_, request.path);
  if (entry == nullptr) {
    std::fprintf(stderr, "inkwarden: no embedded file for %s, not even /index.html\n", request.path.c_str());
    return respond(errorResponse(404, "not found"));
  }
  auto bytes = expanded_.get(*entry);
  if (!bytes) {
    std::fprintf(stderr, "inkwarden: %s\n", bytes.error().message.c_str());
    return respond(errorResponse(500, bytes.error().message));
  }
  traceStartup("file", entry->path);
  Response response{200, std::string(mediaTypeFor(entry->path)), **bytes, {}, {}, {}};
  response.headers = {{"Cache-Control", "no-cache"}, {"X-Content-Type-Options", "nosniff"}};
  // Only HTML gets the policy; the prefix match also takes "text/html; charset=utf-8".
  if (response.contentType.starts_with("text/html")) response.headers.emplace_back("Content-Security-Policy", kDocumentPolicy);
  respond(std::move(response));
}

void Router::handleCall(Request request, const Caller& caller, Responder respond) const {
  // "/ipc/files/readFile" gives service "files" and operation "readFile". "/ipc/files" gives
  // operation "", which no entry names. "/ipc/files/a/b" gives "a/b", which fails plainName and so
  // gets a bare 403.
  std::string_view name = std::string_view(request.path).substr(kCallPrefix.size());
  auto slash = name.find('/');
  std::string service(name.substr(0, slash));
  std::string operation(slash == std::string_view::npos ? "" : name.substr(slash + 1));

  // Order matters: an unauthorised caller learns nothing, not even which operations exist.
  if (!secretMatches(secret_, caller.token)) return respond(errorResponse(401, "not authorised"));
  // A page of another origin that got hold of the secret still gets nothing, whatever kind of request it sends.
  if (auto from = requestOrigin(request.headers);
      from && std::find(caller.origins.begin(), caller.origins.end(), *from) == caller.origins.end())
    return respond(errorResponse(403, "forbidden origin"));
  // Checked only after authentication and origin, so only an accepted caller learns the limit,
  // reported as 256 MiB.
  if (request.body.size() > kMaxRequestBytes)
    return respond(errorResponse(413, "the request is larger than " + std::to_string(kMaxRequestBytes >> 20) + " MiB"));
  // The window label is part of the key: every entry names "main", so an empty label matches
  // nothing.
  const Permission* permission = findPermission(caller.windowLabel, service, operation);
  if (permission == nullptr) {
    // Either way the status is 403, but only plain names are echoed back in "not allowed:
    // service.operation".
    if (!plainName(service) || !plainName(operation)) return respond(errorResponse(403, "not allowed"));
    return respond(toResponse(Error::notAllowed(service, operation)));
  }

  auto call = parseCall(request, std::move(service), std::move(operation));
  if (!call) return respond(toResponse(call.error()));
  // The path scope comes from the table entry, never from the request.
  call->scope = permission->scope;
  if (tracingStartup()) traceStartup("call", call->service + "/" + call->operation);
  // respond is copied into the lambda, so it outlives this frame when dispatch finishes on a
  // worker.
  services_->dispatch(std::move(call).value(),
                      [respond](CallResult result) { respond(toResponse(std::move(result))); });
}

}  // namespace inkwarden
