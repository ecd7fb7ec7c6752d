// Finished exports go to the Downloads folder: under a name no other file has there, never over one.
// The name is reduced to one plain file name first, so nothing can lead outside the folder.
#pragma once

#include <filesystem>
#include <string>

#include "core/call.h"
#include "core/folders.h"

namespace inkwarden {

// The name with every character a file name cannot hold (or that would not travel to other systems)
// replaced by '_': '/', '\\', ':', '*', '?', '"', '<', '>', '|', NUL and control characters.
std::string portableFileName(const std::string& name);

// "name (n).ext" for n ≥ 1; the extension is what follows the last dot (a leading dot starts no extension).
std::string numberedFileName(const std::string& name, int number);

class DownloadsService {
 public:
  explicit DownloadsService(std::filesystem::path downloads);

  // save: {fileName} with the bytes as body; gives the absolute path of the file written.
  CallResult call(const Call& call);

  // Writes `bytes` under a free name made from `fileName`; gives the absolute path as a JSON string.
  Result<Json> save(const std::string& fileName, const std::string& bytes);

 private:

  OpenedFolder downloads_;
};

}  // namespace inkwarden
