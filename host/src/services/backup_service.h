// Backup and restore of the library database: the archive (a ZIP holding database.json) is built and
// read here, next to the database's own thread, so a whole library moves in one step that no other call
// can interrupt, without passing the rows through the bridge.
//
//   create {db}              → events, then {path} of the archive written into Downloads
//   restore {db} + bytes     → events, then {safeguard}: the archive's data replaces the library's
//   restoreSaved {db, name}  → the same from one of the automatic backups
//   daily {db}               → {made, name}: today's automatic backup, once per day, the last 7 kept
//   list {}                  → [{name, kind, modified, size}] of the automatic backups, newest first
//
// Before every restore the data it replaces is saved as an automatic backup ("beforeRestore").
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "core/call.h"
#include "core/folders.h"

struct sqlite3;

namespace inkwarden {

class DatabaseService;
class DownloadsService;

using Clock = std::function<std::chrono::system_clock::time_point()>;

inline constexpr std::size_t kKeptBackups = 7;

// "Archivo de respaldo inválido: falta database.json"
extern const char* const kMissingDatabaseJson;

class BackupService {
 public:
  BackupService(DatabaseService& database, DownloadsService& downloads, std::filesystem::path backups,
                Clock now = std::chrono::system_clock::now);

  void call(const Call& call, Done done);

 private:
  Result<std::string> buildArchive(sqlite3* db, EventWriter* events);
  Result<std::string> keep(const std::string& name, const std::string& archive, const std::string& kind);
  Status restoreArchive(sqlite3* db, const std::string& archive, EventWriter& events, std::string& safeguard);
  CallResult list();
  void streamed(const std::string& db, Done done,
                std::function<void(sqlite3*, EventWriter&)> work);

  DatabaseService& database_;
  DownloadsService& downloads_;
  OpenedFolder backups_;
  Clock now_;
};

}  // namespace inkwarden
