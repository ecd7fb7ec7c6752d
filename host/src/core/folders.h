// Where the program keeps its data, from HOME and the XDG variables (so tests run in a temporary home).
#pragma once

#include <filesystem>

#include "core/result.h"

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

}  // namespace inkwarden
