// SQLite databases in the configuration folder: one connection and one thread per database, so the
// statements of a database run in the order received (an insert and its last_insert_rowid query meet).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/call.h"
#include "services/database_guard.h"

struct sqlite3;

namespace inkwarden {

class DatabaseService {
 public:
  explicit DatabaseService(std::filesystem::path folder, DatabaseLimits limits = {},
                           DatabaseGuards guards = DatabaseGuards::On);
  ~DatabaseService();
  DatabaseService(const DatabaseService&) = delete;
  DatabaseService& operator=(const DatabaseService&) = delete;

  // load {name}, execute {db, sql, values}, select {db, sql, values}, transaction {db, statements: [{sql,
  // values}]} (all or none). Bad arguments fail at once; everything else runs on the database's own thread,
  // through the connection's guard (database_guard.h).
  void call(const Call& call, Done done);

  // Runs `task` on the database's own thread with its connection (null if it failed to open): one task in
  // the queue, so no call of the interface runs on that connection until it returns. False when the
  // database was never loaded or the service has stopped.
  bool runExclusive(const std::string& name, std::function<void(sqlite3*)> task);

  // Runs what is queued, then closes every database.
  void shutdown();

 private:
  class Database;

  std::shared_ptr<Database> find(const std::string& name);

  std::filesystem::path folder_;
  DatabaseLimits limits_;
  DatabaseGuards guards_;
  std::mutex mutex_;  // guards open_ and stopped_
  std::map<std::string, std::shared_ptr<Database>> open_;
  bool stopped_ = false;
};

// A plain file name of the configuration folder ending in ".db".
Status checkDatabaseName(const std::string& name);

}  // namespace inkwarden
