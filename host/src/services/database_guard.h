// What a statement sent over the bridge may do to a database. Anything that runs as script in the page can
// send SQL, so the connection itself refuses what the program never needs: other database files (ATTACH,
// VACUUM INTO), pragmas that change settings, extension loading, the FTS3 tokenizer hook, transaction
// control outside database.transaction, temporary schema objects. It also bounds one statement: the size of
// a value and of the statement text, its running time (through the progress handler) and the size of the
// answer a select builds.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "core/result.h"

namespace inkwarden {

struct DatabaseLimits {
  // One statement's running time. A restore of a large library runs row by row, each insert quick; a
  // runaway query holds the database (and every call queued behind it) for this long at most.
  std::chrono::milliseconds statementTime{10'000};
  // The rows one select may build, estimated as the memory they take in the host.
  std::size_t answerBytes = std::size_t(256) << 20;
  // One text, blob or row (SQLITE_LIMIT_LENGTH). A 100,000-word chapter is ~700 KB of HTML; a character
  // sheet may carry several inline pictures.
  int valueBytes = 128 << 20;
  // One statement's text (SQLITE_LIMIT_SQL_LENGTH). Values are bound, never written into the text.
  int sqlBytes = 1 << 20;
};

// Off exists only so the benchmark can set the cost of the guards against nothing; the program never uses it.
enum class DatabaseGuards { On, OffForBenchmark };

// One connection's guard; lives as long as the connection and is used on its thread only.
class DatabaseGuard {
 public:
  DatabaseGuard(DatabaseLimits limits, DatabaseGuards guards) : limits_(limits), guards_(guards) {}
  DatabaseGuard(const DatabaseGuard&) = delete;
  DatabaseGuard& operator=(const DatabaseGuard&) = delete;

  // Sets the connection's configuration, limits, authorizer and progress handler (which point at this).
  Status install(sqlite3* db);

  // Before each statement: starts its time limit and forgets an earlier refusal.
  void startStatement();

  // The error for a statement that failed with `rc`: the guard's own reason when it refused or stopped the
  // statement, otherwise the engine's message.
  Error failure(sqlite3* db, int rc) const;

  std::size_t answerBytes() const;

  // While one lives, the service's own BEGIN, COMMIT and ROLLBACK pass the authorizer.
  class OwnTransactionControl {
   public:
    explicit OwnTransactionControl(DatabaseGuard& guard) : guard_(guard) { guard_.ownTransaction_ = true; }
    ~OwnTransactionControl() { guard_.ownTransaction_ = false; }
    OwnTransactionControl(const OwnTransactionControl&) = delete;
    OwnTransactionControl& operator=(const OwnTransactionControl&) = delete;

   private:
    DatabaseGuard& guard_;
  };

  // While one lives, the host's own statements (backup and restore, built from checked column names) run
  // unguarded: their transaction control passes and no time limit stops a whole library's copy halfway.
  class HostTask {
   public:
    explicit HostTask(DatabaseGuard& guard) : guard_(guard) { guard_.hostTask_ = true; }
    ~HostTask() { guard_.hostTask_ = false; }
    HostTask(const HostTask&) = delete;
    HostTask& operator=(const HostTask&) = delete;

   private:
    DatabaseGuard& guard_;
  };

 private:
  static int authorize(void* self, int action, const char* first, const char* second, const char* database,
                       const char* trigger);
  static int progress(void* self);

  DatabaseLimits limits_;
  DatabaseGuards guards_;
  bool ownTransaction_ = false;
  bool hostTask_ = false;
  std::string refusal_;  // why the authorizer refused the current statement; empty when it did not
  std::chrono::steady_clock::time_point deadline_{};
  bool stopped_ = false;  // the progress handler stopped the current statement
};

// Why the authorizer refuses an action (sqlite3_set_authorizer's arguments), or nothing when it allows it.
std::optional<std::string> refusalFor(int action, const char* first, const char* second,
                                      bool ownTransactionControl);

}  // namespace inkwarden
