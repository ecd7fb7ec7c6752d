/*
 * Carries the bridge's database calls. Each named database gets a Database object holding one
 * SQLite connection, its guard and a serial queue, kept in the service's map under the mutex. A
 * load creates the entry and queues the open; execute, select and transaction find the entry and
 * queue work that prepares one statement per request, binds its JSON values, steps it and reports
 * refusals through the guard. Select rows become JSON objects keyed by column name, built under a
 * memory budget; execute reports the changed row count and last insert id. A transaction wraps its
 * statements in the service's own BEGIN IMMEDIATE and COMMIT or ROLLBACK, and shutdown stops the
 * queue of each database in the map.
 */
#include "services/database_service.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/args.h"
#include "core/folders.h"
#include "core/workers.h"
#include "services/database_guard.h"
#include "services/html_text.h"

namespace inkwarden {

namespace {

// Lets a unique_ptr finalize a prepared statement on every return path, including the early error
// returns of binding and stepping.
struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Execute steps the statement to its end and drops any rows; Select collects them.
enum class Mode { Execute, Select };

// One request's SQL text and its values; statementArguments has already checked that values is an
// array.
struct Statement {
  std::string sql;
  Json values;  // array
};

// Reads the connection's latest error, so it is only meaningful right after a failing call on the
// same connection.
Error engineError(sqlite3* db) { return Error::failed(sqlite3_errmsg(db)); }

// Text binds with SQLITE_TRANSIENT so SQLite copies the bytes; the JSON text built in the last
// branch is a local that dies when that block ends.
Status bindValue(sqlite3_stmt* statement, int index, const Json& value) {
  int rc = SQLITE_OK;
  if (value.is_null()) {
    rc = sqlite3_bind_null(statement, index);
  } else if (value.is_boolean()) {
    rc = sqlite3_bind_int64(statement, index, value.get<bool>() ? 1 : 0);
  } else if (value.is_number_integer() && !value.is_number_unsigned()) {
    rc = sqlite3_bind_int64(statement, index, value.get<std::int64_t>());
  } else if (value.is_number_unsigned()) {
    // Above the int64 maximum, such as 2^63, the number cannot be an integer and binds as a
    // double, keeping only about 53 bits.
    auto number = value.get<std::uint64_t>();
    rc = number <= std::uint64_t(std::numeric_limits<std::int64_t>::max())
             ? sqlite3_bind_int64(statement, index, std::int64_t(number))
             : sqlite3_bind_double(statement, index, double(number));
  } else if (value.is_number_float()) {
    double number = value.get<double>();
    // Whole numbers bind as integers however they were written (1e3, 250.0).
    bool whole =
        std::isfinite(number) && std::trunc(number) == number && number >= -9.2e18 && number <= 9.2e18;
    // The ±9.2e18 bound keeps the int64 cast inside range (the maximum is about 9.22e18); 250.0
    // binds as 250, while 0.5, NaN and infinity bind as doubles.
    rc = whole ? sqlite3_bind_int64(statement, index, std::int64_t(number))
               : sqlite3_bind_double(statement, index, number);
  } else if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    rc = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  } else {
    // Arrays and objects are stored as their JSON text, the form JSON columns hold.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The replace handler swaps invalid UTF-8 for a replacement character instead of throwing, so
    // any array or object can be bound.
    rc = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  // sqlite3_db_handle finds the connection, so the message is the one this bind left.
  if (rc != SQLITE_OK) return engineError(sqlite3_db_handle(statement));
  return success();
}

// "$3" names the third value, wherever and however often it appears; "?" takes the next value.
Status bindValues(sqlite3_stmt* statement, const Json& values) {
  // Nameless "?" parameters take values in order of appearance, counted apart from numbered ones:
  // in "SELECT ?, $1, ?" the first "?" and $1 both take values[0] and the second "?" takes
  // values[1]. Values that no parameter reaches stay unused.
  std::size_t nextAnonymous = 0;
  int count = sqlite3_bind_parameter_count(statement);
  for (int index = 1; index <= count; ++index) {
    const char* name = sqlite3_bind_parameter_name(statement, index);
    std::size_t position = 0;
    if (name == nullptr) {
      position = nextAnonymous++;
    } else {
      std::string_view text(name);
      bool numbered = text.size() > 1 && (text[0] == '$' || text[0] == '?');
      unsigned long number = 0;
      // end must reach the name's end, so "$3x" is refused; ":name", "@name", "$name" and "$0" are
      // refused too.
      auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), number);
      if (!numbered || ec != std::errc() || end != text.data() + text.size() || number == 0)
        return Error::badArguments("unsupported parameter " + std::string(text) + ": use $1, $2, ... or ?");
      position = number - 1;
    }
    // With two values given, "$3" fails here with "no value for parameter $3 (2 given)".
    if (position >= values.size()) {
      std::string shown = name != nullptr ? name : "?";
      return Error::badArguments("no value for parameter " + shown + " (" + std::to_string(values.size()) +
                                 " given)");
    }
    if (auto bound = bindValue(statement, index, values[position]); !bound) return bound.error();
  }
  return success();
}

