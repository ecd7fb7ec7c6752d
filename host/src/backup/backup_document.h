// database.json: every row of the library's tables as JSON, written as JSON.stringify(doc, null, 2) writes
// it (two spaces, keys in a fixed order), read back with every check made before anything is changed.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

struct sqlite3;

namespace inkwarden {

// One list of the document: its key and the table it holds.
struct BackupList {
  const char* key;
  const char* table;
};

// The document's lists in order: the thirteen of the original format, then the five added later.
const std::vector<BackupList>& backupLists();

// Reports steps of long work: (what, done, total).
using BackupProgress = std::function<void(const char* stage, std::size_t done, std::size_t total)>;

// Appends database.json of `db` to `out`, reading every table inside one read transaction (a consistent
// picture even if the tables are large). `timestamp` is ISO 8601 UTC with milliseconds.
Status writeBackupDocument(sqlite3* db, const std::string& timestamp, std::string& out,
                           const BackupProgress& progress = {});

// A document that passed every check: its lists, by key.
struct ParsedBackup {
  nlohmann::json document;
};

// Parses and checks: an object whose known keys hold lists of objects. Nothing is touched.
Result<ParsedBackup> parseBackupDocument(std::string_view text);

// Replaces the tables' rows with the document's in one transaction: on any failure every table is as it
// was. Only members that are columns of their table are inserted; the settings carry no API keys.
Status restoreBackupDocument(sqlite3* db, const ParsedBackup& backup, const BackupProgress& progress = {});

// The key set without any key, as the settings' ai_metadata holds it in a backup.
extern const char* const kBlankKeySet;

// JSON text as JavaScript's JSON.stringify writes it: the number form and the string escapes.
void appendJsonString(std::string& out, std::string_view text);
void appendJsonNumber(std::string& out, double value);

}  // namespace inkwarden
