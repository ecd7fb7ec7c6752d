// Against a real GNOME Keyring on a private session bus: run through host/tests/with-keyring.sh.
#include <gtest/gtest.h>

#include <fstream>

#include "services/credentials_service.h"
#include "support/file_checks.h"
#include "support/temp_folder.h"

namespace inkwarden {
namespace {

namespace fs = std::filesystem;

// True when `needle` occurs in any file under `folder`.
bool foundUnder(const fs::path& folder, const std::string& needle) {
  for (const auto& entry : fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied))
    if (entry.is_regular_file() && testing::readText(entry.path()).find(needle) != std::string::npos) return true;
  return false;
}

TEST(Keyring, KeepsOneEntryPerProviderAndNothingInTheClear) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  testing::TempFolder scratch;
  const fs::path config = scratch / "config";
  CredentialsService service(config, secretServiceKeyring());
  auto call = [&](const std::string& operation, Json args) {
    auto result = service.call(Call{"credentials", operation, std::move(args)});
    EXPECT_TRUE(result.ok()) << operation << ": " << (result.ok() ? "" : result.error().message);
    return result.ok() ? std::get<Json>(result->value) : Json();
  };

  ASSERT_EQ(call("store", Json::object()), "keyring");
  const std::map<std::string, std::string> keys{
      {"openai", "sk-keyring-openai-7Q2"}, {"gemini", "AIza-keyring-gemini-5Z"}, {"claude", "sk-ant-keyring-claude-9X"}};
  for (const auto& [provider, key] : keys) call("set", {{"provider", provider}, {"secret", key}});
  for (const auto& [provider, key] : keys) EXPECT_EQ(call("get", {{"provider", provider}}), key);

  call("set", {{"provider", "openai"}, {"secret", "sk-keyring-openai-replaced"}});
  EXPECT_EQ(call("get", {{"provider", "openai"}}), "sk-keyring-openai-replaced");
  EXPECT_EQ(call("get", {{"provider", "gemini"}}), keys.at("gemini"));

  // Neither the keyring's own files nor the configuration folder hold a key in the clear.
  for (const auto& [provider, key] : keys) {
    EXPECT_FALSE(foundUnder(home, key)) << provider;
    EXPECT_FALSE(foundUnder(scratch.path(), key)) << provider;
  }
  EXPECT_FALSE(fs::exists(config / kCredentialsFileName));

  call("delete", {{"provider", "gemini"}});
  call("set", {{"provider", "claude"}, {"secret", ""}});
  EXPECT_EQ(call("get", {{"provider", "gemini"}}), "");
  EXPECT_EQ(call("get", {{"provider", "claude"}}), "");
  EXPECT_EQ(call("get", {{"provider", "openai"}}), "sk-keyring-openai-replaced");
}

}  // namespace
}  // namespace inkwarden
