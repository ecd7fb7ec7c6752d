/*
 * Builds, stores, lists and restores ZIP backups of a library database, with call() choosing the
 * operation by name. create and restore go through streamed(), which answers at once with an event
 * stream and queues the work on the database's exclusive runner, where progress and the result
 * arrive as events. daily is queued there too but answers through done. keep writes an archive
 * into the backups folder and prunes older ones of its kind, and restoreArchive uses buildArchive
 * and keep to save a safeguard copy before replacing any data.
 */
#include "services/backup_service.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "backup/backup_document.h"
#include "backup/zip.h"
#include "core/args.h"
#include "core/temporary_file.h"
#include "services/database_service.h"
#include "services/downloads_service.h"

namespace inkwarden {

// Used when readZipEntry reports kMissingEntry; other read failures get the same prefix with the
// reader's own message.
const char* const kMissingDatabaseJson = "Archivo de respaldo inválido: falta database.json";

namespace {

constexpr const char* kEntry = "database.json";
constexpr const char* kPrefix = "Inkwarden_Backup_";
constexpr const char* kBeforeRestore = "_previa";

// One clock reading split into UTC calendar time and milliseconds, so one moment feeds the ISO
// timestamp, the ZIP entry date and a file name alike.
struct Moment {
  std::tm utc{};
  int milliseconds = 0;
};

// Whole seconds go to gmtime_r and the remainder becomes milliseconds: 1700000000.987 s after the
// epoch gives second 1700000000 and milliseconds 987.
Moment momentOf(std::chrono::system_clock::time_point when) {
  auto since = when.time_since_epoch();
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  Moment moment;
  std::time_t t = std::time_t(seconds.count());
  gmtime_r(&t, &moment.utc);
  moment.milliseconds = int(std::chrono::duration_cast<std::chrono::milliseconds>(since - seconds).count());
  return moment;
}

std::string format(const Moment& m, const char* pattern) {
  char text[64];
  std::strftime(text, sizeof text, pattern, &m.utc);
  return text;
}

// Milliseconds run from 0 to 999, so ".%03dZ" needs at most six bytes with its terminator, e.g.
// 2025-01-31T10:30:05.123Z.
std::string isoTimestamp(const Moment& m) {
  char millis[8];
  std::snprintf(millis, sizeof millis, ".%03dZ", m.milliseconds);
  return format(m, "%Y-%m-%dT%H:%M:%S") + millis;
}

// Compact output; invalid UTF-8 in a string is replaced instead of making dump throw.
std::string dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A null writer makes progress silent, which is how buildArchive runs for the safeguard and the
// daily backup.
void progressEvent(EventWriter* events, const char* stage, std::size_t done, std::size_t total) {
  if (events != nullptr)
    events->event(dump({{"event", "Progress"}, {"data", {{"stage", stage}, {"done", done}, {"total", total}}}}));
}

enum class Kind { Daily, BeforeRestore, Other };

// Daily: Inkwarden_Backup_2025-01-31.zip; before a restore: Inkwarden_Backup_2025-01-31_10-30-05-123_previa.zip
Kind kindOf(const std::string& name) {
  // For Inkwarden_Backup_2025-01-31.zip the middle is 2025-01-31, 10 characters, so Daily; for
  // 2025-01-31_10-30-05-123_previa it is 10 + 13 + 6 = 29, so BeforeRestore. A name passing both
  // affix checks has at least 21 characters, so the substring cannot underflow.
  if (!name.starts_with(kPrefix) || !name.ends_with(".zip")) return Kind::Other;
  std::string middle = name.substr(std::strlen(kPrefix), name.size() - std::strlen(kPrefix) - 4);
  auto digitsAt = [&](std::size_t from, std::size_t count) {
    return middle.size() >= from + count &&
           std::all_of(middle.begin() + long(from), middle.begin() + long(from + count), ::isdigit);
  };
  // Only the shape YYYY-MM-DD is checked, not whether the month or day exists.
  bool date = digitsAt(0, 4) && middle.size() >= 10 && middle[4] == '-' && digitsAt(5, 2) && middle[7] == '-' &&
              digitsAt(8, 2);
  if (!date) return Kind::Other;
  if (middle.size() == 10) return Kind::Daily;
  // The 13 characters of the time part are counted here, not inspected.
  if (middle.ends_with(kBeforeRestore) && middle.size() == 10 + 13 + std::strlen(kBeforeRestore))
    return Kind::BeforeRestore;
  return Kind::Other;
}

// Any kind but Daily maps to beforeRestore, so callers drop Other names first.
const char* kindName(Kind kind) { return kind == Kind::Daily ? "daily" : "beforeRestore"; }

}  // namespace

BackupService::BackupService(DatabaseService& database, DownloadsService& downloads, std::filesystem::path backups,
                             Clock now)
    : database_(database), downloads_(downloads), backups_(std::move(backups)), now_(std::move(now)) {}

// Header, then the document written straight into the same string, then the trailer dated from the
// document's own moment; tm_year counts from 1900 and tm_mon from 0, hence the offsets.
Result<std::string> BackupService::buildArchive(sqlite3* db, EventWriter* events) {
  if (db == nullptr) return Error::failed("the database is not open");
  Moment moment = momentOf(now_());
  std::string archive = beginStoredZip(kEntry);
  auto written = writeBackupDocument(db, isoTimestamp(moment), archive,
                                     [&](const char* stage, std::size_t done, std::size_t total) {
                                       progressEvent(events, stage, done, total);
                                     });
  if (!written) return written.error();
  const std::tm& t = moment.utc;
  finishStoredZip(archive, kEntry, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return archive;
}

// Writes the archive into the backups folder whole or not at all, then drops the oldest of its kind
// beyond the last seven (only now that the new one is complete).
Result<std::string> BackupService::keep(const std::string& name, const std::string& archive, const std::string& kind) {
  // The temporary file sits in the same folder as the final name, so renameat swaps it in one step
  // and no partial archive appears under the final name.
  auto folder = backups_.descriptor();
  if (!folder) return folder.error();
  auto temporary = writeTemporaryFile(*folder, archive);
  if (!temporary) return Error::failed("cannot write " + name + ": " + temporary.error().message);
  ::fchmodat(*folder, temporary->c_str(), 0600, 0);  // a writer's work, for their eyes only
  if (::renameat(*folder, temporary->c_str(), *folder, name.c_str()) != 0) {
    int error = errno;
    ::unlinkat(*folder, temporary->c_str(), 0);
    return Error::failed("cannot write " + name + ": " + std::strerror(error));
  }
  // The new archive is counted too: with eight daily names present, the oldest is unlinked.
  // Listing and unlink errors are ignored, as the new archive is already in place.
  std::vector<std::string> same;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(backups_.path(), ignored)) {
    std::string other = entry.path().filename();
    Kind k = kindOf(other);
    // kind must equal a string kindName returns, or nothing matches and nothing is pruned.
    if (k != Kind::Other && kind == kindName(k)) same.push_back(other);
  }
  std::sort(same.begin(), same.end());  // the names sort by their date
  while (same.size() > kKeptBackups) {
    ::unlinkat(*folder, same.front().c_str(), 0);
    same.erase(same.begin());
  }
  return name;
}

Status BackupService::restoreArchive(sqlite3* db, const std::string& archive, EventWriter& events,
                                     std::string& safeguard) {
  // The archive is read and parsed completely before anything is written, so a damaged upload
  // leaves the library and the backups folder unchanged.
  if (db == nullptr) return Error::failed("the database is not open");
  progressEvent(&events, "checking", 0, 1);
  auto entry = readZipEntry(archive, kEntry);
  if (!entry)
    return Error::failed(entry.error().message == kMissingEntry ? std::string(kMissingDatabaseJson)
                                                                : "Archivo de respaldo inválido: " + entry.error().message);
  auto parsed = parseBackupDocument(*entry);
  if (!parsed) return Error::failed("Archivo de respaldo inválido: " + parsed.error().message);
  // The raw text is released once parsed, so it is not held alongside the safeguard archive built
  // next.
  entry->clear();
  entry->shrink_to_fit();

  // The data about to be replaced is kept first; without that copy nothing is replaced.
  progressEvent(&events, "safeguard", 0, 1);
  auto current = buildArchive(db, nullptr);
  if (!current) return current.error();
  // A fresh reading gives names like Inkwarden_Backup_2025-01-31_10-30-05-123_previa.zip, the
  // shape kindOf takes for BeforeRestore.
  Moment moment = momentOf(now_());
  char millis[8];
  std::snprintf(millis, sizeof millis, "-%03d", moment.milliseconds);
  std::string name = kPrefix + format(moment, "%Y-%m-%d_%H-%M-%S") + millis + kBeforeRestore + ".zip";
  auto kept = keep(name, *current, "beforeRestore");
  if (!kept) return Error::failed("No se pudo guardar una copia de los datos actuales; no se ha cambiado nada: " +
                                  kept.error().message);
  // Set only after the copy is kept, so a safeguard name is reported only when that file exists.
  safeguard = *kept;
  current->clear();

  return restoreBackupDocument(db, *parsed, [&](const char* stage, std::size_t done, std::size_t total) {
    progressEvent(&events, stage, done, total);
  });
}

// An unopenable folder gives an empty list. Entries sort by modification time in milliseconds,
// newest first, the greater name first on a tie; stat follows symbolic links.
CallResult BackupService::list() {
  Json found = Json::array();
  std::error_code error;
  std::vector<std::pair<std::int64_t, Json>> entries;
  for (const auto& entry : std::filesystem::directory_iterator(backups_.path(), error)) {
    std::string name = entry.path().filename();
    Kind kind = kindOf(name);
    struct stat info {};
    if (kind == Kind::Other || ::stat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    auto modified = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec) +
                    std::chrono::milliseconds(info.st_mtim.tv_nsec / 1000000);
    entries.emplace_back(std::int64_t(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000,
                         Json{{"name", name},
                              {"kind", kindName(kind)},
                              {"modified", isoTimestamp(momentOf(modified))},
                              {"size", std::int64_t(info.st_size)}});
  }
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second["name"] > b.second["name"];
  });
  for (auto& [when, entry] : entries) found.push_back(std::move(entry));
  return jsonResult(std::move(found));
}

