/*
 * Writes an SQLite database out as a backup JSON document and restores one into it.
 * writeBackupDocument reads every table in backupLists inside one transaction. It builds the text
 * by hand with appendJsonString and appendJsonNumber, two spaces per level, laid out like
 * JSON.stringify with an indent of 2. parseBackupDocument checks the document's shape, and
 * restoreBackupDocument clears tables and inserts the rows back in one immediate transaction,
 * rolling back on any failure. In both directions the settings table's ai_metadata column is
 * replaced by kBlankKeySet.
 */
#include "backup/backup_document.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

namespace inkwarden {

// A JSON text with an empty value for each provider, stored as a string in place of the real
// ai_metadata.
const char* const kBlankKeySet = R"({"openai":"","gemini":"","claude":""})";

namespace {

using Json = nlohmann::json;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The error pairs the caller's context with SQLite's latest message for this connection.
Error engineError(sqlite3* db, const std::string& where) { return Error::failed(where + ": " + sqlite3_errmsg(db)); }

// Quotes an identifier by doubling any inner quote, so my"list becomes "my""list".
std::string sqlName(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

Result<StatementPtr> prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &raw, nullptr) != SQLITE_OK)
    return engineError(db, "cannot prepare \"" + sql + "\"");
  return StatementPtr(raw);
}

Status exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return engineError(db, sql);
  return success();
}

// The table's columns, read from a statement that selects nothing; empty when there is no such table.
std::vector<std::string> columnsOf(sqlite3* db, const std::string& table) {
  sqlite3_stmt* raw = nullptr;
  std::string sql = "SELECT * FROM " + sqlName(table) + " LIMIT 0";
  // Preparing fails when the table does not exist, which is what gives the empty result; LIMIT 0
  // means no row is ever read.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return {};
  StatementPtr statement(raw);
  std::vector<std::string> columns;
  for (int i = 0; i < sqlite3_column_count(raw); ++i) columns.emplace_back(sqlite3_column_name(raw, i));
  return columns;
}

void indent(std::string& out, int depth) {
  out += '\n';
  out.append(std::size_t(depth) * 2, ' ');
}

// A blob is written as a JSON array of its byte values, one per indented line. Bytes 7 and 255
// become a two-element array, with the closing bracket back at the given depth; an empty blob is
// [].
void appendBlob(std::string& out, sqlite3_stmt* statement, int column, int depth) {
  const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
  int size = sqlite3_column_bytes(statement, column);
  if (size == 0) {
    out += "[]";
    return;
  }
  out += '[';
  for (int i = 0; i < size; ++i) {
    if (i > 0) out += ',';
    indent(out, depth + 1);
    out += std::to_string(data[i]);
  }
  indent(out, depth);
  out += ']';
}

// Each value is written by its stored type rather than the column's declared type; NULL and any
// other type become null.
void appendColumn(std::string& out, sqlite3_stmt* statement, int column, int depth) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      out += std::to_string(sqlite3_column_int64(statement, column));
      return;
    case SQLITE_FLOAT:
      appendJsonNumber(out, sqlite3_column_double(statement, column));
      return;
    case SQLITE_TEXT:
      appendJsonString(out, std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                             std::size_t(sqlite3_column_bytes(statement, column))));
      return;
    case SQLITE_BLOB:
      appendBlob(out, statement, column, depth);
      return;
    default:
      out += "null";
  }
}

// "key": [ {row}, … ] at depth 1, as JSON.stringify(doc, null, 2) lays it out.
Status appendTable(sqlite3* db, const BackupList& list, std::string& out) {
  appendJsonString(out, list.key);
  out += ": ";
  if (columnsOf(db, list.table).empty()) {  // a table this database never had holds no rows
    out += "[]";
    return success();
  }
  auto statement = prepare(db, std::string("SELECT * FROM ") + sqlName(list.table));
  if (!statement) return statement.error();
  sqlite3_stmt* raw = statement->get();
  const int columns = sqlite3_column_count(raw);
  // Index of the settings column whose value is replaced; -1 leaves every column as stored, which
  // is the case for every other table.
  int blankKeys = -1;
  if (std::string_view(list.table) == "settings")
    for (int i = 0; i < columns; ++i)
      if (std::string_view(sqlite3_column_name(raw, i)) == "ai_metadata") blankKeys = i;
  bool any = false;
  out += '[';
  for (;;) {
    int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return engineError(db, std::string("cannot read ") + list.table);
    if (any) out += ',';
    any = true;
    indent(out, 2);
    out += '{';
    for (int i = 0; i < columns; ++i) {
      if (i > 0) out += ',';
      indent(out, 3);
      appendJsonString(out, sqlite3_column_name(raw, i));
      out += ": ";
      // No API key ever enters a backup, wherever the keys are kept.
      if (i == blankKeys)
        appendJsonString(out, kBlankKeySet);
      else
        appendColumn(out, raw, i, 3);
    }
    indent(out, 2);
    out += '}';
  }
  // An empty table stays [] on one line; otherwise the closing bracket returns to depth 1.
  if (any) indent(out, 1);
  out += ']';
  return success();
}

