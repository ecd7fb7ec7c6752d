/*
 * Tests BackupService against a real DatabaseService in a temporary home. A small copy of the
 * library's schema and rows is loaded before each test; archives are then made, damaged and
 * restored, and every table's rows are compared before and after. Calls go through the services'
 * asynchronous call interface and are waited on with a promise, and streamed operations are judged
 * by their last event line. Two helpers build one-entry ZIP archives by hand, stored or deflated,
 * so that restore can be fed input the service itself would never write.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <future>

#include "backup/backup_document.h"
#include "backup/zip.h"
#include "services/backup_service.h"
#include "services/database_service.h"
#include "services/downloads_service.h"
#include "support/event_lines.h"
#include "support/file_checks.h"
#include "support/temp_folder.h"

namespace inkwarden {
namespace {

namespace fs = std::filesystem;
using testing::EventLines;
using testing::readText;

// The library's tables in small: the columns, keys and cascades the restore meets.
const char* const kSchema[] = {
    "CREATE TABLE novels (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL, status TEXT DEFAULT 'active', "
    "metadata TEXT DEFAULT '{}')",
    "CREATE TABLE chapters (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, title TEXT, content TEXT, "
    "word_count INTEGER DEFAULT 0, FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE CASCADE)",
    "CREATE TABLE characters (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, name TEXT NOT NULL, "
    "metadata TEXT, secondary_novels TEXT DEFAULT '[]', FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE "
    "CASCADE)",
    "CREATE TABLE settings (id INTEGER PRIMARY KEY DEFAULT 1, name TEXT DEFAULT 'Escritor Anónimo', theme TEXT "
    "DEFAULT 'dark', ai_metadata TEXT DEFAULT '{}')",
    "CREATE TABLE writing_stats (id INTEGER PRIMARY KEY AUTOINCREMENT, date TEXT UNIQUE, words_count INTEGER "
    "DEFAULT 0, goal INTEGER DEFAULT 1000)",
    "CREATE TABLE notes (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, title TEXT, FOREIGN KEY "
    "(novel_id) REFERENCES novels (id) ON DELETE CASCADE)",
    "CREATE TABLE chapter_snapshots (id INTEGER PRIMARY KEY AUTOINCREMENT, chapter_id INTEGER, content TEXT, "
    "FOREIGN KEY (chapter_id) REFERENCES chapters (id) ON DELETE CASCADE)",
    "CREATE TABLE plot_edges (id TEXT PRIMARY KEY, novel_id INTEGER, source TEXT, target TEXT, FOREIGN KEY "
    "(novel_id) REFERENCES novels (id) ON DELETE CASCADE)",
    "CREATE TABLE lexicon (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, word TEXT NOT NULL, "
    "UNIQUE(novel_id, word), FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE CASCADE)",
    "CREATE TABLE world_relationships (id TEXT, novel_id INTEGER, source TEXT, target TEXT, label TEXT)",
};
// sqlite_sequence is compared too, so the AUTOINCREMENT counters must come back with the rows.
const char* const kTables[] = {"novels",    "chapters",          "characters", "settings",
                               "writing_stats", "notes",         "chapter_snapshots", "plot_edges",
                               "lexicon",   "world_relationships", "sqlite_sequence"};

// Rows chosen to test escaping and types: non-ASCII titles, quotes, newlines, tabs and
// backslashes, a fractional word count, an API key in ai_metadata, and lexicon words that differ
// only in case.
const char* const kLibrary[] = {
    "INSERT INTO novels (id, title, metadata) VALUES (3, 'La llave', '{\"a\":1}'), (7, 'Ñandú «dos»', '{}')",
    "INSERT INTO chapters (id, novel_id, title, content, word_count) VALUES (10, 3, 'Uno', '<p>—¿Dónde?</p>', 1), "
    "(11, 7, 'Dos', '<p>a\nb\tc \"q\" \\\\</p>', 2)",
    "INSERT INTO characters (novel_id, name, metadata) VALUES (3, 'Elena', NULL)",
    "INSERT INTO settings (id, name, theme, ai_metadata) VALUES (1, 'Ana', 'jade-sanctuary', "
    "'{\"openai\":\"sk-secret\",\"gemini\":\"\",\"claude\":\"\"}')",
    "INSERT INTO writing_stats (date, words_count) VALUES ('2026-12-01', 250), ('2026-12-02', 0.5)",
    "INSERT INTO notes (novel_id, title) VALUES (7, 'Idea')",
    "INSERT INTO chapter_snapshots (chapter_id, content) VALUES (10, 'versión 1')",
    "INSERT INTO plot_edges (id, novel_id, source, target) VALUES ('e1', 3, 'ch-10', 'note-1')",
    "INSERT INTO lexicon (novel_id, word) VALUES (3, 'Aldaria'), (7, 'aldaria')",
    "INSERT INTO world_relationships (id, novel_id, source, target, label) VALUES ('w1', 3, 'a', 'b', 'aliados')",
};

// Builds a one-entry ZIP whose data is raw deflate (method 8). The data is packed with zlib, the
// packed bytes are wrapped in a stored archive, and both headers are then patched.
std::string deflatedZip(const std::string& name, const std::string& data) {
  // compressBound plus slack is enough for a single deflate call with Z_FINISH to write all its
  // output.
  std::string packed(compressBound(uLong(data.size())) + 64, '\0');
  z_stream stream{};
  // Negative window bits give raw deflate with no zlib header, which is the form a ZIP entry
  // holds.
  deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = uInt(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = uInt(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  // A stored archive of the packed bytes, relabelled: method 8, the real CRC and the unpacked size.
  std::string archive = beginStoredZip(name) + packed;
  finishStoredZip(archive, name, 2026, 12, 1, 12, 0, 0);
  auto set16 = [&](std::size_t at, std::uint16_t v) {
    archive[at] = char(v & 0xff);
    archive[at + 1] = char(v >> 8);
  };
  auto set32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) archive[at + std::size_t(i)] = char((v >> (8 * i)) & 0xff);
  };
  std::uint32_t crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
  // The archive ends with a 22-byte end record, preceded by a 46-byte central header and the name.
  // No extra field or comment is expected, so for "database.json" the central header starts 81
  // bytes before the end.
  std::size_t central = archive.size() - 22 - 46 - name.size();
  for (std::size_t header : {std::size_t(0), central}) {
    std::size_t shift = header == 0 ? 0 : 2;  // the central header has "version made by" first
    // In the local header, offset 8 is the method, 14 the CRC and 22 the unpacked size. The
    // compressed size at 18 keeps the packed length the stored archive already recorded.
    set16(header + 8 + shift, 8);
    set32(header + 14 + shift, crc);
    set32(header + 22 + shift, std::uint32_t(data.size()));
  }
  return archive;
}

// One entry saved without compression, as finishStoredZip completes it.
std::string storedZip(const std::string& name, const std::string& data) {
  std::string archive = beginStoredZip(name) + data;
  finishStoredZip(archive, name, 2026, 12, 1, 12, 0, 0);
  return archive;
}

class BackupTest : public ::testing::Test {
 protected:
  testing::TempFolder home;
  // A plain field that the service's clock lambda reads, so tests move time by adding to it.
  std::chrono::system_clock::time_point clock = std::chrono::sys_days{std::chrono::December / 1 / 2026} + std::chrono::hours(9);
  DatabaseService database{home / "config"};
  DownloadsService downloads{home / "Downloads"};
  // The lambda captures this, so the service sees every later change to clock.
  BackupService backup{database, downloads, home / "config" / "backups", [this] { return clock; }};

  void SetUp() override {
    // An ASSERT in SetUp stops the test if the database fails to load or the schema and rows are
    // not created.
    ASSERT_TRUE(run("database", "load", {{"name", "inkwarden.db"}}).ok());
    Json statements = Json::array();
    for (const char* sql : kSchema) statements.push_back({{"sql", sql}});
    for (const char* sql : kLibrary) statements.push_back({{"sql", sql}});
    auto made = run("database", "transaction", {{"db", "inkwarden.db"}, {"statements", statements}});
    ASSERT_TRUE(made.ok()) << made.error().message;
  }
  void TearDown() override { database.shutdown(); }

  // Blocks until the service's callback fills the promise. The callback holds promise by
  // reference, and promise lives until get returns.
  CallResult run(const std::string& service, const std::string& operation, Json args, std::string bytes = {}) {
    std::promise<CallResult> promise;
    Call call{service, operation, std::move(args), std::move(bytes)};
    auto done = [&promise](CallResult result) { promise.set_value(std::move(result)); };
    if (service == "database")
      database.call(call, done);
    else
      backup.call(call, done);
    return promise.get_future().get();
  }
  Json select(const std::string& sql) {
    auto rows = run("database", "select", {{"db", "inkwarden.db"}, {"sql", sql}});
    EXPECT_TRUE(rows.ok()) << sql;
    return rows.ok() ? std::get<Json>(rows->value) : Json();
  }
  void execute(const std::string& sql) {
    auto done = run("database", "execute", {{"db", "inkwarden.db"}, {"sql", sql}});
    EXPECT_TRUE(done.ok()) << sql << ": " << (done.ok() ? "" : done.error().message);
  }
  // Every row of every table, ids and counters included.
  std::string checksum() {
    std::string all;
    // ORDER BY 1 sorts on the first column, so each dump is the same whatever order the rows come
    // back in.
    for (const char* table : kTables) all += std::string(table) + select(std::string("SELECT * FROM ") + table + " ORDER BY 1").dump();
    return all;
  }
  // The stream's last line: {"done": …} or {"error": …}.
  Json streamed(const std::string& operation, Json args, std::string bytes = {}) {
    auto started = run("backup", operation, std::move(args), std::move(bytes));
    // A call that fails to start becomes an error line, so callers check one shape.
    if (!started) return Json{{"error", started.error().message}};
    return EventLines(*started).last();
  }
  std::string makeArchive() {
    Json done = streamed("create", {{"db", "inkwarden.db"}});
    EXPECT_TRUE(done.contains("done")) << done.dump();
    // The done event gives the archive's path, and the whole file is read back.
    return readText(done["done"]["path"].get<std::string>());
  }
  std::vector<std::string> kept() {
    std::vector<std::string> names;
    // Sorted, so that the dated names put the oldest first and the newest last.
    for (const auto& entry : fs::directory_iterator(home / "config" / "backups")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(BackupTest, ARoundTripKeepsEveryRowAndNoKey) {
  const std::string before = checksum();
  const std::string archive = makeArchive();
  auto json = readZipEntry(archive, "database.json");
  ASSERT_TRUE(json.ok());
  // Written as JSON.stringify(doc, null, 2) writes it: two spaces, the lists in their order.
  EXPECT_TRUE(json->starts_with("{\n  \"version\": \"1.0\",\n  \"timestamp\": \"2026-12-01T09:00:00.000Z\",\n  \"novels\": [\n    {\n      \"id\": 3,"));
  // Each list key must appear as a top-level member at two-space indent, after the previous one.
  std::size_t last = 0;
  for (const auto& list : backupLists()) {
    auto at = json->find("\n  \"" + std::string(list.key) + "\": [");
    ASSERT_NE(at, std::string::npos) << list.key;
    EXPECT_GT(at, last) << list.key;
    last = at;
  }
  // A fractional value keeps its written form.
  EXPECT_NE(json->find("\"words_count\": 0.5"), std::string::npos);
  // The API key never reaches the archive; ai_metadata holds kBlankKeySet instead.
  EXPECT_EQ(json->find("sk-secret"), std::string::npos);
  EXPECT_EQ(Json::parse(*json)["settings"][0]["ai_metadata"], kBlankKeySet);

  // Changes made after the backup give the restore something to put back; the cascade also removes
  // novel 3's chapters, character, edges and lexicon.
  execute("DELETE FROM novels WHERE id = 3");
  execute("DELETE FROM world_relationships");
  execute("UPDATE settings SET ai_metadata = '{}'");
  for (int time = 0; time < 2; ++time) {  // twice: the same content both times
    Json done = streamed("restore", {{"db", "inkwarden.db"}}, archive);
    ASSERT_TRUE(done.contains("done")) << done.dump();
  }
  // The key is put back by hand before the full comparison, since the archive holds none.
  execute(std::string("UPDATE settings SET ai_metadata = '") + "{\"openai\":\"sk-secret\",\"gemini\":\"\",\"claude\":\"\"}'");
  EXPECT_EQ(checksum(), before);
  // The counters came back with the rows: the next novel gets the next id, not a reused one.
  execute("INSERT INTO novels (title) VALUES ('Nueva')");
  // Novels 3 and 7 came back along with the counter at 7, so the new row gets 8.
  EXPECT_EQ(select("SELECT max(id) AS id FROM novels")[0]["id"], 8);
}

TEST_F(BackupTest, AMalformedArchiveChangesNothing) {
  const std::string good = *readZipEntry(makeArchive(), "database.json");
  std::string wrongSize = storedZip("database.json", good);
  // Announce 3 GB unpacked in the central directory.
  std::size_t central = wrongSize.size() - 22 - 46 - std::strlen("database.json");
  for (std::size_t at : {central + 20, central + 24}) {
    std::uint32_t huge = 3'000'000'000u;
    for (int i = 0; i < 4; ++i) wrongSize[at + std::size_t(i)] = char((huge >> (8 * i)) & 0xff);
  }
  Json orphan = Json::parse(good);
  // A chapter pointing at a novel id that does not exist must fail on its foreign key.
  orphan["chapters"].push_back({{"id", 99}, {"novel_id", 12345}, {"title", "huérfano"}});
  struct Case {
    const char* what;
    std::string archive;
    std::string message;
  };
  const std::vector<Case> cases{
      {"not a ZIP", "just some text, not an archive", "not a ZIP"},
      {"empty file", "", "not a ZIP"},
      {"no database.json", storedZip("other.json", good), kMissingDatabaseJson},
      {"invalid JSON", storedZip("database.json", good.substr(0, good.size() / 2)), "not valid JSON"},
      {"not an object", storedZip("database.json", "[1, 2]"), "not a JSON object"},
      {"a list that is an object", storedZip("database.json", R"({"novels": {"id": 1}})"), "novels is not a list"},
      {"a list of numbers", storedZip("database.json", R"({"novels": [], "chapters": [1, 2]})"), "not a list of objects"},
      {"more than 2 GiB", wrongSize, "2 GiB"},
      {"more than 100 times its size", deflatedZip("database.json", "{\"novels\": []" + std::string(1 << 20, ' ') + "}"),
       "100 times"},
      {"damaged entry", [&] {
         std::string a = storedZip("database.json", good);
         // The 30-byte local header and the 13-byte name end at 43, so byte 60 lies in the entry's
         // data and flipping one bit breaks its CRC.
         a[60] ^= 1;
         return a;
       }(), "checksum"},
      {"a row that cannot be inserted", storedZip("database.json", orphan.dump()), "FOREIGN KEY"},
  };
  const std::string before = checksum();
  for (const auto& c : cases) {
    Json done = streamed("restore", {{"db", "inkwarden.db"}}, c.archive);
    ASSERT_TRUE(done.contains("error")) << c.what << ": " << done.dump();
    EXPECT_NE(done["error"].get<std::string>().find(c.message), std::string::npos) << c.what << ": " << done.dump();
    // Each failure must leave every row as it was, shown by an unchanged checksum.
    EXPECT_EQ(checksum(), before) << c.what;
  }
}

TEST_F(BackupTest, MembersThatAreNotColumnsNeverReachTheStatement) {
  Json document = Json::parse(*readZipEntry(makeArchive(), "database.json"));
  // The first row names the columns: a later row's extra member is left out, a missing one is null.
  document["novels"] = Json::array({
      {{"id", 1}, {"title\"); DROP TABLE novels; --", "x"}, {"title", "Primera"}, {"bogus", 1}},
      {{"id", 2}, {"title", "Segunda"}, {"status", "archived"}},
  });
  document["chapters"] = Json::array();
  document["characters"] = Json::array();
  document["notes"] = Json::array();
  document["chapter_snapshots"] = Json::array();
  document["plot_edges"] = Json::array();
  document["lexicon"] = Json::array();
  document.erase("world_relationships");  // an archive of an older copy: that table is left alone
  Json done = streamed("restore", {{"db", "inkwarden.db"}}, storedZip("database.json", document.dump()));
  ASSERT_TRUE(done.contains("done")) << done.dump();
  EXPECT_EQ(select("SELECT id, title, status FROM novels ORDER BY id"),
            Json::parse(R"([{"id":1,"title":"Primera","status":"active"},{"id":2,"title":"Segunda","status":"active"}])"));
  // The one row is still there, because the archive lacked that list.
  EXPECT_EQ(select("SELECT count(*) AS n FROM world_relationships")[0]["n"], 1);
}

TEST_F(BackupTest, ARestoreFirstKeepsWhatItReplaces) {
  const std::string archive = makeArchive();
  // Written after the archive was made, so the restore removes it.
  execute("INSERT INTO novels (id, title) VALUES (20, 'Escrita después')");
  Json done = streamed("restore", {{"db", "inkwarden.db"}}, archive);
  ASSERT_TRUE(done.contains("done")) << done.dump();
  std::string safeguard = done["done"]["safeguard"];
  // A restore first saves the current library as a _previa.zip safeguard and reports that file's
  // name.
  EXPECT_TRUE(safeguard.ends_with("_previa.zip")) << safeguard;
  EXPECT_TRUE(select("SELECT * FROM novels WHERE id = 20").empty());
  // Going back: the copy made before the restore holds the novel written after the backup.
  Json back = streamed("restoreSaved", {{"db", "inkwarden.db"}, {"name", safeguard}});
  ASSERT_TRUE(back.contains("done")) << back.dump();
  EXPECT_EQ(select("SELECT title FROM novels WHERE id = 20")[0]["title"], "Escrita después");
  // A name that climbs out of the backups folder is refused.
  EXPECT_FALSE(run("backup", "restoreSaved", {{"db", "inkwarden.db"}, {"name", "../inkwarden.db"}}).ok());
}

// Three starts a day for ten days: each start moves the clock an hour, and 21 more hours complete
// the day. Only the first start each day makes a backup.
TEST_F(BackupTest, OneDailyBackupPerDayAndTheLastSevenKept) {
  for (int day = 0; day < 10; ++day) {
    for (int start = 0; start < 3; ++start) {
      auto made = run("backup", "daily", {{"db", "inkwarden.db"}});
      ASSERT_TRUE(made.ok()) << made.error().message;
      EXPECT_EQ(std::get<Json>(made->value)["made"], start == 0) << "day " << day << " start " << start;
      clock += std::chrono::hours(1);
    }
    clock += std::chrono::hours(21);
  }
  auto names = kept();
  ASSERT_EQ(names.size(), kKeptBackups);
  // With ten daily backups and seven kept, the first three are deleted, leaving days four to ten.
  EXPECT_EQ(names.front(), "Inkwarden_Backup_2026-12-04.zip");
  EXPECT_EQ(names.back(), "Inkwarden_Backup_2026-12-10.zip");
  auto listed = run("backup", "list", Json::object());
  ASSERT_TRUE(listed.ok());
  const Json& list = std::get<Json>(listed->value);
  ASSERT_EQ(list.size(), kKeptBackups);
  EXPECT_EQ(list[0]["kind"], "daily");
  // A size over 100 bytes shows a real archive rather than an empty file.
  EXPECT_GT(list[0]["size"].get<std::int64_t>(), 100);
  // Each one is a whole archive of the library.
  EXPECT_TRUE(readZipEntry(readText(home / "config" / "backups" / names.back()), "database.json").ok());
}

// appendJsonNumber must match JavaScript's number text: whole numbers with no decimal point,
// exponent form from 1e21 up and below 1e-6, and the shortest digits that round-trip (0.1 + 0.2).
TEST(JsonText, WritesAsJavaScriptDoes) {
  struct Case {
    double number;
    const char* text;
  };
  const std::vector<Case> numbers{{0.5, "0.5"},     {1.0, "1"},         {-2.25, "-2.25"}, {1e21, "1e+21"},
                                  {1.5e-7, "1.5e-7"}, {0.000001, "0.000001"}, {123456789012.0, "123456789012"},
                                  {0.1 + 0.2, "0.30000000000000004"}};
  for (const auto& c : numbers) {
    std::string out;
    appendJsonNumber(out, c.number);
    EXPECT_EQ(out, c.text);
  }
  std::string text;
  appendJsonString(text, std::string("a\"b\\c\n\t\x01 ñ — \xff", 17));
  EXPECT_EQ(text, "\"a\\\"b\\\\c\\n\\t\\u0001 ñ — \xef\xbf\xbd\"");
}

}  // namespace
}  // namespace inkwarden