// done receives the stream's answer once the work is queued; the work later ends the stream with
// finish or fail, and an exception it throws becomes a failure event. If the database is not
// loaded, done gets the error instead.
void BackupService::streamed(const std::string& db, Done done, std::function<void(sqlite3*, EventWriter&)> work) {
  auto stream = openEventStream();
  if (!stream) return done(stream.error());
  auto [answer, events] = std::move(stream).value();
  bool queued = database_.runExclusive(db, [events, work = std::move(work)](sqlite3* connection) {
    try {
      work(connection, *events);
    } catch (const std::exception& e) {
      events->fail(e.what());
    }
  });
  if (!queued) return done(Error::failed("database not loaded: " + db));
  done(Output{std::move(answer), {}});
}

void BackupService::call(const Call& call, Done done) {
  const std::string& op = call.operation;
  // Only list needs no db, so an unknown operation without db reports the missing argument first.
  if (op == "list") return done(guarded([&] { return list(); }));

  auto db = stringArgument(call.args, "db");
  if (!db) return done(db.error());

  if (op == "create") {
    return streamed(*db, std::move(done), [this](sqlite3* connection, EventWriter& events) {
      auto archive = buildArchive(connection, &events);
      if (!archive) return events.fail("No se pudo generar el respaldo: " + archive.error().message);
      progressEvent(&events, "writing", 0, 1);
      // Saved to Downloads under a date-only name, not through keep, so no pruning applies.
      auto saved = downloads_.save(kPrefix + format(momentOf(now_()), "%Y-%m-%d") + ".zip", *archive);
      if (!saved) return events.fail(saved.error().message);
      events.finish(dump({{"path", *saved}}));
    });
  }

  if (op == "restore" || op == "restoreSaved") {
    std::string bytes;
    if (op == "restore") {
      bytes = call.bytes;
    } else {
      auto name = stringArgument(call.args, "name");
      if (!name) return done(name.error());
      // Only names shaped like automatic backups are read from the backups folder.
      if (kindOf(*name) == Kind::Other) return done(Error::badArguments("not an automatic backup: " + *name));
      std::ifstream file(backups_.path() / *name, std::ios::binary);
      if (!file) return done(Error::failed("no such backup: " + *name));
      std::ostringstream content;
      content << file.rdbuf();
      bytes = std::move(content).str();
    }
    // Shared so the copyable work function can hold the bytes; cleared after restoreArchive
    // returns, whatever the outcome, to free the memory.
    auto archive = std::make_shared<std::string>(std::move(bytes));
    return streamed(*db, std::move(done), [this, archive](sqlite3* connection, EventWriter& events) {
      std::string safeguard;
      auto restored = restoreArchive(connection, *archive, events, safeguard);
      archive->clear();
      if (!restored) return events.fail(restored.error().message);
      events.finish(dump({{"safeguard", safeguard}}));
    });
  }

  if (op == "daily") {
    // Moved into a shared pointer so both the queued task and the failure branch below can reach
    // it.
    auto shared = std::make_shared<Done>(std::move(done));
    bool queued = database_.runExclusive(*db, [this, shared](sqlite3* connection) {
      (*shared)(guarded([&]() -> CallResult {
        std::string name = kPrefix + format(momentOf(now_()), "%Y-%m-%d") + ".zip";
        std::error_code error;
        // If today's file exists, nothing is built and a second call that day answers {made:
        // false}; an error from exists counts as absent.
        if (std::filesystem::exists(backups_.path() / name, error))
          return jsonResult({{"made", false}, {"name", name}});
        auto archive = buildArchive(connection, nullptr);
        if (!archive) return archive.error();
        auto kept = keep(name, *archive, "daily");
        if (!kept) return kept.error();
        return jsonResult({{"made", true}, {"name", name}});
      }));
    });
    if (!queued) (*shared)(Error::failed("database not loaded: " + *db));
    return;
  }
  done(Error::failed("unknown operation: backup." + op));
}

}  // namespace inkwarden
