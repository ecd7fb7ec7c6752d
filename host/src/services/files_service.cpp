/*
 * Carries out exists, mkdir, readFile and writeFile on paths confined to the Documents folder.
 * call turns the path argument into one relative to that folder with beneathDocuments, takes the
 * folder's descriptor and dispatches by operation name. Every open then goes through openBeneath,
 * which resolves with openat2 beneath that descriptor. pathError maps errno to forbidden-path,
 * not-found or general errors, and components with joined rebuild parent paths for makeFolder and
 * writeFile.
 */
#include "services/files_service.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/args.h"
#include "core/folders.h"
#include "core/temporary_file.h"
#include "core/unique_fd.h"

namespace inkwarden {

namespace {

// The largest file readFile hands over whole: far above any picture, far below what would strain the process.
constexpr off_t kMaxReadBytes = off_t(256) << 20;

// openat2 beneath `folder`; the kernel refuses any resolution that would leave it (EXDEV).
UniqueFd openBeneath(int folder, const std::string& relative, int flags) {
  // Zero-initialised so mode and the other fields stay 0, as openat2 requires when no file is
  // created; O_CLOEXEC keeps the descriptor out of any child process.
  open_how how{};
  how.flags = std::uint64_t(flags | O_CLOEXEC);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  const char* path = relative.empty() ? "." : relative.c_str();
  // Callers read errno right after an empty result, so it must still hold the syscall's error;
  // eight EAGAIN or EINTR failures in a row give up.
  for (int attempt = 0; attempt < 8; ++attempt) {
    long fd = syscall(SYS_openat2, folder, path, &how, sizeof how);
    if (fd >= 0) return UniqueFd(int(fd));
    if (errno != EAGAIN && errno != EINTR) break;  // EAGAIN: a concurrent rename; the kernel asks to retry
  }
  return UniqueFd();
}

// openat2 with RESOLVE_BENEATH reports an escape as EXDEV, hence a forbidden path; a missing entry
// or a file used as a folder is not-found.
Error pathError(int error, const std::string& shown) {
  if (error == EXDEV) return Error::forbiddenPath(shown);
  if (error == ENOENT || error == ENOTDIR) return Error::notFound(shown + ": " + std::strerror(error));
  return Error::failed(shown + ": " + std::strerror(error));
}

// Splits on '/', dropping empty and "." parts but keeping "..": "a//./b/" gives {"a", "b"}; the
// `<=` lets the piece after the last slash be looked at too.
std::vector<std::string> components(const std::string& relative) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    std::string part = relative.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    start = end + 1;
  }
  return parts;
}

// The first `count` parts under ".": {"a", "b"} with count 1 gives "./a", and count 0 gives ".",
// the Documents folder itself.
std::string joined(const std::vector<std::string>& parts, std::size_t count) {
  std::string path = ".";
  for (std::size_t i = 0; i < count; ++i) path += "/" + parts[i];
  return path;
}

}  // namespace

FilesService::FilesService(std::filesystem::path documents) : documents_(std::move(documents)) {}

Result<std::string> FilesService::beneathDocuments(const Call& call, std::string& shown) {
  auto path = stringArgument(call.args, "path");
  if (!path) return path.error();
  auto baseDir = optionalStringArgument(call.args, "baseDir");
  if (!baseDir) return baseDir.error();
  // Set before any check so that every error below can name the path as the caller gave it.
  shown = *path;
  // The path reaches the syscalls through c_str(), where an embedded NUL would silently cut it
  // short.
  if (path->find('\0') != std::string::npos) return Error::badArguments("the path contains a NUL character");
  if (*baseDir && **baseDir != "document")
    return Error::badArguments("unknown baseDir \"" + **baseDir + "\": use \"document\"");
  if (call.scope != PathScope::Documents) return Error::forbiddenPath(shown);

  std::string relative;
  // An absolute path must be the Documents folder or lie under it with a '/' after the prefix:
  // with Documents at "/home/u/Documents", "/home/u/Documents/a.txt" gives "a.txt" while
  // "/home/u/DocumentsX/a" is refused. The given path is not normalised, so
  // "/home/u/Documents/../x" gives "../x", refused further down.
  if (!path->empty() && (*path)[0] == '/') {
    const std::string documents = documents_.path().lexically_normal().string();
    if (*path == documents)
      relative.assign(1, '.');  // = "." trips a false -Wrestrict in GCC 12
    else if (path->rfind(documents + "/", 0) == 0)
      relative = path->substr(documents.size() + 1);
    else
      return Error::forbiddenPath(shown);
  } else if (*baseDir) {
    relative = *path;
  } else {
    return Error::badArguments("the path must be absolute when no baseDir is given: " + shown);
  }
  // The kernel enforces the confinement; this only refuses plain ".." escapes before any side effect.
  auto normal = std::filesystem::path(relative.empty() ? "." : relative).lexically_normal();
  // Only the first component decides: "a/../../b" normalises to "../b" and is refused, "a/../b" to
  // "b" and passes; the unnormalised text is what is returned.
  if (!normal.empty() && *normal.begin() == "..") return Error::forbiddenPath(shown);
  return relative;
}

