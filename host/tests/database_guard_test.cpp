// The database guard: statements a hostile page could send are refused, the program's own SQL passes, and
// no single call can take the program down (huge values, huge answers, runaway queries).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <future>
#include <optional>
#include <set>

#include "services/database_service.h"
#include "support/temp_folder.h"

namespace inkwarden {
namespace {

// Wraps one DatabaseService over a folder and loads "test.db" on construction, so each test starts
// with that database open; a failed load only records an expectation failure.
class GuardedDatabase {
 public:
  explicit GuardedDatabase(const std::filesystem::path& folder, DatabaseLimits limits = {})
      : service_(folder, limits) {
    EXPECT_TRUE(call("load", {{"name", "test.db"}}).ok());
  }

  // Every operation except load gets the db handle, since load takes a name instead. The service
  // answers through a callback. The promise turns that into a blocking call, and capturing it by
  // reference holds because get() waits until the callback has set the value.
  CallResult call(const std::string& operation, Json args) {
    if (operation != "load") args["db"] = "test.db";
    std::promise<CallResult> promise;
    service_.call(Call{"database", operation, std::move(args)},
                  [&](CallResult r) { promise.set_value(std::move(r)); });
    return promise.get_future().get();
  }
  // Values default to an empty array, so statements without placeholders bind nothing.
  CallResult statement(const std::string& operation, const std::string& sql, Json values = Json::array()) {
    return call(operation, {{"sql", sql}, {"values", std::move(values)}});
  }
  Json ok(const std::string& operation, const std::string& sql, Json values = Json::array()) {
    auto result = statement(operation, sql, std::move(values));
    EXPECT_TRUE(result.ok()) << sql << ": " << (result.ok() ? "" : result.error().message);
    return result.ok() ? std::get<Json>(result->value) : Json();
  }
  // Every statement of the list must pass.
  void runAll(const std::vector<std::string>& statements) {
    for (const auto& sql : statements) ok("execute", sql);
  }
  void shutdown() { service_.shutdown(); }

 private:
  DatabaseService service_;
};

// Gives a string on success as well, so a search for the expected refusal text fails the check
// instead of needing an error that is not there.
std::string errorOf(const CallResult& result) { return result.ok() ? "(no error)" : result.error().message; }

// Files under `root`, as paths relative to it.
std::set<std::string> filesUnder(const std::filesystem::path& root) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (!entry.is_directory()) files.insert(std::filesystem::relative(entry.path(), root).string());
  return files;
}

// Opens the file read-only with raw SQLite, outside the service, and returns the first row of
// integrity_check ("ok" for a sound file) or "cannot open".
std::string integrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  // Called whether or not the open succeeded, since a failed open can still hand back a handle
  // that must be released.
  sqlite3_close(db);
  return answer;
}

// db is an optional so a test can destroy the service, closing its database, and build it again.
// It does this to stand for a restart or to use other limits; in_place builds the first one over
// config as the fixture starts.
class DatabaseGuardTest : public ::testing::Test {
 protected:
  testing::TempFolder home;
  std::filesystem::path config = home / ".config/com.brelvik.inkwarden";
  std::optional<GuardedDatabase> db{std::in_place, config};
};

