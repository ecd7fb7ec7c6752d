// The path service's arguments: any parts or path for every operation. Answers are strings (or a
// boolean for isAbsolute); a normalised path never keeps "." parts, and an absolute one never climbs.
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "services/path_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace inkwarden;
  static const PathService paths("/home/fuzz/Documents");
  std::string_view input(reinterpret_cast<const char*>(data), size);
  static constexpr const char* kOperations[] = {"documentDir", "join",    "resolve",  "normalize",
                                                "dirname",     "extname", "basename", "isAbsolute"};
  const std::string operation = kOperations[fuzz::choose(input, 8)];
  auto args = fuzz::argumentsOf(input);
  if (!args) return 0;
  auto result = paths.call(Call{"path", operation, std::move(*args)});
  if (!result) return 0;
  const Json& value = std::get<Json>(result->value);
  if (operation == "isAbsolute" ? !value.is_boolean() : !value.is_string()) std::abort();
  if (operation == "normalize" || operation == "resolve") {
    const std::string path = value.get<std::string>();
    if (path.empty() || path.find("/./") != std::string::npos || path.find("//") != std::string::npos) std::abort();
    // "/..." names a file called "..."; only a ".." part climbs.
    if (path == "/.." || path.starts_with("/../")) std::abort();
  }
  return 0;
}