CallResult FilesService::call(const Call& call) {
  std::string shown;
  auto relative = beneathDocuments(call, shown);
  if (!relative) return relative.error();
  auto folder = documents_.descriptor();
  if (!folder) return folder.error();

  auto asOutput = [](auto result) -> CallResult {
    if (!result) return result.error();
    return Output{std::move(result).value(), {}};
  };
  if (call.operation == "exists") return asOutput(exists(*folder, *relative, shown));
  if (call.operation == "readFile") return asOutput(readFile(*folder, *relative, shown));
  if (call.operation == "writeFile") return asOutput(writeFile(*folder, *relative, call.bytes, shown));
  if (call.operation == "mkdir") {
    auto recursive = optionalBoolArgument(call.args, "recursive");
    if (!recursive) return recursive.error();
    return asOutput(makeFolder(*folder, *relative, recursive->value_or(false), shown));
  }
  return Error::failed("unknown operation: files." + call.operation);
}

Result<Json> FilesService::exists(int folder, const std::string& relative, const std::string& shown) {
  // O_PATH needs no read permission. Not found answers false, but an escape (EXDEV) or any other
  // failure is an error rather than false.
  if (openBeneath(folder, relative, O_PATH)) return Json(true);
  if (errno == ENOENT || errno == ENOTDIR) return Json(false);
  return pathError(errno, shown);
}

Result<Json> FilesService::makeFolder(int folder, const std::string& relative, bool recursive,
                                      const std::string& shown) {
  if (openBeneath(folder, relative, O_PATH | O_DIRECTORY)) {
    if (recursive) return Json(nullptr);
    return Error::failed(shown + ": already exists");
  }
  // Only a missing entry goes on to creation; ENOTDIR (a file in the way) or EXDEV is reported
  // here.
  if (errno != ENOENT) return pathError(errno, shown);

  auto parts = components(relative);
  if (parts.empty()) return Error::failed(shown + ": cannot create");
  // A plain mkdir creates only the last part, so its parent must exist; a recursive one creates
  // every level, for "a/b/c" making a in ".", b in "./a" and c in "./a/b", each parent reopened
  // beneath the folder and EEXIST accepted.
  std::size_t first = recursive ? 0 : parts.size() - 1;
  for (std::size_t i = first; i < parts.size(); ++i) {
    UniqueFd parent = openBeneath(folder, joined(parts, i), O_PATH | O_DIRECTORY);
    if (!parent) return pathError(errno, shown);
    if (::mkdirat(parent.get(), parts[i].c_str(), 0755) != 0 && errno != EEXIST)
      return pathError(errno, shown);
  }
  // Whatever stood in the way (a file, a link leading out) shows up here.
  if (!openBeneath(folder, relative, O_PATH | O_DIRECTORY)) return pathError(errno, shown);
  return Json(nullptr);
}

Result<Bytes> FilesService::readFile(int folder, const std::string& relative, const std::string& shown) {
  UniqueFd file = openBeneath(folder, relative, O_RDONLY);
  if (!file) return pathError(errno, shown);
  struct stat info {};
  // fstat on the opened descriptor, so the checks concern the very file that is read.
  if (::fstat(file.get(), &info) != 0) return pathError(errno, shown);
  if (!S_ISREG(info.st_mode)) return Error::failed(shown + ": not a file");
  auto tooLarge = [&] { return Error::failed(shown + ": larger than " + std::to_string(kMaxReadBytes >> 20) + " MiB"); };
  if (info.st_size > kMaxReadBytes) return tooLarge();
  Bytes bytes;
  bytes.data.reserve(std::size_t(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return pathError(errno, shown);
    if (n == 0) break;
    bytes.data.append(buffer, std::size_t(n));
    if (bytes.data.size() > std::size_t(kMaxReadBytes)) return tooLarge();  // it grew while being read
  }
  return bytes;
}

// Writes a temporary file beside the target and renames it over, so a failed write never leaves half a file.
Result<Json> FilesService::writeFile(int folder, const std::string& relative, const std::string& bytes,
                                     const std::string& shown) {
  auto parts = components(relative);
  // Refuses "", ".", a trailing '/' such as "notes/", and a last part "..", none of which names a
  // file.
  if (parts.empty() || relative.back() == '/' || parts.back() == "..")
    return Error::badArguments("not a file path: " + shown);
  UniqueFd parent = openBeneath(folder, joined(parts, parts.size() - 1), O_PATH | O_DIRECTORY);
  if (!parent) return pathError(errno, shown);
  // The rename would replace a link rather than follow it; a link that leads out is still refused.
  if (!openBeneath(folder, relative, O_PATH) && errno == EXDEV) return Error::forbiddenPath(shown);

  // Created in the same folder as the target so the rename stays on one filesystem and replaces
  // the target in one step.
  auto temporary = writeTemporaryFile(parent.get(), bytes);
  if (!temporary) return Error::failed(shown + ": " + temporary.error().message);
  if (::renameat(parent.get(), temporary->c_str(), parent.get(), parts.back().c_str()) != 0) {
    // errno is saved before unlinkat can overwrite it; the temporary is removed so a failed rename
    // leaves nothing behind.
    int error = errno;
    ::unlinkat(parent.get(), temporary->c_str(), 0);
    return pathError(error, shown);
  }
  return Json(nullptr);
}

}  // namespace inkwarden
