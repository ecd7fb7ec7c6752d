// The writer's API keys, one per AI provider id: in the system keyring, or where no keyring answers in a
// file of the configuration folder that only the writer can read (never in the database, so never in a
// backup). Keys are never logged and never part of an error message.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/call.h"
#include "core/folders.h"
#include "services/keyring.h"

namespace inkwarden {

inline constexpr const char* kCredentialsFileName = "credentials.json";

class CredentialsService {
 public:
  CredentialsService(std::filesystem::path config, std::unique_ptr<Keyring> keyring);

  // get: {provider} → the key or ""; set: {provider, secret} ("" removes it); delete: {provider};
  // store: {} → "keyring" or "file".
  CallResult call(const Call& call);

 private:
  Result<std::string> get(const std::string& id);
  Status set(const std::string& id, const std::string& secret);
  Status remove(const std::string& id);

  // The file's keys (empty when there is no file); its whole content is replaced on every write.
  Result<Json> readFile();
  Status writeFile(const Json& keys);
  Status removeFromFile(const std::string& id);

  OpenedFolder config_;
  std::unique_ptr<Keyring> keyring_;
  std::mutex fileMutex_;  // one read-modify-write of the file at a time
};

}  // namespace inkwarden