TEST_F(DatabaseGuardTest, RefusesHostileStatementsAndLeavesTheFileWhole) {
  db->runAll({"CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)", "INSERT INTO t (v) VALUES ('kept')"});
  // A target outside the config folder; the file scan further on shows that nothing was created
  // there.
  const std::string outside = (home / "stolen.db").string();
  struct Case {
    const char* operation;
    std::string sql;
    Json values;
    // A fragment that must appear in the refusal message, not the whole message.
    const char* says;  // part of the error message
  };
  // The cases vary keyword case, comments, whitespace and quoting, and give file names both inline
  // and as bound values. Each refusal must therefore hold for every way of writing the same
  // statement.
  const Case cases[] = {
      // Other database files: attach, and the copy VACUUM INTO writes.
      {"execute", "ATTACH DATABASE '" + outside + "' AS evil", {}, "other database files"},
      {"execute", "attach $1 as evil", {outside}, "other database files"},
      {"execute", "ATTACH 'file:" + outside + "?mode=rwc' AS evil", {}, "other database files"},
      {"execute", "/* note */ aTtAcH/**/DATABASE\n\t'" + outside + "'AS evil", {}, "other database files"},
      {"execute", "ATTACH ':memory:' AS scratch", {}, "other database files"},
      {"execute", "DETACH DATABASE evil", {}, "other database files"},
      {"execute", "VACUUM INTO '" + outside + "'", {}, "other database files"},
      {"execute", "vacuum into ?", {outside}, "other database files"},
      // The schema table, directly and through the pragma that would open it.
      {"execute", "PRAGMA writable_schema=ON", {}, "PRAGMA writable_schema is not allowed"},
      {"execute", "pragma MAIN.Writable_Schema = 1", {}, "is not allowed"},
      {"execute", "UPDATE sqlite_master SET sql = 'CREATE TABLE t (x)' WHERE name = 't'", {}, "may not be modified"},
      {"execute", "update SQLITE_SCHEMA set sql = $1", {"garbage"}, "may not be modified"},
      {"execute", "DELETE FROM sqlite_master", {}, "may not be modified"},
      // Settings that would turn safety off.
      {"execute", "PRAGMA journal_mode=OFF", {}, "PRAGMA journal_mode may be read but not set"},
      {"execute", "PRAGMA foreign_keys = 0", {}, "may be read but not set"},
      {"execute", "PRAGMA synchronous = OFF", {}, "is not allowed"},
      {"execute", "PRAGMA schema_version = 1", {}, "is not allowed"},
      // Code pointers in and out, and libraries.
      {"select", "SELECT fts3_tokenizer('simple')", {}, "function fts3_tokenizer() is not allowed"},
      {"select", "SELECT FTS3_TOKENIZER($1, x'4141414141414141')", {"simple"}, "is not allowed"},
      {"execute", "CREATE VIRTUAL TABLE f USING fts3(a, tokenize=simple)", {}, "module fts3"},
      {"execute", "CREATE VIRTUAL TABLE f USING fts4(a)", {}, "module fts4"},
      {"select", "SELECT load_extension('/tmp/x.so')", {}, "function load_extension() is not allowed"},
      // Transactions only through database.transaction.
      {"execute", "BEGIN", {}, "use database.transaction"},
      {"execute", "begin immediate transaction", {}, "use database.transaction"},
      {"execute", "SAVEPOINT s", {}, "use database.transaction"},
      {"execute", "CREATE TEMP TRIGGER spy AFTER INSERT ON t BEGIN SELECT 1; END", {}, "temporary"},
      {"execute", "CREATE TEMPORARY TABLE scratch (x)", {}, "temporary"},
  };
  // Every case must fail, and its message must contain the case's fragment.
  for (const auto& c : cases) {
    auto result = db->statement(c.operation, c.sql, c.values);
    ASSERT_FALSE(result.ok()) << c.sql;
    EXPECT_NE(result.error().message.find(c.says), std::string::npos) << c.sql << ": " << result.error().message;
  }
  // Inside a transaction the refusal undoes the whole list.
  auto listed = db->call("transaction", {{"statements",
                                          {{{"sql", "INSERT INTO t (v) VALUES ('lost')"}},
                                           {{"sql", "ATTACH $1 AS evil"}, {"values", {outside}}}}}});
  EXPECT_EQ(errorOf(listed), "statement 2 of 2: statement refused: other database files cannot be used "
                             "(ATTACH, DETACH, VACUUM)");

  EXPECT_EQ(db->ok("select", "SELECT v FROM t"), Json::parse(R"([{"v":"kept"}])"));
  EXPECT_EQ(db->ok("select", "PRAGMA journal_mode"), Json::parse(R"([{"journal_mode":"wal"}])"));
  EXPECT_EQ(db->ok("select", "PRAGMA foreign_keys"), Json::parse(R"([{"foreign_keys":1}])"));
  // Nothing was written anywhere but the database's own files.
  for (const auto& file : filesUnder(home.path()))
    EXPECT_TRUE(file.starts_with(".config/com.brelvik.inkwarden/test.db")) << file;

  // After a restart the file is whole and opens as before.
  db.reset();
  EXPECT_EQ(integrityOf(config / "test.db"), "ok");
  // Rebuilding over the same folder loads test.db again in the constructor.
  db.emplace(config);
  EXPECT_EQ(db->ok("select", "SELECT v FROM t"), Json::parse(R"([{"v":"kept"}])"));
}