// What one select builds, counted as the memory its rows take in the host, so a huge answer stops early.
class AnswerBudget {
 public:
  // Counts down from guard.answerBytes(); once take refuses, the select is abandoned, not
  // truncated.
  explicit AnswerBudget(std::size_t bytes) : left_(bytes) {}
  // False once the answer would pass the budget.
  bool take(std::size_t bytes) {
    if (bytes > left_) return false;
    left_ -= bytes;
    return true;
  }

 private:
  std::size_t left_;
};

// Rough costs of the JSON that holds a select's rows.
constexpr std::size_t kRowCost = 64;
constexpr std::size_t kValueCost = 96;       // the value and its column name in the row's map
constexpr std::size_t kBlobByteCost = 16;    // blobs become lists of numbers

// Gives nullopt only when text or a blob would pass the budget; integers, floats and nulls cost
// nothing beyond the per-value charge taken in run. Text costs its byte length; a blob costs 16
// per byte, so a 1 MB blob uses 16 MB of budget.
std::optional<Json> columnValue(sqlite3_stmt* statement, int column, AnswerBudget& budget) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return Json(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
      return Json(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      // Asked after sqlite3_column_text, so the size is the byte length of that UTF-8 text.
      auto size = std::size_t(sqlite3_column_bytes(statement, column));
      if (!budget.take(size)) return std::nullopt;
      return Json(std::string(text, size));
    }
    case SQLITE_BLOB: {
      // Blobs come back as a list of byte values.
      const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
      auto size = std::size_t(sqlite3_column_bytes(statement, column));
      // The division check stops size * 16 from wrapping round to a small number that would pass
      // take.
      if (size > std::numeric_limits<std::size_t>::max() / kBlobByteCost || !budget.take(size * kBlobByteCost))
        return std::nullopt;
      Json bytes = Json::array();
      bytes.get_ref<Json::array_t&>().reserve(size);
      for (std::size_t i = 0; i < size; ++i) bytes.push_back(data[i]);
      return bytes;
    }
    // SQLITE_NULL.
    default:
      return Json(nullptr);
  }
}

// The shift rounds down to whole MiB; the default 256 MiB budget shows as "256".
Error answerTooLarge(std::size_t budget) {
  return Error::failed("the answer is larger than " + std::to_string(budget >> 20) +
                       " MiB: ask for fewer rows or columns");
}

// Exactly one statement: text after it (other than blanks and comments) is refused, not silently dropped.
Result<StatementPtr> prepareOne(sqlite3* db, DatabaseGuard& guard, const std::string& sql) {
  // SQLite stops reading the text at a NUL even when given a length, so anything after it would
  // never be seen; refusing keeps the text SQLite reads identical to the request.
  if (sql.find('\0') != std::string::npos)
    return Error::badArguments("the statement contains a NUL character");
  // sqlite3_prepare_v2 takes the length as an int.
  if (sql.size() > std::size_t(std::numeric_limits<int>::max())) return Error::badArguments("the statement is too long");
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  // guard.failure turns an authorizer refusal during prepare into the guard's own reason instead
  // of the engine's generic one.
  if (int rc = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &raw, &tail); rc != SQLITE_OK)
    return guard.failure(db, rc);
  StatementPtr statement(raw);
  // SQLITE_OK with no statement means the text held only blanks or comments.
  if (!statement) return Error::badArguments("the statement is empty");
  std::size_t rest = std::size_t(sql.data() + sql.size() - tail);
  if (rest > 0) {
    sqlite3_stmt* extra = nullptr;
    // A remainder of blanks or comments prepares to no statement with SQLITE_OK and is accepted; a
    // second statement or a syntax error in the rest is refused.
    int rc = sqlite3_prepare_v2(db, tail, int(rest), &extra, nullptr);
    StatementPtr extraStatement(extra);
    if (rc != SQLITE_OK || extraStatement)
      return Error::badArguments("only one statement per call is allowed");
  }
  return statement;
}

