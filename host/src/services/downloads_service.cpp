#include "services/downloads_service.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/args.h"
#include "core/folders.h"
#include "core/temporary_file.h"

namespace inkwarden {

namespace {

constexpr int kMaxNumber = 9999;

// Gives the complete temporary file `name` unless that name is taken (EEXIST). 0 or errno.
int linkWithoutReplacing(int folder, const std::string& temporary, const std::string& name) {
  if (::renameat2(folder, temporary.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without RENAME_NOREPLACE: a hard link also refuses an existing name.
  if (::linkat(folder, temporary.c_str(), folder, name.c_str(), 0) != 0) return errno;
  ::unlinkat(folder, temporary.c_str(), 0);
  return 0;
}

}  // namespace

Result<std::string> safeFileName(const std::string& name) {
  std::string safe = name;
  for (char& c : safe) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || std::strchr("/\\:*?\"<>|", c) != nullptr) c = '_';
  }
  if (safe.empty() || safe == "." || safe == "..")
    return Error::badArguments("invalid file name: \"" + name + "\"");
  return safe;
}

std::string numberedName(const std::string& name, int number) {
  auto dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) dot = name.size();
  return name.substr(0, dot) + " (" + std::to_string(number) + ")" + name.substr(dot);
}

Result<int> DownloadsService::downloadsFolder() {
  std::lock_guard lock(mutex_);
  if (folder_) return folder_.get();
  if (auto made = makeFolders(downloads_); !made) return made.error();
  UniqueFd folder(::open(downloads_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return Error::failed("cannot open " + downloads_.string() + ": " + std::strerror(errno));
  folder_ = std::move(folder);
  return folder_.get();
}

CallResult DownloadsService::call(const Call& call) {
  if (call.operation != "save") return Error::failed("unknown operation: downloads." + call.operation);
  auto requested = stringArgument(call.args, "fileName");
  if (!requested) return requested.error();
  auto name = safeFileName(*requested);
  if (!name) return name.error();
  auto folder = downloadsFolder();
  if (!folder) return folder.error();

  auto temporary = writeTemporaryFile(*folder, call.bytes);
  if (!temporary) return Error::failed("cannot save " + *name + ": " + temporary.error().message);
  for (int number = 0; number <= kMaxNumber; ++number) {
    std::string candidate = number == 0 ? *name : numberedName(*name, number);
    int error = linkWithoutReplacing(*folder, *temporary, candidate);
    if (error == 0) return jsonResult((downloads_ / candidate).string());
    if (error != EEXIST) {
      ::unlinkat(*folder, temporary->c_str(), 0);
      return Error::failed("cannot save " + candidate + ": " + std::strerror(error));
    }
  }
  ::unlinkat(*folder, temporary->c_str(), 0);
  return Error::failed("cannot save " + *name + ": too many files of that name");
}

}  // namespace inkwarden
