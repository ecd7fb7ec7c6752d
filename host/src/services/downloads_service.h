// Files the writer takes away (exports, backups) land in the Downloads folder, never over an existing file.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "core/call.h"
#include "core/unique_fd.h"

namespace inkwarden {

// One plain file name: separators, characters other systems refuse, and control characters become '_'.
Result<std::string> safeFileName(const std::string& name);
// "book.pdf", 2 -> "book (2).pdf"
std::string numberedName(const std::string& name, int number);

class DownloadsService {
 public:
  explicit DownloadsService(std::filesystem::path downloads) : downloads_(std::move(downloads)) {}
  // save: Inkwarden-Args {fileName}, body bytes -> absolute path of the file written
  CallResult call(const Call& call);

 private:
  Result<int> downloadsFolder();

  std::filesystem::path downloads_;
  std::mutex mutex_;  // guards the first opening of folder_
  UniqueFd folder_;
};

}  // namespace inkwarden