// What the interface's schema set-up and stores send at every start, and what a restore needs.
TEST_F(DatabaseGuardTest, TheProgramsOwnStatementsPass) {
  // The guard must let these through: CREATE ... IF NOT EXISTS, ALTER TABLE ADD COLUMN, and
  // creating an index and a view and dropping the view.
  db->runAll({
      "CREATE TABLE IF NOT EXISTS novels (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL, "
      "created_at DATETIME DEFAULT CURRENT_TIMESTAMP)",
      "CREATE TABLE IF NOT EXISTS settings (id INTEGER PRIMARY KEY DEFAULT 1, name TEXT DEFAULT 'Escritor Anónimo')",
      "CREATE TABLE IF NOT EXISTS characters (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, name TEXT, "
      "secondary_novels TEXT DEFAULT '[]', FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE CASCADE)",
      "CREATE TABLE IF NOT EXISTS lexicon (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, word TEXT NOT "
      "NULL, UNIQUE(novel_id, word))",
      "ALTER TABLE settings ADD COLUMN ai_metadata TEXT DEFAULT '{}'",
      "CREATE INDEX IF NOT EXISTS characters_by_novel ON characters (novel_id)",
      "CREATE VIEW IF NOT EXISTS titles AS SELECT title FROM novels",
      "DROP VIEW titles",
  });
  db->ok("execute", "INSERT INTO settings (id, name) VALUES (1, $1)", {"Escritor Anónimo"});
  db->ok("execute", "INSERT INTO novels (title) VALUES ($1)", {"La sombra del faro"});
  db->ok("execute", "INSERT INTO characters (novel_id, name, secondary_novels) VALUES (1, 'Ana', '[1]')");
  db->ok("execute", "INSERT OR IGNORE INTO lexicon (novel_id, word) VALUES (1, 'faro')");

  // The set-up reads every table's columns in one query, and one table's through the pragma.
  auto columns = db->ok("select",
                        "SELECT m.name AS tbl, p.name AS col FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                        "WHERE m.type = 'table' AND m.name = 'settings'");
  EXPECT_EQ(columns.size(), 3u);
  EXPECT_EQ(db->ok("select", "PRAGMA table_info(settings)").size(), 3u);
  for (const char* read : {"PRAGMA foreign_key_list(characters)", "PRAGMA index_list(characters)",
                           "PRAGMA integrity_check", "PRAGMA user_version", "PRAGMA database_list",
                           "SELECT last_insert_rowid() AS id"})
    db->ok("select", read);
  // $1 appears twice and binds the same value both times. json_each walks the stored '[1]', so
  // 'Ana' would match through either her novel_id or that list.
  EXPECT_EQ(db->ok("select",
                   "SELECT c.name FROM characters c WHERE c.novel_id = $1 OR EXISTS "
                   "(SELECT 1 FROM json_each(c.secondary_novels) WHERE value = $1)",
                   {1}),
            Json::parse(R"([{"name":"Ana"}])"));
  // A recursive query with a stop condition passes; 1 + 2 + 3 gives 6.
  EXPECT_EQ(db->ok("select", "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3) "
                             "SELECT sum(x) AS s FROM n"),
            Json::parse(R"([{"s":6}])"));
  // A full restore clears the rows and the id counters.
  db->runAll({"DELETE FROM characters", "DELETE FROM novels", "DELETE FROM sqlite_sequence"});
  // With the counter cleared, the new novel gets id 1 again, not 2.
  EXPECT_EQ(db->ok("execute", "INSERT INTO novels (title) VALUES ('Otra')")["lastInsertId"], 1);
}

// The search index: an FTS5 table kept by triggers, queried with MATCH and rebuilt.
TEST_F(DatabaseGuardTest, FullTextSearchTablesAndTheirTriggersWork) {
  // fts5 is allowed where fts3 and fts4 were refused. search is an external-content index over
  // chapters keyed by id, and the three triggers keep it in step. The ('delete', ...) insert form
  // removes old values from the index.
  db->runAll({
      "CREATE TABLE chapters (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, content TEXT)",
      "CREATE VIRTUAL TABLE IF NOT EXISTS search USING fts5(title, content, content='chapters', "
      "content_rowid='id', tokenize='unicode61 remove_diacritics 2')",
      "CREATE TRIGGER chapters_ai AFTER INSERT ON chapters BEGIN INSERT INTO search(rowid, title, content) "
      "VALUES (new.id, new.title, new.content); END",
      "CREATE TRIGGER chapters_ad AFTER DELETE ON chapters BEGIN INSERT INTO search(search, rowid, title, "
      "content) VALUES ('delete', old.id, old.title, old.content); END",
      "CREATE TRIGGER chapters_au AFTER UPDATE ON chapters BEGIN INSERT INTO search(search, rowid, title, "
      "content) VALUES ('delete', old.id, old.title, old.content); INSERT INTO search(rowid, title, content) "
      "VALUES (new.id, new.title, new.content); END",
  });
  db->ok("execute", "INSERT INTO chapters (title, content) VALUES ($1, $2)", {"Uno", "<p>La canción del faro</p>"});
  db->ok("execute", "INSERT INTO chapters (title, content) VALUES ($1, $2)", {"Dos", "<p>Niebla en el puerto</p>"});
  const std::string find = "SELECT rowid AS id FROM search WHERE search MATCH $1 ORDER BY rank";
  EXPECT_EQ(db->ok("select", find, {"cancion"}), Json::parse(R"([{"id":1}])"));  // diacritics removed
  // The update trigger removes the old text before adding the new, so "faro" no longer matches.
  db->ok("execute", "UPDATE chapters SET content = 'Sin canciones' WHERE id = 1");
  EXPECT_EQ(db->ok("select", find, {"faro"}), Json::array());
  // The delete trigger takes chapter 2 out of the index.
  db->ok("execute", "DELETE FROM chapters WHERE id = 2");
  EXPECT_EQ(db->ok("select", find, {"puerto"}), Json::array());

  // 'rebuild' re-reads every row of chapters; afterwards the updated content is found by its new
  // word.
  db->ok("execute", "INSERT INTO search(search) VALUES ('rebuild')");
  EXPECT_EQ(db->ok("select", find, {"canciones"}), Json::parse(R"([{"id":1}])"));
  // The index's own tables are written only by the index.
  EXPECT_NE(errorOf(db->statement("execute", "DELETE FROM search_data")).find("may not be modified"),
            std::string::npos);
  // Dropping the virtual table itself is allowed.
  db->ok("execute", "DROP TABLE search");
}

TEST_F(DatabaseGuardTest, TransactionsGoThroughTheTransactionOperation) {
  db->ok("execute", "CREATE TABLE t (v INTEGER NOT NULL)");
  // Builds one INSERT per value; call adds the db handle.
  auto inserts = [](std::vector<Json> values) {
    Json statements = Json::array();
    for (auto& v : values) statements.push_back({{"sql", "INSERT INTO t VALUES ($1)"}, {"values", {v}}});
    return Json{{"statements", statements}};
  };
  ASSERT_TRUE(db->call("transaction", inserts({1, 2, 3})).ok());
  // nullptr binds NULL against NOT NULL, so 4 is rolled back along with the failing row.
  EXPECT_FALSE(db->call("transaction", inserts({4, nullptr})).ok());
  // BEGIN sent on its own is refused, so no transaction is left open behind a page that went away.
  EXPECT_FALSE(db->statement("execute", "BEGIN").ok());
  // COMMIT on its own is refused as well.
  EXPECT_FALSE(db->statement("execute", "COMMIT").ok());
  ASSERT_TRUE(db->call("transaction", inserts({5})).ok());
  // 4 is absent and 5 is present, so the refusals left the connection usable and no transaction
  // open.
  EXPECT_EQ(db->ok("select", "SELECT group_concat(v) AS v FROM t"), Json::parse(R"([{"v":"1,2,3,5"}])"));
}

TEST_F(DatabaseGuardTest, TheDefaultLimitsCarryWhatTheProgramStores) {
  // A long chapter's HTML and a sheet with a few inline pictures.
  db->ok("execute", "CREATE TABLE t (v TEXT)");
  // 3 << 20 is 3 MiB, and the next value 20 << 20 is 20 MiB; both must fit under the default
  // limits.
  const std::string chapter(3 << 20, 'a');
  db->ok("execute", "INSERT INTO t VALUES ($1)", {chapter});
  db->ok("execute", "INSERT INTO t VALUES ($1)", {std::string(20 << 20, 'b')});
  auto rows = db->ok("select", "SELECT v FROM t");
  ASSERT_EQ(rows.size(), 2u);
  // The whole 3 MiB string comes back unchanged, so nothing was cut.
  EXPECT_EQ(rows[0]["v"], chapter);
}

TEST_F(DatabaseGuardTest, OneCallCannotTakeTheProgramDown) {
  // The service with default limits is destroyed before one with small limits is built over the
  // same folder.
  db.reset();
  DatabaseLimits limits;
  // 300 ms, 1 MiB (1 << 20 = 1048576 bytes) for answers and values, and 4096 bytes of SQL; the
  // expected messages quote these limits as "0.3 s" and "1 MiB".
  limits.statementTime = std::chrono::milliseconds(300);
  limits.answerBytes = std::size_t(1) << 20;
  limits.valueBytes = 1 << 20;
  limits.sqlBytes = 4096;
  db.emplace(config, limits);
  db->ok("execute", "CREATE TABLE t (v)");

  // A recursive query with no stop condition, so only the guard's limits can end it.
  const std::string forever = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) ";
  struct Case {
    const char* operation;
    std::string sql;
    const char* says;
  };
  // The two big blobs break the value limit; the 200000-byte blob is under it, but the answer
  // carrying it breaks the answer limit. Endless rows fill the answer, while count(*) and INSERT
  // produce no rows and so run into the time limit. The 5000-character literal exceeds the
  // 4096-byte SQL limit.
  const Case cases[] = {
      {"select", "SELECT zeroblob(500000000) AS b", "string or blob too big"},
      {"execute", "INSERT INTO t VALUES (randomblob(20000000))", "string or blob too big"},
      {"select", "SELECT randomblob(200000) AS b", "the answer is larger than 1 MiB"},
      {"select", forever + "SELECT x FROM c", "the answer is larger than 1 MiB"},
      {"select", forever + "SELECT count(*) FROM c", "the statement ran longer than 0.3 s and was stopped"},
      {"execute", forever + "INSERT INTO t SELECT x FROM c", "ran longer than 0.3 s"},
      {"select", "SELECT '" + std::string(5000, 'x') + "'", "statement too long"},
  };
  // After every stopped call the next ordinary select must still answer, with the table still
  // empty.
  for (const auto& c : cases) {
    EXPECT_NE(errorOf(db->statement(c.operation, c.sql)).find(c.says), std::string::npos) << c.sql;
    // The next call is answered as usual.
    EXPECT_EQ(db->ok("select", "SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":0}])"));
  }
  // The first insert succeeds, then the second is stopped. The later count of 0 shows that the
  // time limit rolled back the whole list.
  auto stopped = db->call("transaction", {{"statements",
                                           {{{"sql", "INSERT INTO t VALUES (1)"}},
                                            {{"sql", forever + "INSERT INTO t SELECT x FROM c"}}}}});
  EXPECT_NE(errorOf(stopped).find("statement 2 of 2: the statement ran longer"), std::string::npos);
  EXPECT_EQ(db->ok("select", "SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":0}])"));
}

}  // namespace
}  // namespace inkwarden
