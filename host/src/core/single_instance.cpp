#include "core/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace inkwarden {

namespace {

constexpr std::string_view kPresent = "present";
constexpr std::size_t kMaxLine = 512;
// A later copy may start while the first is still opening its window: it answers once its loop runs.
constexpr int kAnswerSeconds = 10;
// Between taking the lock and listening the first copy does nothing else; a short wait covers it.
constexpr int kConnectAttempts = 20;
constexpr auto kConnectPause = std::chrono::milliseconds(100);

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// False when the path does not fit a socket address.
bool socketAddress(const std::filesystem::path& path, sockaddr_un& address) {
  const std::string text = path.string();
  if (text.size() >= sizeof address.sun_path) return false;
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
}

void limitWaits(int fd, int seconds) {
  timeval limit{seconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

// Reads up to the first line break; an error when the peer sends none within kMaxLine bytes.
Result<std::string> readLine(int fd) {
  std::string line;
  char buffer[128];
  while (line.size() <= kMaxLine) {
    ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Error::failed(systemError("no answer"));
    if (got == 0) return Error::failed("the connection closed before a full line");
    line.append(buffer, std::size_t(got));
    if (auto end = line.find('\n'); end != std::string::npos) return line.substr(0, end);
  }
  return Error::badArguments("line too long");
}

bool sendAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t sent = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    text.remove_prefix(std::size_t(sent));
  }
  return true;
}

}  // namespace

std::optional<PresentRequest> parsePresentRequest(std::string_view line) {
  if (line == kPresent) return PresentRequest{};
  if (line.size() <= kPresent.size() + 1 || line.substr(0, kPresent.size() + 1) != "present ") return std::nullopt;
  std::string_view token = line.substr(kPresent.size() + 1);
  for (char c : token)
    if (c <= ' ' || c > '~') return std::nullopt;
  return PresentRequest{std::string(token)};
}

SingleInstance::SingleInstance(SingleInstance&&) noexcept = default;

SingleInstance::~SingleInstance() {
  // Only the copy that listens owns the socket file.
  if (lock_ && listener_) ::unlink(socketPath_.c_str());
}

Result<SingleInstance> SingleInstance::claim(const std::filesystem::path& folder) {
  const std::filesystem::path lockPath = folder / kInstanceLockName;
  UniqueFd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!lock) return Error::failed(systemError("cannot open " + lockPath.string()));
  SingleInstance instance;
  instance.socketPath_ = folder / kInstanceSocketName;
  // The kernel lets go of the lock when the process ends, however it ends.
  if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return instance;
    return Error::failed(systemError("cannot lock " + lockPath.string()));
  }
  instance.lock_ = std::move(lock);

  sockaddr_un address;
  if (!socketAddress(instance.socketPath_, address)) return instance;
  // With the lock held, a socket file there is one a crashed copy left.
  ::unlink(instance.socketPath_.c_str());
  UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!listener) return Error::failed(systemError("cannot make a socket"));
  if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return Error::failed(systemError("cannot listen at " + instance.socketPath_.string()));
  ::chmod(instance.socketPath_.c_str(), 0600);
  if (::listen(listener.get(), 4) != 0) {
    int error = errno;
    ::unlink(instance.socketPath_.c_str());
    errno = error;
    return Error::failed(systemError("cannot listen at " + instance.socketPath_.string()));
  }
  instance.listener_ = std::move(listener);
  return instance;
}

Result<std::optional<PresentRequest>> SingleInstance::answerOne() const {
  if (!listener_) return std::optional<PresentRequest>{};
  UniqueFd caller(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
  if (!caller) {
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return std::optional<PresentRequest>{};
    return Error::failed(systemError("cannot take a caller"));
  }
  // The folder is the user's own (0700), but a caller that never writes must not hold the window for long.
  limitWaits(caller.get(), 1);
  auto line = readLine(caller.get());
  if (!line) return line.error();
  auto request = parsePresentRequest(*line);
  if (!request) return Error::badArguments("not a request");
  sendAll(caller.get(), "ok\n");
  return std::optional<PresentRequest>{std::move(request)};
}

Status askToPresent(const std::filesystem::path& folder, std::string_view activationToken) {
  sockaddr_un address;
  if (!socketAddress(folder / kInstanceSocketName, address))
    return Error::failed("the configuration folder's path is too long for a socket");
  std::string request(kPresent);
  if (parsePresentRequest("present " + std::string(activationToken))) request += " " + std::string(activationToken);
  request += "\n";

  for (int attempt = 1;; ++attempt) {
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket) return Error::failed(systemError("cannot make a socket"));
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      if ((errno == ENOENT || errno == ECONNREFUSED) && attempt < kConnectAttempts) {
        std::this_thread::sleep_for(kConnectPause);
        continue;
      }
      return Error::failed(systemError("cannot reach it"));
    }
    limitWaits(socket.get(), kAnswerSeconds);
    if (!sendAll(socket.get(), request)) return Error::failed(systemError("cannot ask it"));
    auto answer = readLine(socket.get());
    if (!answer) return answer.error();
    if (*answer != "ok") return Error::failed("unexpected answer");
    return success();
  }
}

}  // namespace inkwarden
