// The database service's arguments and statements: load, execute, select and transaction with any
// arguments, against a real file under the guard. Nothing may crash or escape the configuration folder.
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "services/database_service.h"

namespace {

inkwarden::DatabaseService& service() {
  static inkwarden::DatabaseService* database = [] {
    inkwarden::DatabaseLimits limits;
    limits.statementTime = std::chrono::milliseconds(100);
    limits.answerBytes = std::size_t(4) << 20;
    limits.valueBytes = 1 << 20;
    auto* made = new inkwarden::DatabaseService(inkwarden::fuzz::scratchFolder() / "config", limits);
    (void)inkwarden::fuzz::callAndWait(*made, inkwarden::Call{"database", "load", {{"name", "fuzz.db"}}});
    (void)inkwarden::fuzz::callAndWait(
        *made, inkwarden::Call{"database", "execute",
                               {{"db", "fuzz.db"}, {"sql", "CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY, v)"}}});
    return made;
  }();
  return *database;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace inkwarden;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  static constexpr const char* kOperations[] = {"execute", "select", "transaction", "load"};
  const char* operation = kOperations[fuzz::choose(input, 4)];
  auto args = fuzz::argumentsOf(input);
  if (!args) return 0;
  // Loads of names other than the run's own would leave files behind; the name rules are what is fuzzed.
  if (std::string_view(operation) == "load") {
    if (auto name = args->find("name"); name != args->end() && name->is_string() && *name != "fuzz.db" &&
                                        checkDatabaseName(name->get<std::string>()).ok())
      return 0;
  } else {
    (*args)["db"] = "fuzz.db";
  }
  (void)fuzz::callAndWait(service(), Call{"database", operation, std::move(*args)});
  return 0;
}
