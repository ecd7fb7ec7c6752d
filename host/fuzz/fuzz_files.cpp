// The files service's arguments: any path and base folder for exists, mkdir, readFile and writeFile.
// Nothing may crash, and nothing may appear outside the Documents folder.
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "services/files_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace inkwarden;
  static const auto documents = fuzz::scratchFolder() / "home" / "Documents";
  static FilesService* files = [] {
    std::filesystem::create_directories(documents);
    return new FilesService(documents);
  }();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  static constexpr const char* kOperations[] = {"exists", "mkdir", "readFile", "writeFile"};
  const char* operation = kOperations[fuzz::choose(input, 4)];
  auto args = fuzz::argumentsOf(input);
  if (!args) return 0;
  (void)files->call(Call{"files", operation, std::move(*args), "x", PathScope::Documents});
  // The home holds only the Documents folder: anything beside it escaped.
  for (const auto& entry : std::filesystem::directory_iterator(documents.parent_path()))
    if (entry.path() != documents) std::abort();
  return 0;
}
