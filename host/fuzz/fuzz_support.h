// What the fuzz targets share: a throw-away folder for the run, picking an operation, and the arguments
// as the router hands them on.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "core/call.h"
#include "core/router.h"

namespace inkwarden::fuzz {

// A folder under the temporary folder, removed with everything in it when the fuzzer exits.
inline const std::filesystem::path& scratchFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "inkwarden-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  static const bool cleanUp = [] {
    return std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }) == 0;
  }();
  (void)cleanUp;
  return folder;
}

// The first byte picks one of `count` choices; the rest is the input proper.
inline std::size_t choose(std::string_view& input, std::size_t count) {
  if (input.empty()) return 0;
  std::size_t choice = static_cast<unsigned char>(input.front()) % count;
  input.remove_prefix(1);
  return choice;
}

// The JSON arguments of a bridge request with this body, as the router would pass them on; nothing when it
// would refuse them.
inline std::optional<Json> argumentsOf(std::string_view body) {
  Request request{"POST", "/ipc/fuzz/fuzz", "", {{"content-type", "application/json"}}, std::string(body)};
  auto call = parseCall(request, "fuzz", "fuzz");
  if (!call) return std::nullopt;
  return std::move(call->args);
}

template <typename Service>
CallResult callAndWait(Service& service, const Call& call) {
  std::promise<CallResult> promise;
  service.call(call, [&promise](CallResult result) { promise.set_value(std::move(result)); });
  return promise.get_future().get();
}

}  // namespace inkwarden::fuzz
