/*
 * Derives the program's folders from HOME (or the password database), XDG_CONFIG_HOME and the
 * user-dirs file, accepting only absolute values. makeFolders creates a path one component at a
 * time, and OpenedFolder runs it once, on first need, before opening the folder.
 */
#include "core/folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace inkwarden {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> absoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return std::nullopt;  // relative values are invalid by XDG rules
  return fs::path(value);
}

std::optional<fs::path> homeFolder() {
  if (auto home = absoluteFromEnvironment("HOME")) return home;
  // Any failure of the lookup, including a buffer too small, leaves no home folder.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/')
    return fs::path(found->pw_dir);
  return std::nullopt;
}

// Reads one entry of user-dirs.dirs, e.g. XDG_DOCUMENTS_DIR="$HOME/Documentos".
std::optional<fs::path> userDirectory(const fs::path& configHome, const fs::path& home,
                                      const std::string& key) {
  // A missing or unreadable file yields no lines, so the caller's default folder is used.
  std::ifstream file(configHome / "user-dirs.dirs");
  std::string line;
  const std::string prefix = key + "=\"";
  while (std::getline(file, line)) {
    auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0) continue;
    auto valueStart = start + prefix.size();
    auto valueEnd = line.find('"', valueStart);
    if (valueEnd == std::string::npos) continue;
    // Only "$HOME", "$HOME/…" and absolute values are taken; others are skipped and later lines
    // still tried. With home /home/u, "$HOME/Docs" gives /home/u/Docs.
    std::string value = line.substr(valueStart, valueEnd - valueStart);
    fs::path resolved;
    if (value == "$HOME" || value == "$HOME/")
      resolved = home;
    else if (value.rfind("$HOME/", 0) == 0)
      resolved = home / value.substr(6);
    else if (!value.empty() && value[0] == '/')
      resolved = value;
    else
      continue;
    // An entry equal to the home folder means "not set"; confining files to the whole home would be wrong.
    if (resolved.lexically_normal() == home.lexically_normal()) return std::nullopt;
    return resolved.lexically_normal();
  }
  return std::nullopt;
}

}  // namespace

Result<Folders> Folders::fromEnvironment() {
  auto home = homeFolder();
  if (!home) return Error::failed("cannot find the home folder (HOME is not set)");
  // Without an absolute XDG_CONFIG_HOME the config root is $HOME/.config.
  fs::path configHome = absoluteFromEnvironment("XDG_CONFIG_HOME").value_or(*home / ".config");
  Folders folders;
  folders.config = configHome / kIdentifier;
  folders.documents = userDirectory(configHome, *home, "XDG_DOCUMENTS_DIR").value_or(*home / "Documents");
  folders.downloads = userDirectory(configHome, *home, "XDG_DOWNLOAD_DIR").value_or(*home / "Downloads");
  return folders;
}

Status makeFolders(const fs::path& folder) {
  fs::path partial;
  for (const auto& component : folder.lexically_normal()) {
    partial /= component;
    // EEXIST is accepted for any kind of file, so the stat below confirms the full path is a
    // folder; existing folders keep their mode.
    if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
    return Error::failed("cannot create folder " + partial.string() + ": " + std::strerror(errno));
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return Error::failed("cannot create folder " + folder.string() + ": not a folder");
  return success();
}

// The lock covers creation and opening, so concurrent first calls open one descriptor; a failure
// leaves fd_ empty and the next call tries again.
Result<int> OpenedFolder::descriptor() {
  std::lock_guard lock(mutex_);
  if (fd_) return fd_.get();
  if (auto made = makeFolders(path_); !made) return made.error();
  UniqueFd folder(::open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return Error::failed("cannot open " + path_.string() + ": " + std::strerror(errno));
  fd_ = std::move(folder);
  return fd_.get();
}

}  // namespace inkwarden
