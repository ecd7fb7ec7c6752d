// One running copy per configuration folder: the first copy holds a lock file there and listens on a
// socket beside it; a later copy finds the lock taken and asks the first, through the socket, to bring its
// window to the front. Tests run several programs side by side, each with its own configuration folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "core/unique_fd.h"

namespace inkwarden {

inline constexpr const char* kInstanceLockName = "inkwarden.lock";
inline constexpr const char* kInstanceSocketName = "inkwarden.socket";

// What a later copy asks of the running one.
struct PresentRequest {
  std::string activationToken;  // the launcher's startup id, "" when it gave none
};

class SingleInstance {
 public:
  enum class Role { First, AlreadyRunning };

  // Takes the lock in `folder` (which must exist). A lock that no process holds, and a socket file left by
  // a copy that crashed, are taken over. The first copy listens when it can; a folder whose path is too
  // long for a socket address leaves it holding the lock without listening.
  static Result<SingleInstance> claim(const std::filesystem::path& folder);
  SingleInstance(SingleInstance&&) noexcept;
  ~SingleInstance();

  Role role() const { return lock_ ? Role::First : Role::AlreadyRunning; }
  // The listening socket (non-blocking) of the first copy; -1 when it does not listen.
  int listener() const { return listener_.get(); }

  // The first copy: takes one waiting caller off the listener and answers it. Nothing when no caller
  // waits; an error for a caller that sent something other than a request.
  Result<std::optional<PresentRequest>> answerOne() const;

 private:
  SingleInstance() = default;

  UniqueFd lock_;
  UniqueFd listener_;
  std::filesystem::path socketPath_;
};

// A later copy: asks the running one to present its window and waits for its answer.
Status askToPresent(const std::filesystem::path& folder, std::string_view activationToken);

// "present" or "present <token>" with a token of printable ASCII; anything else is nothing.
std::optional<PresentRequest> parsePresentRequest(std::string_view line);

}  // namespace inkwarden
