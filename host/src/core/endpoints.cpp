/*
 * Picks each outside address from a value compiled into the build, letting the environment replace
 * it only when the build enables loopback overrides and the value passes isLoopbackAddress;
 * otherwise the compiled value is used and no error is raised.
 */
#include "core/endpoints.h"

#include <cstdlib>

namespace inkwarden {

namespace {

struct Setting {
  std::string_view variable;
  std::string_view built;
};

Setting settingOf(Endpoint endpoint) {
  switch (endpoint) {
    case Endpoint::OpenAi: return {"INKWARDEN_ENDPOINT_OPENAI", INKWARDEN_OPENAI_BASE};
    case Endpoint::Gemini: return {"INKWARDEN_ENDPOINT_GEMINI", INKWARDEN_GEMINI_BASE};
    case Endpoint::Anthropic: return {"INKWARDEN_ENDPOINT_ANTHROPIC", INKWARDEN_ANTHROPIC_BASE};
    case Endpoint::UpdateFeed: return {"INKWARDEN_ENDPOINT_UPDATE_FEED", INKWARDEN_UPDATE_FEED};
  }
  // Reached only for a value outside the enumeration.
  return {"", ""};
}

// Copies the name so getenv receives a terminated string.
const char* environment(std::string_view name) { return std::getenv(std::string(name).c_str()); }

}  // namespace

bool loopbackOverridesAllowed() { return INKWARDEN_LOOPBACK_ENDPOINTS != 0; }

bool isLoopbackAddress(std::string_view address) {
  constexpr std::string_view prefix = "http://127.0.0.1:";
  if (!address.starts_with(prefix)) return false;
  std::string_view rest = address.substr(prefix.size());
  size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  if (digits == 0 || digits > 5) return false;
  rest.remove_prefix(digits);
  if (rest.empty()) return true;
  if (rest.front() != '/') return false;
  for (char c : rest) {
    // A path only: no query, fragment, credentials or spaces that could change where the request goes.
    if (c == '?' || c == '#' || c == '@' || c == '\\' || static_cast<unsigned char>(c) <= 0x20) return false;
  }
  return true;
}

std::string_view endpointVariable(Endpoint endpoint) { return settingOf(endpoint).variable; }

std::string endpointAddress(Endpoint endpoint) {
  const Setting setting = settingOf(endpoint);
  if (loopbackOverridesAllowed()) {
    // An override that fails the check is ignored, not reported.
    if (const char* value = environment(setting.variable); value != nullptr && isLoopbackAddress(value)) {
      return value;
    }
  }
  return std::string(setting.built);
}

std::string updatePublicKey() {
  if (loopbackOverridesAllowed()) {
    // An empty variable counts as unset.
    if (const char* value = environment("INKWARDEN_UPDATE_PUBLIC_KEY"); value != nullptr && *value != '\0') {
      return value;
    }
  }
  return INKWARDEN_UPDATE_PUBLIC_KEY;
}

}  // namespace inkwarden
