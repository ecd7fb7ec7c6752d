// Serve mode's own checks, before the router: the request must be addressed to this server (Host,
// Origin), and the secret travels as a cookie that the address printed at start sets once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/router.h"

namespace inkwarden {

inline constexpr const char* kTokenCookie = "inkwarden_token";
inline constexpr const char* kBridgeCookie = "inkwarden_bridge";

// "127.0.0.1:PORT" or "localhost:PORT".
bool hostAllowed(std::string_view host, int port);
// "http://127.0.0.1:PORT" or "http://localhost:PORT".
bool originAllowed(std::string_view origin, int port);
// The value of one cookie in a Cookie header, or "".
std::string cookieValue(std::string_view header, std::string_view name);

struct GateDecision {
  std::optional<Response> answer;  // set: answer this and stop (refusal, or the cookie redirect)
  Caller caller;                   // otherwise: pass the request on to the router as this caller
};

GateDecision checkServeRequest(const Request& request, int port, const std::string& secret);

}  // namespace inkwarden
