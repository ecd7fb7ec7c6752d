// Requests to the AI services, sent by the host so that the page never reaches the Internet itself.
// Only the three providers' API bases (build settings) are reachable, over HTTPS (plain http only for
// 127.0.0.1 in builds that allow loopback endpoints), and no redirect is followed. Nothing of a request or
// its answer is ever logged: they carry the writer's key and text.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "core/call.h"
#include "core/providers.h"

namespace inkwarden {

struct HttpLimits {
  std::chrono::milliseconds connect{15'000};
  std::chrono::milliseconds total{120'000};
  std::size_t answerBytes = 16 * 1024 * 1024;
};

// The API base of a provider, e.g. "https://api.openai.com"; tests give their own.
using ProviderBase = std::function<std::string(Provider)>;

// The bases the build (and, in test builds, the environment) configures.
std::string configuredProviderBase(Provider provider);

// The standard reason phrase of a status ("" for an unknown one): HTTP/2 answers carry none.
std::string_view reasonPhrase(long status);

class HttpService {
 public:
  explicit HttpService(ProviderBase base = configuredProviderBase, HttpLimits limits = {});

  // send: {provider, path, headers, body} → {status, statusText, body}; models: {} → {openai, gemini, claude}.
  CallResult call(const Call& call);

  // Ends the transfers in flight (they fail) and refuses new ones; for shutting down.
  void stop();

 private:
  Result<Json> send(const Json& args);

  ProviderBase base_;
  HttpLimits limits_;
  std::atomic<bool> stopping_{false};
};

}  // namespace inkwarden