Result<Json> run(sqlite3* db, DatabaseGuard& guard, const Statement& request, Mode mode) {
  // Called before prepare so the time limit covers preparing too and a refusal left by an earlier
  // statement is not reported for this one.
  guard.startStatement();
  auto statement = prepareOne(db, guard, request.sql);
  if (!statement) return statement.error();
  if (auto bound = bindValues(statement->get(), request.values); !bound) return bound.error();

  sqlite3_int64 changesBefore = sqlite3_total_changes64(db);
  AnswerBudget budget(guard.answerBytes());
  Json rows = Json::array();
  for (;;) {
    int rc = sqlite3_step(statement->get());
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return guard.failure(db, rc);
    // Execute still steps through every row, so a statement that yields rows runs to completion
    // rather than stopping at the first.
    if (mode != Mode::Select) continue;
    int columns = sqlite3_column_count(statement->get());
    // Each row is charged before its values: a row of 10 columns costs 64 + 10 * 96 = 1024 bytes,
    // plus its text and blob sizes.
    if (!budget.take(kRowCost + std::size_t(columns) * kValueCost)) return answerTooLarge(guard.answerBytes());
    Json row = Json::object();
    for (int column = 0; column < columns; ++column) {
      auto value = columnValue(statement->get(), column, budget);
      if (!value) return answerTooLarge(guard.answerBytes());
      // Columns sharing a name (two "id" columns from a join) land on one key, the later value
      // overwriting the earlier.
      row[sqlite3_column_name(statement->get(), column)] = std::move(*value);
    }
    rows.push_back(std::move(row));
  }
  if (mode == Mode::Select) return rows;
  // sqlite3_changes keeps the count of the last data change, so a statement that changed nothing says 0.
  sqlite3_int64 rowsAffected = sqlite3_total_changes64(db) == changesBefore ? 0 : sqlite3_changes64(db);
  // lastInsertId is the connection's most recent insert, so it may come from an earlier statement
  // when this one inserted nothing.
  return Json{{"rowsAffected", rowsAffected}, {"lastInsertId", sqlite3_last_insert_rowid(db)}};
}

// The service's own transaction control; the authorizer lets it through only here.
int control(sqlite3* db, DatabaseGuard& guard, const char* sql) {
  // The flag holds only for this one exec and clears when control returns; the caller reads any
  // error message through engineError.
  DatabaseGuard::OwnTransactionControl own(guard);
  guard.startStatement();
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs every statement or none: one task on the database's own thread, so no other call can slip in between.
Result<Json> runTransaction(sqlite3* db, DatabaseGuard& guard, const std::vector<Statement>& statements) {
  // A zero autocommit means a transaction is already open, and a second BEGIN would fail; refusing
  // first gives a clear message.
  if (sqlite3_get_autocommit(db) == 0) return Error::failed("a transaction is already open on this database");
  // IMMEDIATE takes the write lock at once, so waiting on the busy timeout happens before any
  // statement has run.
  if (control(db, guard, "BEGIN IMMEDIATE") != SQLITE_OK) return engineError(db);
  Json results = Json::array();
  for (std::size_t i = 0; i < statements.size(); ++i) {
    // Every statement runs as Execute, so a select inside a transaction gives rowsAffected and
    // lastInsertId, not rows.
    auto result = run(db, guard, statements[i], Mode::Execute);
    if (!result) {
      Error error = result.error();
      // The prefix names the failing statement, as in "statement 2 of 3: no value for parameter $2
      // (1 given)".
      error.message = "statement " + std::to_string(i + 1) + " of " + std::to_string(statements.size()) + ": " +
                      error.message;
      // The rollback's own result is ignored; the first statement's error is what the caller gets.
      control(db, guard, "ROLLBACK");
      return error;
    }
    results.push_back(std::move(result).value());
  }
  if (control(db, guard, "COMMIT") != SQLITE_OK) {
    // The message is read before ROLLBACK, which would replace the connection's error.
    Error error = engineError(db);
    control(db, guard, "ROLLBACK");
    return error;
  }
  return results;
}

// A missing or null values argument means no values; any other non-list is refused.
Result<Statement> statementArguments(const Json& args) {
  auto sql = stringArgument(args, "sql");
  if (!sql) return sql.error();
  Json values = Json::array();
  if (auto it = args.find("values"); it != args.end() && !it->is_null()) {
    if (!it->is_array()) return Error::badArguments("argument values must be a list");
    values = *it;
  }
  return Statement{std::move(sql).value(), std::move(values)};
}

// An empty list is accepted and yields an empty result after an empty BEGIN and COMMIT.
Result<std::vector<Statement>> transactionArguments(const Json& args) {
  auto it = args.find("statements");
  if (it == args.end() || !it->is_array()) return Error::badArguments("argument statements must be a list");
  std::vector<Statement> statements;
  statements.reserve(it->size());
  for (const Json& entry : *it) {
    if (!entry.is_object()) return Error::badArguments("each statement must be an object {sql, values}");
    auto statement = statementArguments(entry);
    if (!statement) return statement.error();
    statements.push_back(std::move(statement).value());
  }
  return statements;
}

}  // namespace

