// The router's argument parser: any body, as JSON or as the Inkwarden-Args header of a raw-bytes call.
// Whatever it accepts is an object no deeper than the limit, so copying and freeing it stays shallow.
#include <cstdint>
#include <cstdlib>

#include "core/request_guard.h"
#include "fuzz_support.h"

namespace {

int depthOf(const inkwarden::Json& value) {
  int deepest = 0;
  if (value.is_structured())
    for (const auto& item : value) deepest = std::max(deepest, depthOf(item));
  return value.is_structured() ? deepest + 1 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace inkwarden;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const bool asHeader = fuzz::choose(input, 2) == 1;
  Request request{"POST", "/ipc/files/writeFile", "", {}, "bytes"};
  if (asHeader) {
    request.headers = {{"content-type", "application/octet-stream"}, {"inkwarden-args", std::string(input)}};
  } else {
    request.headers = {{"content-type", "application/json"}};
    request.body = std::string(input);
  }
  auto call = parseCall(request, "files", "writeFile");
  if (call && (!call->args.is_object() || depthOf(call->args) > kMaxArgumentDepth)) std::abort();
  if (!asHeader && nestingWithin(input, kMaxArgumentDepth) && !call) {
    // Refused for what it is (not JSON, not an object), never for its depth.
    if (call.error().message.find("nested deeper") != std::string::npos) std::abort();
  }
  return 0;
}
