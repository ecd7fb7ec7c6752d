// One HTTPS GET with libcurl, for the update feed and the update itself. Outside addresses must be https;
// a loopback-enabled build also takes http://127.0.0.1 (test servers).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/result.h"

namespace inkwarden {

struct GetEvents {
  // Once, before the first chunk (or at the end of an empty body): the announced length, when there is one.
  std::function<void(std::optional<std::uint64_t>)> started;
  // Each chunk as it arrives.
  std::function<void(std::size_t)> chunk;
};

// The whole body. Fails (with a Spanish message the writer can read) when the address is refused, the
// server cannot be reached, answers with an error status, sends more than `maxBytes`, or the body is cut.
Result<std::string> httpGet(const std::string& url, std::size_t maxBytes, const GetEvents& events = {},
                            const std::atomic<bool>* stop = nullptr);

// https://…, or http://127.0.0.1:PORT… where the build allows loopback addresses.
bool allowedDownloadAddress(const std::string& url);

}  // namespace inkwarden
