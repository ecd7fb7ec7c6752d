// The outside addresses the host talks to: AI providers' API bases, the update feed and its key.
// They are build settings; a developer build may point them at a local test server through the
// environment (INKWARDEN_ENDPOINT_<NAME>), but only at http://127.0.0.1, and only when the build allows it.
#pragma once

#include <string>
#include <string_view>

namespace inkwarden {

enum class Endpoint { OpenAi, Gemini, Anthropic, UpdateFeed };

struct EndpointSettings {
  // True when this build lets the environment point an endpoint at http://127.0.0.1:PORT (test builds).
  bool loopbackOverridesAllowed = false;
};

// The base address of `endpoint`: the build setting, or its loopback override when allowed and well formed.
// An override that is not a plain http://127.0.0.1:PORT[/path] address is ignored (the build setting holds).
std::string endpointAddress(Endpoint endpoint);

// The environment variable that overrides `endpoint`, e.g. "INKWARDEN_ENDPOINT_OPENAI".
std::string_view endpointVariable(Endpoint endpoint);

// True for "http://127.0.0.1:PORT" optionally followed by a path; nothing else.
bool isLoopbackAddress(std::string_view address);

// The update feed's minisign public key (base64 of the key file), a build setting; a loopback-enabled build
// also takes INKWARDEN_UPDATE_PUBLIC_KEY so tests can sign with a key made on the spot.
std::string updatePublicKey();

// Whether this build honours the loopback overrides above.
bool loopbackOverridesAllowed();

}  // namespace inkwarden
