// Files under the Documents folder, and nowhere else. The kernel does the confining: the folder is
// opened once as a directory descriptor and every path is resolved beneath it with openat2
// (RESOLVE_BENEATH refuses "..", absolute paths and symbolic links that lead out, with no race).
#pragma once

#include <filesystem>
#include <string>

#include "core/call.h"
#include "core/folders.h"

namespace inkwarden {

class FilesService {
 public:
  explicit FilesService(std::filesystem::path documents);

  // exists, mkdir, readFile, writeFile; {path, baseDir?} with baseDir "document" or absent.
  CallResult call(const Call& call);

 private:
  // The path relative to the Documents folder, or a forbidden-path error.
  Result<std::string> beneathDocuments(const Call& call, std::string& shown);

  Result<Json> exists(int folder, const std::string& relative, const std::string& shown);
  Result<Json> makeFolder(int folder, const std::string& relative, bool recursive, const std::string& shown);
  Result<Bytes> readFile(int folder, const std::string& relative, const std::string& shown);
  Result<Json> writeFile(int folder, const std::string& relative, const std::string& bytes,
                         const std::string& shown);

  OpenedFolder documents_;
};

}  // namespace inkwarden
