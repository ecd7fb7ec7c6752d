/*
 * Tests the database service's load, execute, select and transaction operations against a fresh
 * temporary folder: which names it accepts, how JSON values bind to placeholders, how rows come
 * back as JSON, and how failures are reported. The service answers through a callback, and the
 * fixture's call blocks on a promise to turn that into a plain result. SetUp loads "test.db", and
 * the helpers name it on every call. ok and failure each record an expectation that the call
 * succeeded or failed, then return what they can.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <future>

#include "services/database_service.h"
#include "support/temp_folder.h"

namespace inkwarden {
namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  testing::TempFolder config;
  // Built with default limits, after config, so the folder exists when the service is created.
  DatabaseService service{config.path()};

  // Capturing the promise by reference holds because get() blocks until the callback has run.
  CallResult call(const std::string& operation, Json args) {
    std::promise<CallResult> promise;
    service.call(Call{"database", operation, std::move(args)},
                 [&](CallResult r) { promise.set_value(std::move(r)); });
    return promise.get_future().get();
  }
  Json ok(const std::string& operation, Json args) {
    auto result = call(operation, std::move(args));
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().message);
    return result.ok() ? std::get<Json>(result->value) : Json();
  }
  Json execute(const std::string& sql, Json values = Json::array()) {
    return ok("execute", {{"db", "test.db"}, {"sql", sql}, {"values", values}});
  }
  Json select(const std::string& sql, Json values = Json::array()) {
    return ok("select", {{"db", "test.db"}, {"sql", sql}, {"values", values}});
  }
  // After recording an unexpected success it returns a default Error, so callers can still read
  // its fields.
  Error failure(const std::string& operation, const std::string& sql, Json values = Json::array()) {
    auto result = call(operation, {{"db", "test.db"}, {"sql", sql}, {"values", values}});
    EXPECT_FALSE(result.ok()) << sql;
    return result.ok() ? Error{} : result.error();
  }
  // A failed load ends each test at once; load answers with the name it loaded.
  void SetUp() override { ASSERT_EQ(ok("load", {{"name", "test.db"}}), "test.db"); }
};

TEST_F(DatabaseTest, LoadGivesTheNameAndASecondLoadTheSame) {
  execute("CREATE TABLE t (v INTEGER)");
  execute("INSERT INTO t VALUES (1)");
  // A second load of an open name succeeds and keeps the same connection rather than opening a new
  // one.
  EXPECT_EQ(ok("load", {{"name", "test.db"}}), "test.db");
  EXPECT_EQ(select("SELECT v FROM t"), Json::parse(R"([{"v":1}])"));  // same connection, data still there
  EXPECT_TRUE(std::filesystem::exists(config.path() / "test.db"));
}

TEST_F(DatabaseTest, NewFilesUseWalAndEveryConnectionForeignKeys) {
  EXPECT_EQ(select("PRAGMA journal_mode"), Json::parse(R"([{"journal_mode":"wal"}])"));
  EXPECT_EQ(select("PRAGMA foreign_keys"), Json::parse(R"([{"foreign_keys":1}])"));
  execute("CREATE TABLE parent (id INTEGER PRIMARY KEY)");
  execute("CREATE TABLE child (parent_id INTEGER REFERENCES parent(id))");
  // The child row names parent 7, which does not exist, and the engine's own message is passed
  // back.
  EXPECT_EQ(failure("execute", "INSERT INTO child VALUES (7)").message, "FOREIGN KEY constraint failed");
}

// A file created by plain SQLite uses the "delete" journal. Load must leave that mode alone, yet
// still turn on foreign keys, which belong to the connection.
TEST_F(DatabaseTest, AnExistingFileKeepsItsJournalMode) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((config.path() / "old.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t (v)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ok("load", {{"name", "old.db"}});
  EXPECT_EQ(ok("select", {{"db", "old.db"}, {"sql", "PRAGMA journal_mode"}}),
            Json::parse(R"([{"journal_mode":"delete"}])"));
  EXPECT_EQ(ok("select", {{"db", "old.db"}, {"sql", "PRAGMA foreign_keys"}}),
            Json::parse(R"([{"foreign_keys":1}])"));
}

TEST_F(DatabaseTest, RefusesNamesThatAreNotPlainFileNames) {
  // Each must fail as BadArguments. The cases are: empty and dot names, path separators, absolute
  // paths, an embedded NUL (the length 6 keeps it), memory and URI forms, SQLite companion files,
  // hidden names, a wrong extension or case, and a trailing newline.
  for (const std::string& name : std::vector<std::string>{
           "", "..", "../escape.db", "a/b.db", "/tmp/x.db", "x..db", std::string("a\0b.db", 6), ":memory:",
           "file:x.db", "file:x.db?mode=memory", "test.db-wal", "test.db-shm", "test.db-journal", ".db",
           ".hidden.db", "notes.sqlite", "a\\b.db", "x.db\n", "x.DB"}) {
    auto result = call("load", {{"name", name}});
    ASSERT_FALSE(result.ok()) << name;
    EXPECT_EQ(result.error().kind, ErrorKind::BadArguments) << name;
  }
  // The ../ name created nothing one level up.
  EXPECT_FALSE(std::filesystem::exists(config.path().parent_path() / "escape.db"));
  // Only the database of SetUp is there: no file took any of those names.
  for (const auto& entry : std::filesystem::directory_iterator(config.path()))
    EXPECT_TRUE(entry.path().filename().string().starts_with("test.db")) << entry.path();
  // Letters, digits, a hyphen and an underscore before ".db" are accepted, and load answers with
  // the name.
  EXPECT_EQ(ok("load", {{"name", "my-library_2.db"}}), "my-library_2.db");
}

TEST_F(DatabaseTest, DollarNumbersNameValuesByPositionAndMayRepeat) {
  execute("CREATE TABLE writing_stats (date TEXT PRIMARY KEY, words_count INTEGER)");
  // $2 appears twice and binds the same value. The first run inserts 250; the second conflicts on
  // the date and adds 250, giving 500.
  const std::string upsert =
      "INSERT INTO writing_stats (date, words_count) VALUES ($1, $2) "
      "ON CONFLICT(date) DO UPDATE SET words_count = words_count + $2";
  execute(upsert, {"2025-01-31", 250});
  execute(upsert, {"2025-01-31", 250});
  EXPECT_EQ(select("SELECT date, words_count FROM writing_stats"),
            Json::parse(R"([{"date":"2025-01-31","words_count":500}])"));
}

TEST_F(DatabaseTest, BindsEachPlaceholderKind) {
  struct Case {
    const char* sql;
    Json values;
    Json row;
  };
  // $N and ?N take the value at that position, and a bare ? takes the next value in order.
  const Case cases[] = {
      {"SELECT $2 AS a, $1 AS b", {"x", 7}, {{"a", 7}, {"b", "x"}}},
      {"SELECT $1 AS a, $1 AS b", {5}, {{"a", 5}, {"b", 5}}},
      {"SELECT ? AS a, ? AS b", {1, 2}, {{"a", 1}, {"b", 2}}},
      {"SELECT ?2 AS a", {1, 2}, {{"a", 2}}},
      {"SELECT $1 AS a", {1, 2, 3}, {{"a", 1}}},  // values beyond the statement's are unused
  };
  for (const auto& c : cases) {
    auto rows = select(c.sql, c.values);
    ASSERT_EQ(rows.size(), 1u) << c.sql;
    EXPECT_EQ(rows[0], c.row) << c.sql;
  }
}

TEST_F(DatabaseTest, BindsJsonValuesAsTheirSqliteTypes) {
  // The integer 9007199254740993, above 2^53, stays an integer. true binds as integer 1, and 1e3
  // comes back as integer 1000. The object binds as text and -0.5 as real.
  auto rows = select(
      "SELECT typeof($1) a, typeof($2) b, typeof($3) c, typeof($4) d, typeof($5) e, typeof($6) f, $6 AS g, "
      "typeof($7) h, $8 AS i",
      Json::parse(R"([9007199254740993, 2.5, "text", null, true, 1e3, {"k":[1]}, -0.5])"));
  EXPECT_EQ(rows, Json::parse(R"([{"a":"integer","b":"real","c":"text","d":"null","e":"integer","f":"integer",
                                   "g":1000,"h":"text","i":-0.5}])"));
  // The sum is exact (…993 + 1 = …994), so the value was not rounded through a double.
  EXPECT_EQ(select("SELECT $1 + 1 AS n", {9007199254740993}), Json::parse(R"([{"n":9007199254740994}])"));
}

TEST_F(DatabaseTest, GivesRowsWithTheirTypes) {
  auto rows =
      select("SELECT 1 AS i, 1.5 AS r, 'tú' AS t, NULL AS n, x'00ff' AS b, CURRENT_DATE IS NOT NULL AS d");
  // A blob comes back as a list of byte values, UTF-8 text is kept as it is, and a boolean
  // expression gives integer 1.
  EXPECT_EQ(rows, Json::parse(R"([{"i":1,"r":1.5,"t":"tú","n":null,"b":[0,255],"d":1}])"));
  EXPECT_EQ(select("SELECT json_array_length('[1,2,3]') AS n"), Json::parse(R"([{"n":3}])"));
}

TEST_F(DatabaseTest, ATransactionRunsAllOrNothing) {
  execute("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT NOT NULL)");
  // A two-statement transaction whose first statement always inserts 'a' and whose second the
  // caller chooses.
  auto statements = [](Json second) {
    return Json{{"db", "test.db"},
                {"statements", Json::array({Json{{"sql", "INSERT INTO t (v) VALUES ($1)"}, {"values", {"a"}}},
                                            std::move(second)})}};
  };
  Json results = ok("transaction", statements({{"sql", "INSERT INTO t (v) VALUES (?)"}, {"values", {"b"}}}));
  // One result per statement, in order, each with its own rowsAffected and lastInsertId.
  EXPECT_EQ(results, Json::parse(R"([{"rowsAffected":1,"lastInsertId":1},{"rowsAffected":1,"lastInsertId":2}])"));

  // The second statement fails: the first one's row is rolled back with it.
  auto failed = call("transaction", statements({{"sql", "INSERT INTO t (v) VALUES (NULL)"}}));
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().message, "statement 2 of 2: NOT NULL constraint failed: t.v");
  // Still two rows: the 'a' from the failed transaction was rolled back.
  EXPECT_EQ(select("SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":2}])"));

  // Malformed lists are refused before anything runs; the connection is usable afterwards.
  for (Json bad : {Json{{"db", "test.db"}}, Json{{"db", "test.db"}, {"statements", "INSERT"}},
                   Json{{"db", "test.db"}, {"statements", {1}}}}) {
    auto refused = call("transaction", bad);
    ASSERT_FALSE(refused.ok()) << bad;
    EXPECT_EQ(refused.error().kind, ErrorKind::BadArguments);
  }
  // The refusals left no transaction open, so a plain insert still commits.
  execute("INSERT INTO t (v) VALUES ('c')");
  EXPECT_EQ(select("SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":3}])"));
}

TEST_F(DatabaseTest, AnEmptySelectGivesAnEmptyList) {
  execute("CREATE TABLE t (v)");
  auto rows = select("SELECT * FROM t");
  EXPECT_TRUE(rows.is_array());
  EXPECT_TRUE(rows.empty());
}

TEST_F(DatabaseTest, RefusesParametersItCannotFill) {
  // Each case leaves a placeholder without a usable value: $3 with one value, a second ? with
  // none, and named parameters. A values object in place of an array is refused too.
  for (auto [sql, values] : {std::pair<const char*, Json>{"SELECT $3", {1}},
                             {"SELECT ?, ?", {1}},
                             {"SELECT :name", {1}},
                             {"SELECT $name", {1}},
                             {"SELECT @a", {1}}}) {
    EXPECT_EQ(failure("select", sql, values).kind, ErrorKind::BadArguments) << sql;
  }
  EXPECT_EQ(call("select", {{"db", "test.db"}, {"sql", "SELECT 1"}, {"values", {{"a", 1}}}}).error().kind,
            ErrorKind::BadArguments);
}

TEST_F(DatabaseTest, AFailingStatementGivesTheEngineMessageAndChangesNothing) {
  execute("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT NOT NULL)");
  execute("INSERT INTO t VALUES (1, 'a')");
  EXPECT_EQ(failure("execute", "INSERT INTO nope VALUES (1)").message, "no such table: nope");
  EXPECT_EQ(failure("select", "SELECT missing FROM t").message, "no such column: missing");
  EXPECT_EQ(failure("execute", "INSERT INTO t VALUES (1, 'b')").message, "UNIQUE constraint failed: t.id");
  // The second row fails: the first one of the same statement is undone too.
  EXPECT_EQ(failure("execute", "INSERT INTO t VALUES (2, 'b'), (3, NULL)").message,
            "NOT NULL constraint failed: t.v");
  // A syntax error is Failed, not BadArguments, because the engine rejects it and not the argument
  // checks.
  EXPECT_EQ(failure("execute", "INSERT INTO").kind, ErrorKind::Failed);
  EXPECT_EQ(select("SELECT id, v FROM t"), Json::parse(R"([{"id":1,"v":"a"}])"));
}

TEST_F(DatabaseTest, RunsExactlyOneStatementPerCall) {
  execute("CREATE TABLE t (v)");
  // Two statements separated by ; are refused before either runs, as the count of 0 shows; empty
  // SQL is refused as well.
  EXPECT_EQ(failure("execute", "INSERT INTO t VALUES (1); DROP TABLE t").kind, ErrorKind::BadArguments);
  EXPECT_EQ(failure("execute", "").kind, ErrorKind::BadArguments);
  EXPECT_EQ(select("SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":0}])"));
  // A comment after the only statement is not counted as a second statement.
  execute("INSERT INTO t VALUES (1); -- a trailing comment is fine\n");
  EXPECT_EQ(select("SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":1}])"));
}

TEST_F(DatabaseTest, ExecuteReportsRowsAffectedAndLastInsertId) {
  // Creating a table reports 0 for both fields.
  EXPECT_EQ(execute("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, v)"),
            Json::parse(R"({"rowsAffected":0,"lastInsertId":0})"));
  execute("INSERT INTO t (v) VALUES (1)");
  auto inserted = execute("INSERT INTO t (v) VALUES (?)", {2});
  EXPECT_EQ(inserted, Json::parse(R"({"rowsAffected":1,"lastInsertId":2})"));
  EXPECT_EQ(select("SELECT last_insert_rowid() as id"), Json::parse(R"([{"id":2}])"));
  // The update touches both rows, and a SELECT sent through execute reports 0 rows affected.
  EXPECT_EQ(execute("UPDATE t SET v = v + 1")["rowsAffected"], 2);
  EXPECT_EQ(execute("SELECT * FROM t")["rowsAffected"], 0);
}

TEST_F(DatabaseTest, RunsStatementsInTheOrderReceived) {
  execute("CREATE TABLE t (v INTEGER)");
  execute("INSERT INTO t VALUES (0)");
  // Sent without waiting: only the order given makes v = ((0*2+1)*2+2)*2+3 ... come out right.
  std::vector<std::future<CallResult>> pending;
  // Sized before any future is taken, so the references captured by the callbacks stay valid;
  // growing the vector later would move them.
  std::vector<std::promise<CallResult>> promises(20);
  for (int k = 1; k <= 20; ++k) {
    auto& promise = promises[std::size_t(k - 1)];
    pending.push_back(promise.get_future());
    service.call(Call{"database",
                      "execute",
                      {{"db", "test.db"}, {"sql", "UPDATE t SET v = v * 2 + $1"}, {"values", {k}}}},
                 [&promise](CallResult r) { promise.set_value(std::move(r)); });
  }
  for (auto& f : pending) ASSERT_TRUE(f.get().ok());
  std::int64_t expected = 0;
  // Repeats the same recurrence in order; because each step doubles the previous value, any other
  // order gives a different number.
  for (int k = 1; k <= 20; ++k) expected = expected * 2 + k;
  EXPECT_EQ(select("SELECT v FROM t")[0]["v"], expected);
}

TEST_F(DatabaseTest, UnknownHandlesFail) {
  auto result = call("select", {{"db", "other.db"}, {"sql", "SELECT 1"}});
  ASSERT_FALSE(result.ok());
  // The message names the handle that was not loaded.
  EXPECT_EQ(result.error().message, "database not loaded: other.db");
}

}  // namespace
}  // namespace inkwarden