// Booleans bind as 0 or 1 and strings as text. Arrays and objects bind as their compact JSON text,
// with invalid UTF-8 replaced.
Status bindJson(sqlite3_stmt* statement, int index, const Json& value) {
  int rc = SQLITE_OK;
  if (value.is_null()) {
    rc = sqlite3_bind_null(statement, index);
  } else if (value.is_boolean()) {
    rc = sqlite3_bind_int64(statement, index, value.get<bool>() ? 1 : 0);
  } else if (value.is_number_unsigned()) {
    auto number = value.get<std::uint64_t>();
    // An unsigned number above INT64_MAX cannot be an SQLite integer, so it is bound as a double.
    rc = number <= std::uint64_t(INT64_MAX) ? sqlite3_bind_int64(statement, index, std::int64_t(number))
                                            : sqlite3_bind_double(statement, index, double(number));
  } else if (value.is_number_integer()) {
    rc = sqlite3_bind_int64(statement, index, value.get<std::int64_t>());
  } else if (value.is_number_float()) {
    double number = value.get<double>();
    // A float with no fraction that fits in 64 bits binds as an integer, so 3.0 is restored as 3
    // while 2.5 stays a real.
    bool whole = std::isfinite(number) && std::trunc(number) == number && std::fabs(number) <= 9.2e18;
    rc = whole ? sqlite3_bind_int64(statement, index, std::int64_t(number)) : sqlite3_bind_double(statement, index, number);
  } else {
    std::string text = value.is_string() ? value.get<std::string>()
                                         : value.dump(-1, ' ', false, Json::error_handler_t::replace);
    rc = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  if (rc != SQLITE_OK) return Error::failed(sqlite3_errmsg(sqlite3_db_handle(statement)));
  return success();
}

// Clears one table and its autoincrement counter; a table this database does not have is skipped.
Status clearTable(sqlite3* db, const char* table, bool hasSequence) {
  if (columnsOf(db, table).empty()) {
    std::fprintf(stderr, "inkwarden: Could not clear table %s: no such table\n", table);
    return success();
  }
  if (auto cleared = exec(db, ("DELETE FROM " + sqlName(table)).c_str()); !cleared) return cleared;
  if (!hasSequence) return success();
  // Removing the table's sqlite_sequence row makes its autoincrement counter start afresh.
  auto forget = prepare(db, "DELETE FROM sqlite_sequence WHERE name = ?1");
  if (!forget) return forget.error();
  sqlite3_bind_text(forget->get(), 1, table, -1, SQLITE_STATIC);
  if (sqlite3_step(forget->get()) != SQLITE_DONE) return engineError(db, std::string("cannot reset ") + table);
  return success();
}

Status fillTable(sqlite3* db, const BackupList& list, const Json& rows) {
  const auto tableColumns = columnsOf(db, list.table);
  if (tableColumns.empty()) {
    std::fprintf(stderr, "inkwarden: restore skips %s: no such table\n", list.table);
    return success();
  }
  const std::set<std::string> known(tableColumns.begin(), tableColumns.end());
  // The first row names the columns; a member that is not a column never reaches the statement.
  std::vector<std::string> columns;
  // rows must hold at least one object, because restoreBackupDocument skips empty lists before
  // calling. Members missing from a later row bind as NULL.
  for (const auto& [member, value] : rows.front().items())
    if (known.contains(member)) columns.push_back(member);
  // When none of the first row's members is a column, nothing is inserted for this list.
  if (columns.empty()) return success();

  std::string sql = "INSERT INTO " + sqlName(list.table) + " (";
  std::string marks;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    sql += (i > 0 ? ", " : "") + sqlName(columns[i]);
    marks += (i > 0 ? ", ?" : "?");
  }
  sql += ") VALUES (" + marks + ")";
  auto statement = prepare(db, sql);
  if (!statement) return statement.error();
  const bool settings = std::string_view(list.table) == "settings";
  const Json blank = Json(std::string(kBlankKeySet));

  std::size_t number = 0;
  for (const Json& row : rows) {
    ++number;
    // The one prepared statement is reset and its bindings cleared before each row, so no value
    // carries over from the row before.
    sqlite3_reset(statement->get());
    sqlite3_clear_bindings(statement->get());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      auto it = row.find(columns[i]);
      // In settings, ai_metadata is always bound as the blank key set, whatever the archive holds;
      // a member the row lacks binds as JSON null.
      const Json& value = settings && columns[i] == "ai_metadata" ? blank
                          : it == row.end()                         ? Json()
                                                                    : *it;
      if (auto bound = bindJson(statement->get(), int(i + 1), value); !bound) return bound;
    }
    // The error names the list and the row's 1-based position, so a failing third row of chapters
    // reports "chapters, row 3".
    if (sqlite3_step(statement->get()) != SQLITE_DONE)
      return engineError(db, std::string(list.key) + ", row " + std::to_string(number));
  }
  return success();
}

}  // namespace

