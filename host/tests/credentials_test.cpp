/*
 * Tests the credentials service, which keeps provider secrets in a keyring when one answers and
 * otherwise in a JSON file in the config folder. FakeKeyring and the test share one State through
 * a shared_ptr. The test can therefore switch availability or failure, and read stored entries,
 * after the service has taken ownership of the keyring object. Each test sends the operations
 * "store", "get", "set" and "delete" through call, then checks both the answers and the file on
 * disk. The last test runs the real Secret Service client with the session bus pointed at a socket
 * that does not exist.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "services/credentials_service.h"
#include "support/file_checks.h"
#include "support/temp_folder.h"

namespace inkwarden {
namespace {

namespace fs = std::filesystem;
using testing::readText;

// A keyring in memory that answers, or not, as the test says.
class FakeKeyring final : public Keyring {
 public:
  // Shared by the fixture and the FakeKeyring the service owns, so a change the test makes after
  // construction is seen on the service's next call.
  struct State {
    bool available = true;
    // available is asked through available(), failing through each operation: both true models a
    // keyring that is present but refuses, as a locked one does.
    bool failing = false;
    std::map<std::string, std::string> entries;
  };
  explicit FakeKeyring(std::shared_ptr<State> state) : state_(std::move(state)) {}
  bool available() override { return state_->available; }
  // A missing id is a success carrying an empty optional, not an error; only failing turns a
  // lookup into an error.
  Result<std::optional<std::string>> get(std::string_view id) override {
    if (state_->failing) return Error::failed("keyring: locked");
    auto it = state_->entries.find(std::string(id));
    return it == state_->entries.end() ? std::optional<std::string>() : std::optional(it->second);
  }
  Status set(std::string_view id, const std::string& secret) override {
    if (state_->failing) return Error::failed("keyring: locked");
    // Overwrites any earlier secret for the same id.
    state_->entries[std::string(id)] = secret;
    return success();
  }
  Status remove(std::string_view id) override {
    if (state_->failing) return Error::failed("keyring: locked");
    // Erasing an absent id changes nothing and still succeeds, so removing twice is not an error.
    state_->entries.erase(std::string(id));
    return success();
  }

 private:
  std::shared_ptr<State> state_;
};

// Each test gets a fresh temporary home, so the config folder and the credentials file start
// absent.
class CredentialsTest : public ::testing::Test {
 protected:
  testing::TempFolder home;
  fs::path config = home / ".config/com.brelvik.inkwarden";
  fs::path file = config / kCredentialsFileName;
  // Declared before service because members are initialised in declaration order and the service's
  // keyring copies this pointer.
  std::shared_ptr<FakeKeyring::State> keyring = std::make_shared<FakeKeyring::State>();
  CredentialsService service{config, std::make_unique<FakeKeyring>(keyring)};

  CallResult call(const std::string& operation, Json args = Json::object()) {
    return service.call(Call{"credentials", operation, std::move(args)});
  }
  // On failure it records the operation and message, then returns an empty Json so the test can go
  // on to its later checks.
  Json value(const std::string& operation, Json args = Json::object()) {
    auto result = call(operation, std::move(args));
    EXPECT_TRUE(result.ok()) << operation << ": " << (result.ok() ? "" : result.error().message);
    return result.ok() ? std::get<Json>(result->value) : Json();
  }
  void set(const std::string& provider, const std::string& secret) {
    value("set", {{"provider", provider}, {"secret", secret}});
  }
  // A provider with no stored key answers "", so the conversion to string holds for the missing
  // case too.
  std::string get(const std::string& provider) { return value("get", {{"provider", provider}}).get<std::string>(); }
  // Counts entries directly in the config folder, not recursively, and gives 0 when the folder is
  // absent. Any leftover side file therefore shows up as a second entry.
  std::size_t entriesInConfig() const {
    return fs::exists(config) ? std::size_t(std::distance(fs::directory_iterator(config), fs::directory_iterator())) : 0;
  }
};

TEST_F(CredentialsTest, WithoutAKeyringKeysGoToAFileOnlyTheWriterCanRead) {
  keyring->available = false;
  EXPECT_EQ(value("store"), "file");
  EXPECT_EQ(get("openai"), "");

  set("openai", "sk-uno");
  set("gemini", "g-dos");
  EXPECT_EQ(get("openai"), "sk-uno");
  EXPECT_EQ(get("gemini"), "g-dos");
  EXPECT_EQ(get("claude"), "");
  // The mode must be exactly 0600: owner read and write, with no group or other bits.
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Json::parse(readText(file)), (Json{{"openai", "sk-uno"}, {"gemini", "g-dos"}}));
  EXPECT_EQ(entriesInConfig(), 1u);  // no temporary file stays behind

  set("openai", "");  // an empty key removes the entry
  value("delete", {{"provider", "gemini"}});
  EXPECT_EQ(get("openai"), "");
  EXPECT_FALSE(fs::exists(file));  // the last key takes the file with it
}

TEST_F(CredentialsTest, WithAKeyringKeysStayOutOfTheFileAndLeftoversMoveIn) {
  EXPECT_EQ(value("store"), "keyring");
  set("claude", "k-tres");
  EXPECT_EQ(keyring->entries["claude"], "k-tres");
  EXPECT_FALSE(fs::exists(file));

  // Keys kept in the file while no keyring answered still count, and move into the keyring when saved.
  fs::create_directories(config);
  // Written past the service to stand for keys saved earlier while no keyring answered.
  std::ofstream(file) << R"({"openai":"sk-viejo","gemini":"g-viejo"})";
  // The file key is found although a keyring answers, and the keyring key just after it as well,
  // so lookups read both stores.
  EXPECT_EQ(get("openai"), "sk-viejo");
  EXPECT_EQ(get("claude"), "k-tres");
  set("openai", "sk-viejo");
  EXPECT_EQ(keyring->entries["openai"], "sk-viejo");
  EXPECT_EQ(Json::parse(readText(file)), (Json{{"gemini", "g-viejo"}}));
  value("delete", {{"provider", "gemini"}});
  EXPECT_EQ(get("gemini"), "");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(CredentialsTest, FailuresAreErrorsThatLoseNothing) {
  // A keyring that answers but fails (a dismissed unlock prompt): the error reaches the caller; nothing
  // quietly lands in the file instead.
  keyring->failing = true;
  for (const auto& [operation, args] : std::vector<std::pair<std::string, Json>>{
           {"get", {{"provider", "openai"}}}, {"set", {{"provider", "openai"}, {"secret", "sk-1"}}}}) {
    auto result = call(operation, args);
    ASSERT_FALSE(result.ok()) << operation;
    // The secret text must not appear in any error message.
    EXPECT_EQ(result.error().message.find("sk-1"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(file));

  // A damaged file is reported, never overwritten.
  keyring->available = false;
  fs::create_directories(config);
  // The unterminated string makes the file unparsable JSON.
  std::ofstream(file) << "{\"openai\": \"sk-a medio";
  EXPECT_FALSE(call("set", {{"provider", "gemini"}, {"secret", "g"}}).ok());
  // The refused set leaves the damaged file byte for byte as it was.
  EXPECT_EQ(readText(file), "{\"openai\": \"sk-a medio");

  // Only the three provider ids, and a secret that is text.
  for (const Json& args : {Json::object(), Json{{"provider", "mistral"}}, Json{{"provider", "../x"}, {"secret", "a"}},
                           Json{{"provider", "openai"}, {"secret", 5}}}) {
    // Arguments that carry a "secret" run as set and the rest as get. The cases are: no provider,
    // an unknown provider, a path-like provider, and a number where text is required.
    auto result = call(args.contains("secret") ? "set" : "get", args);
    ASSERT_FALSE(result.ok()) << args.dump();
    EXPECT_EQ(result.error().kind, ErrorKind::BadArguments) << args.dump();
  }
}

// The real Secret Service client where no session bus answers.
TEST(SystemKeyring, WithoutASessionBusNoKeyringAnswers) {
  // The final argument 1 overwrites any real bus address for the rest of the process, so the
  // client finds nothing to connect to.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/inkwarden-test-bus", 1);
  // An unreachable bus must give "not available", not an error.
  EXPECT_FALSE(secretServiceKeyring()->available());
}

}  // namespace
}  // namespace inkwarden