// "notes.db" passes; "../notes.db" (slash), ".db" (nothing before the suffix), ".notes.db"
// (leading dot), "a..db" (double dot) and "notes.db-wal" (wrong ending) are refused, as is any
// name longer than 255 bytes.
Status checkDatabaseName(const std::string& name) {
  // Letters, digits, '_', '-' and '.', ending in ".db": no path, no URI, no ":memory:", no -wal or -shm file.
  constexpr std::string_view kSuffix = ".db";
  bool plain = name.size() > kSuffix.size() && name.size() <= 255 && name.ends_with(kSuffix) &&
               name.front() != '.' && name.find("..") == std::string::npos &&
               std::all_of(name.begin(), name.end(), [](char c) {
                 return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
               });
  if (!plain)
    return Error::badArguments("invalid database name: use a plain file name ending in .db, such as inkwarden.db");
  return success();
}

// One database: its connection is touched only by its own thread.
class DatabaseService::Database {
 public:
  Database(std::filesystem::path file, DatabaseLimits limits, DatabaseGuards guards)
      : file_(std::move(file)), guard_(limits, guards) {}
  // The queue stops before the connection closes, so no queued task can still use db_;
  // sqlite3_close_v2 does nothing when db_ is null after a failed open.
  ~Database() {
    queue_.stop();
    sqlite3_close_v2(db_);
  }

  bool post(Task task) { return queue_.post(std::move(task)); }
  void stop() { queue_.stop(); }

  // Opens on first use and after a failed attempt; later loads find it open.
  Status open() {
    // Once opened it stays open; a failed open leaves db_ null so the next load tries again.
    if (db_ != nullptr) return success();
    if (auto folder = makeFolders(file_.parent_path()); !folder) return folder.error();
    struct stat info {};
    // A file stat cannot see counts as new, so WAL is set only when the file is created; the
    // journal mode then stays recorded in the file.
    bool isNew = ::stat(file_.c_str(), &info) != 0;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      // SQLite can hand back a connection even when opening fails; its message is read and then it
      // is closed.
      std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      sqlite3_close_v2(db);
      return Error::failed("cannot open database " + file_.string() + ": " + message);
    }
    // Waits up to 5 seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db, 5000);
    // The search index's triggers read chapter text through it.
    if (!registerHtmlText(db)) {
      sqlite3_close_v2(db);
      return Error::failed("cannot set up database " + file_.string() + ": html_text() not registered");
    }
    std::string setup = "PRAGMA foreign_keys = ON;";
    if (isNew) setup += "PRAGMA journal_mode = WAL;";
    if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      std::string message = sqlite3_errmsg(db);
      sqlite3_close_v2(db);
      return Error::failed("cannot set up database " + file_.string() + ": " + message);
    }
    // From here on every statement passes the guard, the interface's first one included.
    if (auto guarded = guard_.install(db); !guarded) {
      sqlite3_close_v2(db);
      return guarded.error();
    }
    db_ = db;
    return success();
  }

  Result<Json> run(const Statement& statement, Mode mode) {
    // Reached when the load's open failed or the load is still queued behind this call.
    if (db_ == nullptr) return Error::failed("database not loaded: " + file_.filename().string());
    return inkwarden::run(db_, guard_, statement, mode);
  }

  // The host's own task on the connection (backup, restore), with the guard stood down while it runs.
  void runHostTask(const std::function<void(sqlite3*)>& task) {
    // Clears the host-task flag on return, so later interface calls are guarded again; db_ may be
    // null if the open failed.
    DatabaseGuard::HostTask trusted(guard_);
    task(db_);
  }

  Result<Json> runAll(const std::vector<Statement>& statements) {
    if (db_ == nullptr) return Error::failed("database not loaded: " + file_.filename().string());
    return runTransaction(db_, guard_, statements);
  }

 private:
  std::filesystem::path file_;
  DatabaseGuard guard_;  // the connection points at it: closed before it goes
  sqlite3* db_ = nullptr;
  SerialQueue queue_;
};

