// Figures for `make bench`: cold start of serve mode, bridge round trips against plain SQLite, and what the
// database's guards (authorizer, limits, time limit, answer budget) cost a round trip.
//   inkwarden_bench <path to inkwarden> [seconds per round-trip run]
// Prints figures; never fails on time.
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "assets/asset_table.h"
#include "core/router.h"
#include "core/services.h"
#include "serve/serve_server.h"
#include "support/http_client.h"
#include "support/temp_folder.h"

// The process environment, copied into each spawned serve process apart from the entries it
// overrides.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using inkwarden::testing::HttpConnection;
using inkwarden::testing::TempFolder;

// The one statement timed by the bridge, direct and guarded runs, so their figures compare; each
// run binds 1 to $1, and id 1 is the first row inserted into the empty table.
constexpr const char* kSelect = "SELECT id, name, words FROM novels WHERE id = $1";

// Fractional milliseconds on the monotonic clock; it sets both the loop deadlines and the elapsed
// time behind each calls/s figure.
double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One `inkwarden serve` in its own temporary home.
class ServeProcess {
 public:
  // Spawns `program serve` with its stdout on a pipe, reads the first line it prints and takes the
  // port and token from it; a failed pipe or spawn leaves pid_ at -1, and an unparsable line
  // leaves port_ at 0, so ok() is false either way.
  ServeProcess(const std::string& program, const TempFolder& home) {
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<std::string> environment;
    // Drops HOME and every XDG_ variable so that the child sees only the temporary home set below.
    for (char** e = environ; *e != nullptr; ++e)
      if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_", 4) != 0) environment.push_back(*e);
    environment.push_back("HOME=" + home.path().string());
    environment.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string serve = "serve";
    std::vector<char*> argv{const_cast<char*>(program.c_str()), serve.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The child closes its copy of the read end, so the parent holds the only reader.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Once the parent's write end is closed, the child's exit without a newline ends the read
    // below with end of file instead of blocking.
    close(out[1]);
    std::string line;
    char c;
    while (pid_ > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    // http://127.0.0.1:PORT/?token=SECRET
    auto colon = line.rfind(':');
    auto token = line.find("?token=");
    if (colon != std::string::npos && token != std::string::npos) {
      port_ = std::atoi(line.c_str() + colon + 1);
      token_ = line.substr(token + 7);
    }
  }
  // SIGTERM, then waitpid so the child is reaped before the caller's temporary home goes away.
  ~ServeProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  // Needs both a spawned child and a parsed port.
  bool ok() const { return pid_ > 0 && port_ > 0; }
  int port() const { return port_; }
  const std::string& token() const { return token_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string token_;
};

// Seven fresh homes and processes; each time runs from before the spawn to the first 200 answer
// for "/". The first failure prints a line and gives up; otherwise, after sorting, times[3] is the
// median and front() the best.
void coldStart(const std::string& program) {
  std::vector<double> times;
  for (int run = 0; run < 7; ++run) {
    // Declared before the ServeProcess, so the process is stopped before its home folder is
    // removed.
    TempFolder home;
    auto start = Clock::now();
    ServeProcess serve(program, home);
    if (!serve.ok()) {
      std::printf("  cold start: inkwarden serve did not start\n");
      return;
    }
    HttpConnection http(serve.port());
    auto page = http.send("GET", "/");
    if (!page || page->status != 200) {
      std::printf("  cold start: the first page was not served\n");
      return;
    }
    times.push_back(millisecondsSince(start));
  }
  std::sort(times.begin(), times.end());
  std::printf("  cold start of serve mode to first page: median %.1f ms, best %.1f ms (%zu runs)\n",
              times[times.size() / 2], times.front(), times.size());
}

// Creates a table with one row through the bridge, then repeats the one-row select until `seconds`
// pass; any failed call gives nothing. For example, 20,000 calls in 2.0 s give 10,000 calls/s.
std::optional<double> bridgeRoundTrips(const std::string& program, double seconds) {
  TempFolder home;
  ServeProcess serve(program, home);
  if (!serve.ok()) return std::nullopt;
  HttpConnection http(serve.port());
  // The cookie carries the token that the server printed.
  const inkwarden::testing::HeaderList headers = {{"Cookie", "inkwarden_token=" + serve.token()},
                                                  {"Content-Type", "application/json"}};
  auto call = [&](const std::string& operation, const nlohmann::json& args) {
    auto response = http.send("POST", "/ipc/database/" + operation, headers, args.dump());
    return response && response->status == 200;
  };
  if (!call("load", {{"name", "bench.db"}}) ||
      !call("execute", {{"db", "bench.db"},
                        {"sql", "CREATE TABLE novels (id INTEGER PRIMARY KEY, name TEXT, words INTEGER)"}}) ||
      !call("execute", {{"db", "bench.db"},
                        {"sql", "INSERT INTO novels (name, words) VALUES ($1, $2)"},
                        {"values", {"La sombra del faro", 81234}}}))
    return std::nullopt;

  // Serialised once, so the timed loop holds only the round trips.
  const std::string body = nlohmann::json{{"db", "bench.db"}, {"sql", kSelect}, {"values", {1}}}.dump();
  long count = 0;
  auto start = Clock::now();
  while (millisecondsSince(start) < seconds * 1000) {
    auto response = http.send("POST", "/ipc/database/select", headers, body);
    if (!response || response->status != 200) return std::nullopt;
    ++count;
  }
  // Divides by the time actually elapsed, which runs slightly past `seconds`.
  return count / (millisecondsSince(start) / 1000);
}

// The same table, row and statement straight on SQLite in a temporary file, with a fresh statement
// prepared and finalised for each call.
std::optional<double> directRoundTrips(double seconds) {
  TempFolder folder;
  sqlite3* db = nullptr;
  if (sqlite3_open((folder / "bench.db").c_str(), &db) != SQLITE_OK) return std::nullopt;
  sqlite3_exec(
      db,
      "PRAGMA journal_mode=WAL; CREATE TABLE novels (id INTEGER PRIMARY KEY, name TEXT, words INTEGER);"
      "INSERT INTO novels (name, words) VALUES ('La sombra del faro', 81234);",
      nullptr, nullptr, nullptr);
  long count = 0;
  long checksum = 0;
  auto start = Clock::now();
  while (millisecondsSince(start) < seconds * 1000) {
    // As the service does per call: prepare, bind, step, read the columns, finalize.
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, kSelect, -1, &statement, nullptr);
    sqlite3_bind_int64(statement, 1, 1);
    // Each call adds id 1 plus the 18 bytes of the name, so the sum stays 0 only if no row was
    // ever read; then the result is nothing.
    while (sqlite3_step(statement) == SQLITE_ROW)
      checksum += sqlite3_column_int64(statement, 0) + sqlite3_column_bytes(statement, 1);
    sqlite3_finalize(statement);
    ++count;
  }
  sqlite3_close(db);
  if (checksum == 0) return std::nullopt;
  return count / (millisecondsSince(start) / 1000);
}

// Serve mode in this process, with the database's guards on or off; everything else is the program's own code.
class InProcessServe {
 public:
  // Services in temporary folders with the chosen guards, a Router with a fixed secret and no
  // assets, and a server loop on its own thread; if start fails, server_ stays empty and port() is
  // 0.
  InProcessServe(inkwarden::DatabaseGuards guards)
      : services_(std::make_shared<inkwarden::Services>(
            inkwarden::Folders{home_ / "config", home_ / "Documents", home_ / "Downloads"},
            std::make_unique<NoProcess>(), guards)),
        router_(kBenchSecret, services_, noAssets_) {
    auto started = inkwarden::ServeServer::start(router_, 0);
    if (!started) return;
    server_ = std::move(started).value();
    loop_ = std::thread([this] { server_->run(); });
  }
  // Stops the server and joins its thread before the services shut down, so no request is in
  // flight meanwhile.
  ~InProcessServe() {
    if (server_) {
      server_->stop();
      loop_.join();
    }
    services_->shutdown();
  }
  int port() const { return server_ ? server_->port() : 0; }

 private:
  // Refuses restarts and ignores restart and exit, so nothing in a run can end the benchmark
  // process.
  struct NoProcess final : inkwarden::ProcessActions {
    inkwarden::Status canRestart() override { return inkwarden::Error::failed("no restart in the benchmark"); }
    void restart() override {}
    void exit(int) override {}
  };
  static constexpr const char* kBenchSecret = "bench";
  // Declared before services_ and router_, since their initialisers use home_ and noAssets_.
  TempFolder home_;
  inkwarden::AssetTable noAssets_{};
  std::shared_ptr<inkwarden::Services> services_;
  inkwarden::Router router_;
  std::unique_ptr<inkwarden::ServeServer> server_;
  std::thread loop_;

 public:
  // Built from the same secret the Router gets, so requests carrying it are let through.
  static std::string cookie() { return std::string("inkwarden_token=") + kBenchSecret; }
};

// Calls per second of `body` against database/select, over one keep-alive connection.
std::optional<double> selectsPerSecond(HttpConnection& http, const inkwarden::testing::HeaderList& headers,
                                       const std::string& body, double seconds) {
  long count = 0;
  auto start = Clock::now();
  while (millisecondsSince(start) < seconds * 1000) {
    auto response = http.send("POST", "/ipc/database/select", headers, body);
    if (!response || response->status != 200) return std::nullopt;
    ++count;
  }
  return count / (millisecondsSince(start) / 1000);
}

// Calls per second for each select size; guardCost keeps the highest seen.
struct GuardFigures {
  double oneRow = 0;
  double thousandRows = 0;
};

// A fresh in-process server for each run, filled with 1,000 rows in one transaction, then timed on
// the one-row select and on the full-table select.
std::optional<GuardFigures> guardedRoundTrips(inkwarden::DatabaseGuards guards, double seconds) {
  InProcessServe serve(guards);
  if (serve.port() == 0) return std::nullopt;
  HttpConnection http(serve.port());
  const inkwarden::testing::HeaderList headers = {{"Cookie", InProcessServe::cookie()},
                                                  {"Content-Type", "application/json"}};
  auto call = [&](const std::string& operation, const nlohmann::json& args) {
    auto response = http.send("POST", "/ipc/database/" + operation, headers, args.dump());
    return response && response->status == 200;
  };
  nlohmann::json rows = nlohmann::json::array();
  // Row i gets 1000·i words, so the rows run from 1,000 to 1,000,000.
  for (int i = 1; i <= 1000; ++i)
    rows.push_back({{"sql", "INSERT INTO novels (name, words) VALUES ($1, $2)"},
                    {"values", {"Novela número " + std::to_string(i), 1000 * i}}});
  if (!call("load", {{"name", "bench.db"}}) ||
      !call("execute", {{"db", "bench.db"},
                        {"sql", "CREATE TABLE novels (id INTEGER PRIMARY KEY, name TEXT, words INTEGER)"}}) ||
      !call("transaction", {{"db", "bench.db"}, {"statements", rows}}))
    return std::nullopt;
  auto one = selectsPerSecond(http, headers, nlohmann::json{{"db", "bench.db"}, {"sql", kSelect}, {"values", {1}}}.dump(),
                              seconds);
  auto thousand = selectsPerSecond(
      http, headers, nlohmann::json{{"db", "bench.db"}, {"sql", "SELECT id, name, words FROM novels"}}.dump(), seconds);
  if (!one || !thousand) return std::nullopt;
  return GuardFigures{*one, *thousand};
}

// Runs on and off in turns and keeps the best of each, so a busy moment of the machine weighs less.
void guardCost(double seconds) {
  GuardFigures on, off;
  // Three rounds, guards on then off; each run times both selects for seconds/2, so the six runs
  // take about 3·seconds plus setup.
  for (int round = 0; round < 3; ++round) {
    for (auto guards : {inkwarden::DatabaseGuards::On, inkwarden::DatabaseGuards::OffForBenchmark}) {
      auto figures = guardedRoundTrips(guards, seconds / 2);
      if (!figures) {
        std::printf("  database guards: a round trip failed\n");
        return;
      }
      auto& best = guards == inkwarden::DatabaseGuards::On ? on : off;
      best.oneRow = std::max(best.oneRow, figures->oneRow);
      best.thousandRows = std::max(best.thousandRows, figures->thousandRows);
    }
  }
  // For example, 10,000 calls/s on and 11,000 off print +10.0 %.
  auto line = [](const char* what, double guarded, double unguarded) {
    std::printf("  %s, in-process serve mode: guards on %.0f calls/s, off %.0f calls/s (%+.1f %%)\n", what, guarded,
                unguarded, (unguarded / guarded - 1) * 100);
  };
  line("one-row select", on.oneRow, off.oneRow);
  line("1,000-row select", on.thousandRows, off.thousandRows);
  std::printf("  (+x %% = the guards cost x %% of the calls per second; best of 3 runs each)\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: inkwarden_bench <path to inkwarden> [seconds]\n");
    return 2;
  }
  const std::string program = argv[1];
  // A non-numeric second argument reads as 0 under atof, which ends each timed loop at once.
  const double seconds = argc > 2 ? std::atof(argv[2]) : 2.0;
  // A write to a socket the server has closed then fails with an error instead of ending the
  // benchmark.
  signal(SIGPIPE, SIG_IGN);

  coldStart(program);
  auto bridge = bridgeRoundTrips(program, seconds);
  auto direct = directRoundTrips(seconds);
  if (bridge)
    std::printf("  one-row select over serve mode (one keep-alive connection): %.0f calls/s\n", *bridge);
  else
    std::printf("  one-row select over serve mode: failed\n");
  if (direct) std::printf("  the same select straight on SQLite, in one process: %.0f calls/s\n", *direct);
  // For example, 200,000 direct and 10,000 over the bridge print 20.0 x.
  if (bridge && direct) std::printf("  ratio direct / bridge: %.1f x\n", *direct / *bridge);
  guardCost(seconds);
  return 0;
}