// Each entry pairs a document key with its table, and only bestiary is stored under another name,
// bestiary_flora. This order is the order of writing and filling, and restoreBackupDocument treats
// the first thirteen entries as the original tables.
const std::vector<BackupList>& backupLists() {
  static const std::vector<BackupList> lists{
      {"novels", "novels"},
      {"chapters", "chapters"},
      {"characters", "characters"},
      {"locations", "locations"},
      {"items", "items"},
      {"factions", "factions"},
      {"magic_systems", "magic_systems"},
      {"cultures", "cultures"},
      {"timeline_events", "timeline_events"},
      {"bestiary", "bestiary_flora"},
      {"settings", "settings"},
      {"writing_stats", "writing_stats"},
      {"notes", "notes"},
      {"chapter_snapshots", "chapter_snapshots"},
      {"timelines", "timelines"},
      {"plot_edges", "plot_edges"},
      {"lexicon", "lexicon"},
      {"world_relationships", "world_relationships"},
  };
  return lists;
}

void appendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t i = 0;
  // Printable ASCII that needs no escape is copied in whole runs, so plain text is appended in one
  // piece.
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      std::size_t run = i + 1;
      while (run < text.size()) {
        auto d = static_cast<unsigned char>(text[run]);
        if (d < 0x20 || d >= 0x80 || d == '"' || d == '\\') break;
        ++run;
      }
      out.append(text.substr(i, run - i));
      i = run;
      continue;
    }
    if (c < 0x80) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xf];
      }
      ++i;
      continue;
    }
    // A well-formed UTF-8 sequence passes unchanged; a broken byte becomes U+FFFD.
    std::size_t length = c >= 0xf0 && c < 0xf5 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
    bool valid = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
    if (valid && length == 3) {
      auto d = static_cast<unsigned char>(text[i + 1]);
      valid = !(c == 0xe0 && d < 0xa0) && !(c == 0xed && d >= 0xa0);  // overlong, surrogates
    }
    if (valid && length == 4) {
      auto d = static_cast<unsigned char>(text[i + 1]);
      // Lead byte 0xf0 needs a second byte of at least 0x90 to avoid an overlong form, and 0xf4
      // needs one below 0x90 to stay at or below U+10FFFF.
      valid = !(c == 0xf0 && d < 0x90) && !(c == 0xf4 && d >= 0x90);
    }
    if (valid) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out += "\xef\xbf\xbd";
      // Only the lead byte is replaced and the scan resumes at the next byte, so a valid sequence
      // after it is kept.
      ++i;
    }
  }
  out += '"';
}

void appendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";  // as JSON.stringify writes NaN and Infinity
    return;
  }
  // Negative zero also lands here and is written as 0, as JSON.stringify does.
  if (value == 0) {
    out += '0';
    return;
  }
  // Shortest digits that read back the same, laid out by ECMAScript's Number::toString rules.
  char buffer[64];
  // Without a precision, to_chars gives the shortest digits that read back the same. The sign is
  // written separately, so only the magnitude is formatted.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  std::string_view text(buffer, std::size_t(end - buffer));
  auto e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  const int k = int(digits.size());
  // k counts the significant digits and n is the decimal exponent as ECMAScript defines it. For
  // 1234.5, "1.2345e+03" gives digits 12345, k 5 and n 4, so the second branch writes 1234.5.
  const int n = exponent + 1;
  if (value < 0) out += '-';
  if (k <= n && n <= 21) {
    out += digits;
    out.append(std::size_t(n - k), '0');
  } else if (0 < n && n <= 21) {
    out += digits.substr(0, std::size_t(n));
    out += '.';
    out += digits.substr(std::size_t(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(std::size_t(-n), '0');
    out += digits;
  } else {
    out += digits[0];
    if (k > 1) {
      out += '.';
      out += digits.substr(1);
    }
    // Example: 1e21 has n 22, past the 21-digit limit, and is written 1e+21.
    out += 'e';
    out += n - 1 >= 0 ? '+' : '-';
    out += std::to_string(std::abs(n - 1));
  }
}

Status writeBackupDocument(sqlite3* db, const std::string& timestamp, std::string& out,
                           const BackupProgress& progress) {
  // Reading inside one transaction gives every table from the same snapshot of the database.
  if (auto begun = exec(db, "BEGIN"); !begun) return begun;
  out += "{\n  \"version\": \"1.0\",\n  \"timestamp\": ";
  appendJsonString(out, timestamp);
  const auto& lists = backupLists();
  Status status = success();
  for (std::size_t i = 0; i < lists.size() && status; ++i) {
    out += ",\n  ";
    // progress gets the stage name, the number of tables done and the total; the final call after
    // the loop reports all of them done.
    if (progress) progress("reading", i, lists.size());
    status = appendTable(db, lists[i], out);
  }
  // COMMIT runs even after a failure so the read transaction ends; the read status is what is
  // returned.
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (!status) return status;
  if (progress) progress("reading", lists.size(), lists.size());
  out += "\n}";
  return success();
}

Result<ParsedBackup> parseBackupDocument(std::string_view text) {
  // With exceptions off, malformed text parses to a discarded value, which is checked next.
  ParsedBackup backup{Json::parse(text.begin(), text.end(), nullptr, false)};
  if (backup.document.is_discarded()) return Error::badArguments("database.json is not valid JSON");
  if (!backup.document.is_object()) return Error::badArguments("database.json is not a JSON object");
  for (const auto& list : backupLists()) {
    auto it = backup.document.find(list.key);
    // A missing or null list passes; every other list must be an array of objects, which fillTable
    // relies on.
    if (it == backup.document.end() || it->is_null()) continue;
    if (!it->is_array()) return Error::badArguments(std::string(list.key) + " is not a list");
    for (const auto& row : *it)
      if (!row.is_object()) return Error::badArguments(std::string(list.key) + " is not a list of objects");
  }
  return backup;
}

Status restoreBackupDocument(sqlite3* db, const ParsedBackup& backup, const BackupProgress& progress) {
  const auto& lists = backupLists();
  const Json& document = backup.document;
  auto has = [&](const BackupList& list) { return document.contains(list.key) && document[list.key].is_array(); };
  // The thirteen original tables are always replaced; a later one only when the archive carries it, so an
  // archive from an older copy leaves those tables to the cascades, as before.
  constexpr std::size_t kOriginal = 13;
  const char* clearOrder[] = {"writing_stats", "settings", "bestiary_flora", "timeline_events", "cultures",
                              "magic_systems", "factions",  "items",          "locations",       "characters",
                              "chapters",      "novels",    "notes"};
  // sqlite_sequence exists only once some table uses AUTOINCREMENT; without it no counters are
  // reset.
  const bool hasSequence = !columnsOf(db, "sqlite_sequence").empty();

  // BEGIN IMMEDIATE takes the write lock at once, so no other writer can come between the clearing
  // and the filling.
  if (auto begun = exec(db, "BEGIN IMMEDIATE"); !begun) return begun;
  auto undo = [&](Status failure) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failure;
  };
  // Later tables, from the end of backupLists back to index 13, are cleared in reverse order
  // before the original ones.
  for (std::size_t i = lists.size(); i-- > kOriginal;)
    if (has(lists[i]))
      if (auto cleared = clearTable(db, lists[i].table, hasSequence); !cleared) return undo(cleared);
  for (const char* table : clearOrder)
    if (auto cleared = clearTable(db, table, hasSequence); !cleared) return undo(cleared);

  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (progress) progress("filling", i, lists.size());
    // A missing, null or empty list inserts nothing. If it is one of the original thirteen, its
    // table has still been cleared.
    if (!has(lists[i]) || document[lists[i].key].empty()) continue;
    if (auto filled = fillTable(db, lists[i], document[lists[i].key]); !filled) return undo(filled);
  }
  // A failed COMMIT is rolled back, so the database keeps the contents it had before the restore.
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    return undo(engineError(db, "cannot commit the restore"));
  if (progress) progress("filling", lists.size(), lists.size());
  return success();
}

}  // namespace inkwarden
