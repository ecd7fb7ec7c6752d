/*
 * Implements POSIX path text rules for the path.* calls and dispatches them in PathService::call.
 * normalize does the real work: join and resolve each build one string and hand it to normalize,
 * while dirname, basename and extname work on the text as given. No helper looks at the
 * filesystem; only resolve's working folder comes from getcwd, and documentDir returns the folder
 * fixed at construction.
 */
#include "services/path_service.h"

#include <unistd.h>

#include "core/args.h"

namespace inkwarden {

namespace paths {

namespace {

// Stops at one character so the root stays "/": "a//" becomes "a", "///" becomes "/".
std::string_view withoutTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

}  // namespace

std::string normalize(std::string_view path) {
  const bool absolute = !path.empty() && path.front() == '/';
  std::vector<std::string_view> kept;
  std::size_t start = 0;
  // The <= lets the last piece after the final slash be read; when start equals the size the piece
  // is empty and skipped.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    start = end + 1;
    // Empty pieces from doubled slashes and "." pieces vanish; "a//b/../c/" reads a, b, "..", c
    // and keeps a, c, giving "a/c".
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // ".." cancels the last real name; with nothing to cancel a relative path keeps it
      // ("../../a" stays), an absolute one drops it.
      if (!kept.empty() && kept.back() != "..")
        kept.pop_back();
      else if (!absolute)
        kept.push_back(part);  // a relative path may climb; "/.." is "/"
      continue;
    }
    kept.push_back(part);
  }
  std::string result = absolute ? "/" : "";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) result += '/';
    result += kept[i];
  }
  // A relative path that cancels out, such as "a/..", gives "."; an absolute one is at least "/".
  return result.empty() ? "." : result;
}

std::string join(const std::vector<std::string>& parts) {
  std::string joined;
  for (const auto& part : parts) {
    // Empty parts add no separator; join(["a","","b"]) is "a/b", and all-empty input ends as ".".
    if (part.empty()) continue;
    if (!joined.empty()) joined += '/';
    joined += part;
  }
  return normalize(joined);
}

std::string resolve(const std::vector<std::string>& parts, const std::string& workingFolder) {
  // From the last absolute part on, or from the working folder when none is; built front to back, so a
  // long list costs linear time.
  std::size_t first = parts.size();
  while (first > 0 && (parts[first - 1].empty() || parts[first - 1].front() != '/')) --first;
  const bool absolute = first > 0;
  // With no absolute part the working folder is the prefix.
  std::string resolved = absolute ? "" : workingFolder;
  for (std::size_t i = absolute ? first - 1 : 0; i < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    if (!resolved.empty()) resolved += '/';
    resolved += parts[i];
  }
  return normalize(resolved);
}

std::string dirname(std::string_view path) {
  if (path.empty()) return ".";
  path = withoutTrailingSlashes(path);
  auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  // Trailing slashes of the parent are also dropped: "/a//b" gives "/a", "/a/b/" gives "/a".
  return std::string(withoutTrailingSlashes(path.substr(0, slash)));
}

std::string basename(std::string_view path, std::string_view extension) {
  path = withoutTrailingSlashes(path);
  if (path == "/") return "";
  auto slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // The extension goes only when something is left: basename("a.txt", ".txt") is "a",
  // basename(".txt", ".txt") stays ".txt".
  if (!extension.empty() && name.size() > extension.size() && name.ends_with(extension))
    name.remove_suffix(extension.size());
  return std::string(name);
}

std::string extname(std::string_view path) {
  std::string name = basename(path);
  auto dot = name.rfind('.');
  // A leading dot is a hidden name, not an extension: ".bashrc" gives "", "a.b.c" gives ".c", "a."
  // gives ".".
  if (dot == std::string::npos || dot == 0) return "";
  return name.substr(dot);
}

}  // namespace paths

CallResult PathService::call(const Call& call) const {
  const auto& op = call.operation;
  if (op == "documentDir") return jsonResult(documents_.string());

  if (op == "join" || op == "resolve") {
    auto parts = stringListArgument(call.args, "parts");
    if (!parts) return parts.error();
    if (op == "join") return jsonResult(paths::join(*parts));
    // If getcwd fails, for instance on a folder path longer than the buffer, resolve works from
    // "/".
    char buffer[4096];
    const char* cwd = ::getcwd(buffer, sizeof buffer);
    return jsonResult(paths::resolve(*parts, cwd != nullptr ? cwd : "/"));
  }

  // Every remaining operation needs path, so an unknown operation without one reports the argument
  // error instead.
  auto path = stringArgument(call.args, "path");
  if (!path) return path.error();
  if (op == "normalize") return jsonResult(paths::normalize(*path));
  if (op == "dirname") return jsonResult(paths::dirname(*path));
  if (op == "extname") return jsonResult(paths::extname(*path));
  // Purely textual: only a leading slash counts.
  if (op == "isAbsolute") return jsonResult(!path->empty() && path->front() == '/');
  if (op == "basename") {
    auto extension = optionalStringArgument(call.args, "ext");
    if (!extension) return extension.error();
    return jsonResult(paths::basename(*path, extension->value_or("")));
  }
  return Error::failed("unknown operation: path." + op);
}

}  // namespace inkwarden
