// The downloads service's name rule: any name becomes one plain file name, or is refused.
#include <cstdint>
#include <cstdlib>

#include "services/downloads_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace inkwarden;
  const std::string name(reinterpret_cast<const char*>(data), size);
  const std::string plain = portableFileName(name);
  if (plain.size() != name.size()) std::abort();
  for (char c : plain)
    if (c == '/' || c == '\0' || static_cast<unsigned char>(c) < 0x20) std::abort();
  const std::string numbered = numberedFileName(plain, 12);
  if (numbered.find(" (12)") == std::string::npos || numbered.find('/') != std::string::npos) std::abort();
  return 0;
}