DatabaseService::DatabaseService(std::filesystem::path folder, DatabaseLimits limits, DatabaseGuards guards)
    : folder_(std::move(folder)), limits_(limits), guards_(guards) {}

DatabaseService::~DatabaseService() { shutdown(); }

// Takes the mutex because calls arrive from threads other than the databases' own; after shutdown
// the map is empty and every lookup gives null.
std::shared_ptr<DatabaseService::Database> DatabaseService::find(const std::string& name) {
  std::lock_guard lock(mutex_);
  auto it = open_.find(name);
  return it == open_.end() ? nullptr : it->second;
}

void DatabaseService::call(const Call& call, Done done) {
  // Bad arguments are reported at once, on the caller's thread, without touching any queue.
  auto refuse = [&](Error error) { done(std::move(error)); };

  if (call.operation == "load") {
    auto name = stringArgument(call.args, "name");
    if (!name) return refuse(name.error());
    if (auto valid = checkDatabaseName(*name); !valid) return refuse(valid.error());
    std::shared_ptr<Database> database;
    {
      std::lock_guard lock(mutex_);
      if (stopped_) return refuse(Error::failed("the database service has stopped"));
      // A repeated load reuses the same Database; its queued open finds db_ set and succeeds at
      // once.
      auto& slot = open_[*name];
      if (!slot) slot = std::make_shared<Database>(folder_ / *name, limits_, guards_);
      database = slot;
    }
    // The open runs in the queue, so calls made after this load find the database ready.
    auto handle = *name;
    bool queued = database->post([database = database.get(), handle, done] {
      done(guarded([&]() -> CallResult {
        auto opened = database->open();
        return opened ? jsonResult(handle) : CallResult(opened.error());
      }));
    });
    // post fails once the queue has stopped, so done is still called, on the caller's thread.
    if (!queued) done(Error::failed("the database service has stopped"));
    return;
  }

  if (call.operation == "transaction") {
    auto handle = stringArgument(call.args, "db");
    if (!handle) return refuse(handle.error());
    auto statements = transactionArguments(call.args);
    if (!statements) return refuse(statements.error());
    // Arguments are parsed before the lookup, so malformed ones fail the same way whether or not
    // the database is loaded.
    auto database = find(*handle);
    if (!database) return refuse(Error::failed("database not loaded: " + *handle));
    bool queued =
        database->post([database = database.get(), statements = std::move(statements).value(), done] {
          done(guarded([&]() -> CallResult {
            auto result = database->runAll(statements);
            return result ? jsonResult(std::move(result).value()) : CallResult(result.error());
          }));
        });
    if (!queued) done(Error::failed("the database service has stopped"));
    return;
  }

  // Any operation besides load, transaction, execute and select ends here as unknown.
  Mode mode;
  if (call.operation == "execute")
    mode = Mode::Execute;
  else if (call.operation == "select")
    mode = Mode::Select;
  else
    return refuse(Error::failed("unknown operation: database." + call.operation));

  auto handle = stringArgument(call.args, "db");
  if (!handle) return refuse(handle.error());
  auto statement = statementArguments(call.args);
  if (!statement) return refuse(statement.error());
  auto database = find(*handle);
  if (!database) return refuse(Error::failed("database not loaded: " + *handle));
  bool queued =
      database->post([database = database.get(), statement = std::move(statement).value(), mode, done] {
        done(guarded([&]() -> CallResult {
          auto result = database->run(statement, mode);
          return result ? jsonResult(std::move(result).value()) : CallResult(result.error());
        }));
      });
  if (!queued) done(Error::failed("the database service has stopped"));
}

// Queued like any other call, so the task runs after everything already posted and before anything
// posted later.
bool DatabaseService::runExclusive(const std::string& name, std::function<void(sqlite3*)> task) {
  auto database = find(name);
  if (!database) return false;
  return database->post([database = database.get(), task = std::move(task)] { database->runHostTask(task); });
}

// The map is swapped out under the lock and the queues stopped outside it, so waiting on a queue
// never holds the mutex; later loads are refused through stopped_.
void DatabaseService::shutdown() {
  std::map<std::string, std::shared_ptr<Database>> open;
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    open.swap(open_);
  }
  for (auto& [name, database] : open) database->stop();
}

}  // namespace inkwarden
