/*
 * Writes bytes into a new hidden file in a folder given as a descriptor, syncs and closes it, and
 * returns its name so the caller can rename it into place. On any failure the file is removed and
 * the system's message is returned.
 */
#include "core/temporary_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/unique_fd.h"

namespace inkwarden {

namespace {

// 0, or the errno of the failed write.
int writeAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += std::size_t(n);
  }
  return 0;
}

std::string temporaryName() {
  unsigned char random[8]{};
  // Eight bytes, each written as two hex digits, give a 16-digit name between the fixed prefix and
  // suffix.
  if (getrandom(random, sizeof random, 0) != sizeof random) std::memset(random, 0, sizeof random);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = ".inkwarden-";
  for (unsigned char byte : random) {
    name += kHex[byte >> 4];
    name += kHex[byte & 0xf];
  }
  return name + ".tmp";
}

}  // namespace

Result<std::string> writeTemporaryFile(int folder, const std::string& bytes, mode_t mode) {
  const std::string name = temporaryName();
  // O_EXCL makes the open fail if a file of that name already exists, rather than writing into it.
  UniqueFd file(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  if (!file) return Error::failed(std::strerror(errno));
  int error = writeAll(file.get(), bytes);
  if (error == 0 && ::fsync(file.get()) != 0) error = errno;
  // close is checked too, because a write error may only show up there; the first error found is
  // the one reported.
  if (::close(file.release()) != 0 && error == 0)
    error = errno;  // the descriptor is gone whatever close says
  if (error != 0) {
    ::unlinkat(folder, name.c_str(), 0);
    return Error::failed(std::strerror(error));
  }
  return name;
}

}  // namespace inkwarden
