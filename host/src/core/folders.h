// Where the program keeps its data, from HOME and the XDG variables (so tests run in a temporary home).
#pragma once

#include <filesystem>
#include <mutex>

#include "core/result.h"
#include "core/unique_fd.h"

namespace inkwarden {

inline constexpr const char* kIdentifier = "com.brelvik.inkwarden";

struct Folders {
  std::filesystem::path config;     // $XDG_CONFIG_HOME/com.brelvik.inkwarden
  std::filesystem::path documents;  // XDG documents folder, else $HOME/Documents
  std::filesystem::path downloads;  // XDG download folder, else $HOME/Downloads

  // Reads the environment; fails when no home folder can be found.
  static Result<Folders> fromEnvironment();
};

// Creates `folder` and its missing parents (mode 0700 for new ones).
Status makeFolders(const std::filesystem::path& folder);

// A service's folder: created when first needed, then opened once (O_PATH) for every call that follows.
class OpenedFolder {
 public:
  explicit OpenedFolder(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& path() const { return path_; }
  // The descriptor, which stays open as long as this object.
  Result<int> descriptor();

 private:
  std::filesystem::path path_;
  std::mutex mutex_;  // guards the first opening of fd_
  UniqueFd fd_;
};

}  // namespace inkwarden
