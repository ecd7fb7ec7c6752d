#include "services/database_guard.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <limits>
#include <string_view>

namespace inkwarden {

namespace {

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, const char* name) {
  return name != nullptr && std::any_of(names.begin(), names.end(), [&](auto n) { return sameName(n, name); });
}

// Pragmas that only read, with a table or index name as argument: the schema set-up reads columns this way.
constexpr std::array<std::string_view, 9> kSchemaReads{
    "table_info", "table_xinfo",  "table_list",        "index_list", "index_info",
    "index_xinfo", "foreign_key_list", "foreign_key_check", "integrity_check"};
// Settings that may be read but not set (FTS5 reads data_version itself).
constexpr std::array<std::string_view, 7> kReadOnlySettings{
    "foreign_keys", "journal_mode", "user_version", "data_version", "page_size", "page_count", "freelist_count"};
// fts3_tokenizer hands out code pointers and, with two arguments, takes one; load_extension runs a library.
constexpr std::array<std::string_view, 2> kRefusedFunctions{"fts3_tokenizer", "load_extension"};
// Full-text search tables for the search index; every other module stays out.
constexpr std::array<std::string_view, 1> kVirtualTableModules{"fts5"};

std::string shown(const char* text) { return text != nullptr ? text : ""; }

using Clock = std::chrono::steady_clock;

// How many virtual machine steps pass between two looks at the clock.
constexpr int kProgressSteps = 1000;

}  // namespace

std::optional<std::string> refusalFor(int action, const char* first, const char* second,
                                      bool ownTransactionControl) {
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_RECURSIVE:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_ANALYZE:
    case SQLITE_REINDEX:
      // The schema table itself is safe: the engine refuses direct writes to it while writable_schema is
      // off, and that pragma is refused below (and by the defensive mode).
      return std::nullopt;

    case SQLITE_FUNCTION:  // second: the function's name
      if (listed(kRefusedFunctions, second)) return "function " + shown(second) + "() is not allowed";
      return std::nullopt;

    case SQLITE_PRAGMA:  // first: the pragma's name; second: its argument, if any
      if (listed(kSchemaReads, first)) return std::nullopt;
      if (listed(kReadOnlySettings, first)) {
        if (second == nullptr) return std::nullopt;
        return "PRAGMA " + shown(first) + " may be read but not set";
      }
      return "PRAGMA " + shown(first) + " is not allowed";

    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:  // second: the module's name
      if (listed(kVirtualTableModules, second)) return std::nullopt;
      return "virtual tables of module " + shown(second) + " are not allowed (only fts5)";

    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
      // A transaction opened by one call and left open by a page that went away would hold every later
      // write uncommitted; database.transaction runs all of its statements in one task instead.
      if (ownTransactionControl) return std::nullopt;
      return "BEGIN, COMMIT, ROLLBACK and SAVEPOINT are not allowed: use database.transaction";

    case SQLITE_ATTACH:
    case SQLITE_DETACH:
      // VACUUM (and VACUUM INTO a file) works by attaching one.
      return "other database files cannot be used (ATTACH, DETACH, VACUUM)";

    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
      return "temporary tables, indexes, triggers and views are not allowed";

    default:
      return "this kind of statement is not allowed";
  }
}

Status DatabaseGuard::install(sqlite3* db) {
  if (guards_ == DatabaseGuards::OffForBenchmark) return success();
  struct Setting {
    int option;
    int value;
  };
  // Defensive: no writable_schema, no journal_mode=OFF, no writes to shadow tables or raw pages.
  // The schema stays trusted: with it untrusted, the engine refuses FTS5 tables inside triggers, which the
  // search index needs; the authorizer checks trigger and view bodies at every use all the same.
  const Setting settings[] = {
      {SQLITE_DBCONFIG_DEFENSIVE, 1},
      {SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0},
      {SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
  };
  for (const auto& setting : settings) {
    int applied = -1;
    if (sqlite3_db_config(db, setting.option, setting.value, &applied) != SQLITE_OK || applied != setting.value)
      return Error::failed("cannot configure the database connection safely");
  }
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, limits_.valueBytes);
  sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, limits_.sqlBytes);
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_limit(db, SQLITE_LIMIT_WORKER_THREADS, 0);
  sqlite3_progress_handler(db, kProgressSteps, &DatabaseGuard::progress, this);
  if (sqlite3_set_authorizer(db, &DatabaseGuard::authorize, this) != SQLITE_OK)
    return Error::failed("cannot install the database authorizer");
  return success();
}

void DatabaseGuard::startStatement() {
  refusal_.clear();
  stopped_ = false;
  deadline_ = Clock::now() + limits_.statementTime;
}

Error DatabaseGuard::failure(sqlite3* db, int rc) const {
  if (!refusal_.empty()) return {ErrorKind::NotAllowed, "statement refused: " + refusal_};
  if (stopped_ && (rc & 0xff) == SQLITE_INTERRUPT) {
    auto seconds = std::chrono::duration<double>(limits_.statementTime).count();
    char text[96];
    std::snprintf(text, sizeof text, "the statement ran longer than %g s and was stopped", seconds);
    return Error::failed(text);
  }
  return Error::failed(sqlite3_errmsg(db));
}

std::size_t DatabaseGuard::answerBytes() const {
  return guards_ == DatabaseGuards::On ? limits_.answerBytes : std::numeric_limits<std::size_t>::max();
}

int DatabaseGuard::authorize(void* self, int action, const char* first, const char* second, const char*,
                             const char*) {
  auto& guard = *static_cast<DatabaseGuard*>(self);
  if (guard.hostTask_) return SQLITE_OK;
  auto refusal = refusalFor(action, first, second, guard.ownTransaction_);
  if (!refusal) return SQLITE_OK;
  if (guard.refusal_.empty()) guard.refusal_ = std::move(*refusal);
  return SQLITE_DENY;
}

int DatabaseGuard::progress(void* self) {
  auto& guard = *static_cast<DatabaseGuard*>(self);
  if (guard.hostTask_ || Clock::now() < guard.deadline_) return 0;
  guard.stopped_ = true;
  return 1;
}

}  // namespace inkwarden
