/*
 * Keeps one API key per known provider id, in the keyring when it is available and otherwise in a
 * JSON object file in the configuration folder. call checks the operation and the provider, then
 * get, set and remove try the keyring first and fall back to the file. Each read-modify-write of
 * the file holds fileMutex_, and writeFile replaces the whole file through a temporary name.
 */
#include "services/credentials_service.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/args.h"
#include "core/providers.h"
#include "core/temporary_file.h"
#include "core/unique_fd.h"

namespace inkwarden {

namespace {

// A larger file is refused as a whole rather than read in part.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Only known provider ids pass, so no other string becomes a keyring entry or a key in the file.
Result<std::string> providerArgument(const Json& args) {
  auto id = stringArgument(args, "provider");
  if (!id) return id.error();
  if (!providerFromId(*id)) return Error::badArguments("not an AI provider: " + *id);
  return id;
}

Error fileError(const char* what, int error) {
  return Error::failed(std::string("credentials file: cannot ") + what + ": " + std::strerror(error));
}

}  // namespace

CredentialsService::CredentialsService(std::filesystem::path config, std::unique_ptr<Keyring> keyring)
    : config_(std::move(config)), keyring_(std::move(keyring)) {}

CallResult CredentialsService::call(const Call& call) {
  // Answered before the provider check, as it needs no arguments.
  if (call.operation == "store") return jsonResult(keyring_->available() ? "keyring" : "file");
  if (call.operation != "get" && call.operation != "set" && call.operation != "delete")
    return Error::failed("unknown operation: credentials." + call.operation);

  auto id = providerArgument(call.args);
  if (!id) return id.error();
  if (call.operation == "get") {
    auto key = get(*id);
    if (!key) return key.error();
    return jsonResult(std::move(key).value());
  }
  if (call.operation == "delete") {
    auto removed = remove(*id);
    if (!removed) return removed.error();
    return jsonResult(nullptr);
  }
  auto secret = stringArgument(call.args, "secret");
  if (!secret) return secret.error();
  auto stored = set(*id, *secret);
  if (!stored) return stored.error();
  return jsonResult(nullptr);
}

Result<std::string> CredentialsService::get(const std::string& id) {
  if (keyring_->available()) {
    auto key = keyring_->get(id);
    // A keyring error is returned as is; only a key the keyring lacks sends the lookup to the
    // file, where a value that is not a string reads as "".
    if (!key) return key.error();
    if (key->has_value()) return std::move(**key);
    // A key kept in the file while no keyring answered still counts until it is saved again.
  }
  std::lock_guard lock(fileMutex_);
  auto keys = readFile();
  if (!keys) return keys.error();
  auto it = keys->find(id);
  return it != keys->end() && it->is_string() ? it->get<std::string>() : std::string();
}

Status CredentialsService::set(const std::string& id, const std::string& secret) {
  if (secret.empty()) return remove(id);
  if (keyring_->available()) {
    auto stored = keyring_->set(id, secret);
    if (!stored) return stored;
    // With the key in the keyring, any copy in the file is dropped, so it is not kept in two
    // places.
    std::lock_guard lock(fileMutex_);
    return removeFromFile(id);
  }
  std::lock_guard lock(fileMutex_);
  auto keys = readFile();
  if (!keys) return keys.error();
  (*keys)[id] = secret;
  return writeFile(*keys);
}

Status CredentialsService::remove(const std::string& id) {
  if (keyring_->available()) {
    auto removed = keyring_->remove(id);
    // A keyring failure stops here, before the file is touched.
    if (!removed) return removed;
  }
  std::lock_guard lock(fileMutex_);
  return removeFromFile(id);
}

Status CredentialsService::removeFromFile(const std::string& id) {
  auto keys = readFile();
  if (!keys) return keys.error();
  // Nothing to remove means no write. Removing the last key deletes the file instead of leaving an
  // empty object, and a file already gone counts as removed.
  if (!keys->contains(id)) return success();
  keys->erase(id);
  if (!keys->empty()) return writeFile(*keys);
  auto folder = config_.descriptor();
  if (!folder) return folder.error();
  if (::unlinkat(*folder, kCredentialsFileName, 0) != 0 && errno != ENOENT) return fileError("remove it", errno);
  return success();
}

Result<Json> CredentialsService::readFile() {
  auto folder = config_.descriptor();
  if (!folder) return folder.error();
  // With O_NOFOLLOW a symbolic link at this name fails to open and is reported as an error; only a
  // missing file means no keys.
  UniqueFd file(::openat(*folder, kCredentialsFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!file) {
    if (errno == ENOENT) return Json::object();
    return fileError("open it", errno);
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return fileError("read it", errno);
  if (!S_ISREG(info.st_mode) || info.st_size > static_cast<off_t>(kMaxFileBytes))
    return Error::failed("credentials file: not a small regular file");
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  // Reads up to the size fstat reported, retrying on EINTR; if the file ends sooner, the text is
  // cut to what arrived.
  while (done < text.size()) {
    ssize_t n = ::read(file.get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fileError("read it", errno);
    if (n == 0) break;
    done += std::size_t(n);
  }
  text.resize(done);
  // Parsed without exceptions: bad text comes back as a discarded value, tested next.
  Json keys = Json::parse(text, nullptr, false);
  // Never overwritten while unreadable: the keys in it stay for the writer to recover.
  if (keys.is_discarded() || !keys.is_object()) return Error::failed("credentials file: damaged (not a JSON object)");
  return keys;
}

// Mode 0600 from the start, and a new name only once complete: the keys are never readable by others,
// never half written.
Status CredentialsService::writeFile(const Json& keys) {
  auto folder = config_.descriptor();
  if (!folder) return folder.error();
  auto temporary = writeTemporaryFile(*folder, keys.dump(), 0600);
  if (!temporary) return Error::failed("credentials file: cannot write it: " + temporary.error().message);
  if (::renameat(*folder, temporary->c_str(), *folder, kCredentialsFileName) != 0) {
    // errno is kept before the cleanup can change it, so the message names the rename's failure.
    const int error = errno;
    ::unlinkat(*folder, temporary->c_str(), 0);
    return fileError("write it", error);
  }
  return success();
}

}  // namespace inkwarden
