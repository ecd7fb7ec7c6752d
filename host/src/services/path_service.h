// Paths: the Documents folder's location and the pure path helpers (POSIX rules, as Node's path module).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/call.h"

namespace inkwarden {

namespace paths {
std::string normalize(std::string_view path);  // "a//b/../c/" -> "a/c"; "" -> "."
std::string join(const std::vector<std::string>& parts);
std::string resolve(const std::vector<std::string>& parts, const std::string& workingFolder);
std::string dirname(std::string_view path);
std::string basename(std::string_view path, std::string_view extension = {});
std::string extname(std::string_view path);  // with the dot: "a.png" -> ".png", "a" -> ""
}  // namespace paths

class PathService {
 public:
  explicit PathService(std::filesystem::path documents) : documents_(std::move(documents)) {}
  // documentDir {}, join/resolve {parts}, normalize/dirname/extname/basename/isAbsolute {path}
  CallResult call(const Call& call) const;

 private:
  std::filesystem::path documents_;
};

}  // namespace inkwarden
