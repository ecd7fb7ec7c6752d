// The signed updater: check reads the release feed's manifest and offers a newer version;
// downloadAndInstall fetches that version's program file, checks its minisign signature and only then
// replaces the running program. Restarting into it is the process service's job.
#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "core/call.h"
#include "core/workers.h"

namespace inkwarden {

struct UpdaterSettings {
  std::string feedUrl;
  std::string publicKey;  // base64 of the minisign public key file
  std::string currentVersion;
  std::filesystem::path program;  // the file to replace
  bool packaged = false;          // installed by a package manager: it updates this copy, not we
};

// The manifest's entry for this machine, e.g. "linux-x86_64".
std::string updatePlatform();

class UpdaterService {
 public:
  explicit UpdaterService(UpdaterSettings settings) : settings_(std::move(settings)) {}
  ~UpdaterService() { shutdown(); }

  // check {} → null or {currentVersion, version, date, body, rawJson};
  // downloadAndInstall {} → event stream: Started {contentLength}, Progress {chunkLength}…, Finished, then
  // done {version} once installed, or error.
  CallResult call(const Call& call);
  // Cancels a download under way and waits for it.
  void shutdown();

 private:
  struct Offer {
    std::string version;
    std::string url;
    std::string signature;  // base64 of the .sig file
  };

  Result<Json> check();
  CallResult downloadAndInstall();
  void install(const Offer& offer, EventWriter& events);

  UpdaterSettings settings_;
  std::mutex mutex_;  // guards offer_ and busy_
  std::optional<Offer> offer_;
  bool busy_ = false;
  std::atomic<bool> stopping_{false};
  SerialQueue jobs_;
};

}  // namespace inkwarden
