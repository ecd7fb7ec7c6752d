#include "services/downloads_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/args.h"
#include "core/folders.h"
#include "core/temporary_file.h"

namespace inkwarden {

namespace {

// Enough for any real pile of same-named exports; past it something is wrong.
constexpr int kMaxNumber = 9999;

}  // namespace

std::string portableFileName(const std::string& name) {
  static constexpr std::string_view kRefused = "/\\:*?\"<>|";
  std::string out = name;
  for (char& c : out) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || kRefused.find(c) != std::string_view::npos) c = '_';
  }
  return out;
}

std::string numberedFileName(const std::string& name, int number) {
  const std::string suffix = " (" + std::to_string(number) + ")";
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}

DownloadsService::DownloadsService(std::filesystem::path downloads) : downloads_(std::move(downloads)) {}

CallResult DownloadsService::call(const Call& call) {
  if (call.operation != "save") return Error::failed("unknown operation: downloads." + call.operation);
  auto fileName = stringArgument(call.args, "fileName");
  if (!fileName) return fileName.error();
  auto saved = save(*fileName, call.bytes);
  if (!saved) return saved.error();
  return jsonResult(std::move(saved).value());
}

// Writes a temporary file first and gives it its name only when complete, so a full disk leaves no half
// file; renameat2(RENAME_NOREPLACE) takes a name only while no file (or link) has it, with no race.
Result<Json> DownloadsService::save(const std::string& fileName, const std::string& bytes) {
  const std::string name = portableFileName(fileName);
  if (name.empty() || name == "." || name == "..")
    return Error::badArguments("not a file name: \"" + fileName + "\"");
  auto folder = downloads_.descriptor();
  if (!folder) return folder.error();

  auto temporary = writeTemporaryFile(*folder, bytes);
  if (!temporary) return Error::failed("cannot save " + name + ": " + temporary.error().message);
  auto fail = [&](int error) -> Result<Json> {
    ::unlinkat(*folder, temporary->c_str(), 0);
    return Error::failed("cannot save " + name + ": " + std::strerror(error));
  };

  for (int number = 0; number <= kMaxNumber; ++number) {
    const std::string candidate = number == 0 ? name : numberedFileName(name, number);
    if (::renameat2(*folder, temporary->c_str(), *folder, candidate.c_str(), RENAME_NOREPLACE) == 0)
      return Json((downloads_.path() / candidate).string());
    if (errno != EEXIST) return fail(errno);
  }
  return fail(EEXIST);
}

}  // namespace inkwarden
