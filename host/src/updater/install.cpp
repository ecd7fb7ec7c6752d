/*
 * Replaces the program file by writing the new bytes to a hidden file in the same folder, syncing
 * it, and renaming it over the old name, with every step done relative to one open directory
 * handle. checkReplaceable gives the same "folder not writable" answer early, before a download.
 * Both functions map EACCES, EPERM and EROFS to kPackagedCopyMessage; any other errno becomes a
 * message carrying its strerror text. Once the temporary file exists, any failure removes it, so
 * the old program is left as it was.
 */
#include "updater/install.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/unique_fd.h"

namespace inkwarden {

const char* const kPackagedCopyMessage =
    "Esta copia de Inkwarden la actualiza el gestor de paquetes del sistema: instala la nueva versión desde él. "
    "No se ha cambiado nada.";

namespace {

// `what` names the path or step that failed and `error` is the errno from it, turned to text with
// strerror.
Error failed(const std::string& what, int error) {
  return Error::failed("No se pudo instalar la actualización: " + what + ": " + std::strerror(error) +
                       ". El programa no ha cambiado.");
}

// These are the errno values read as "the folder belongs to the system". Other errors are reported
// as ordinary failures.
bool notWritable(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Loops because write may take fewer bytes than asked, and retries on EINTR. Returns 0 when every
// byte is written, including when `bytes` is empty, or else the errno of the first failure.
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

}  // namespace

Status checkReplaceable(const std::filesystem::path& program) {
  if (program.empty() || !program.has_filename()) return Error::failed("No se sabe qué archivo es el programa");
  // Only a not-writable errno refuses here. Any other access failure, such as ENOENT, passes as
  // success, and installProgram reports it later with its own error.
  if (::access(program.parent_path().c_str(), W_OK) != 0 && notWritable(errno))
    return Error::failed(kPackagedCopyMessage);
  return success();
}

Status installProgram(const std::filesystem::path& program, const std::string& bytes) {
  if (program.empty() || !program.has_filename()) return Error::failed("No se sabe qué archivo es el programa");
  const std::filesystem::path folder = program.parent_path();
  const std::string name = program.filename();
  UniqueFd directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory) return failed(folder.string(), errno);
  struct stat current {};
  // Flags 0 follow a symlink, so the mode and the regular-file check apply to the file it points
  // to.
  if (::fstatat(directory.get(), name.c_str(), &current, 0) != 0) return failed(program.string(), errno);
  if (!S_ISREG(current.st_mode)) return Error::failed("El programa no es un archivo normal: " + program.string());
  if (::faccessat(directory.get(), ".", W_OK, AT_EACCESS) != 0 && notWritable(errno))
    return Error::failed(kPackagedCopyMessage);

  // For a program named "inkwarden" this gives ".inkwarden.update". Because it sits in the same
  // folder, and so on the same filesystem, the later rename is atomic.
  const std::string temporary = "." + name + ".update";
  ::unlinkat(directory.get(), temporary.c_str(), 0);  // what an interrupted install left
  // O_EXCL with O_NOFOLLOW refuses anything still at that name, including a symlink.
  UniqueFd file(::openat(directory.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         current.st_mode & 07777));
  if (!file) {
    int error = errno;
    if (notWritable(error)) return Error::failed(kPackagedCopyMessage);
    return failed(temporary, error);
  }
  int error = writeAll(file.get(), bytes);
  // The mode passed to openat is reduced by the umask, so it is set again here. For example, 0755
  // under umask 027 would otherwise end up as 0750.
  if (error == 0 && ::fchmod(file.get(), current.st_mode & 07777) != 0) error = errno;
  if (error == 0 && ::fsync(file.get()) != 0) error = errno;
  // release() hands the descriptor out of UniqueFd so it is closed once, and a failing close still
  // counts as an error.
  if (::close(file.release()) != 0 && error == 0) error = errno;
  if (error == 0 && ::renameat(directory.get(), temporary.c_str(), directory.get(), name.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlinkat(directory.get(), temporary.c_str(), 0);
    return notWritable(error) ? Error::failed(kPackagedCopyMessage) : failed(program.string(), error);
  }
  ::fsync(directory.get());  // the rename itself reaches the disk
  return success();
}

}  // namespace inkwarden
