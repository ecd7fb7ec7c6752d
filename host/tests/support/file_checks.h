// What the file tests share: reading back what a service wrote, and making writes fail as a full disk would.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace inkwarden::testing {

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// While it lives, this process may write files of `bytes` at most: a larger write fails with EFBIG (as on a
// full disk) instead of killing the process. The old limit comes back at `lift()` or at the end of the scope.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    applied_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeLimit() { lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool applied() const { return applied_; }
  void lift() {
    if (applied_) setrlimit(RLIMIT_FSIZE, &saved_);
    applied_ = false;
  }

 private:
  rlimit saved_{};
  bool applied_ = false;
};

}  // namespace inkwarden::testing
