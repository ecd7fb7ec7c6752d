#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "services/opener_service.h"
#include "support/environment.h"
#include "support/file_checks.h"
#include "support/temp_folder.h"

namespace inkwarden {
namespace {

namespace fs = std::filesystem;

CallResult open(Json args, const std::string& operation = "openUrl") {
  return callOpenerService(Call{"opener", operation, std::move(args)});
}

TEST(Opener, RefusesWhatTheBrowserCheckRefuses) {
  struct Case {
    const char* what;
    Json args;
    ErrorKind kind;
  };
  const std::vector<Case> cases{
      {"no url", Json::object(), ErrorKind::BadArguments},
      {"plain http", {{"url", "http://example.org/"}}, ErrorKind::BadArguments},
      {"a local file", {{"url", "file:///etc/passwd"}}, ErrorKind::BadArguments},
      {"credentials in the address", {{"url", "https://user:secret@example.org/"}}, ErrorKind::BadArguments},
      {"no host", {{"url", "https:///path"}}, ErrorKind::BadArguments},
      {"a blank", {{"url", "https://example.org/a b"}}, ErrorKind::BadArguments},
  };
  for (const auto& c : cases) {
    auto result = open(c.args);
    ASSERT_FALSE(result.ok()) << c.what;
    EXPECT_EQ(result.error().kind, c.kind) << c.what;
  }
  EXPECT_FALSE(open({{"url", "https://example.org/"}}, "openFile").ok());
}

// A stand-in xdg-open first on PATH writes down the arguments it was given.
TEST(Opener, HandsTheAddressToXdgOpenAsOneArgument) {
  testing::TempFolder folder;
  const fs::path written = folder / "arguments";
  {
    std::ofstream script(folder / "xdg-open");
    script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << (folder / "arguments.part").string() << "'\nmv '"
           << (folder / "arguments.part").string() << "' '" << written.string() << "'\n";
  }
  fs::permissions(folder / "xdg-open", fs::perms::owner_all);
  testing::Environment environment;
  const std::string path = folder.path().string() + ":/usr/bin:/bin";
  environment.set("PATH", path.c_str());

  const std::string address = "https://example.org/a?b=$(touch${IFS}x)&c=`id`;d\"e'f|g>h";
  auto result = open({{"url", address}});
  ASSERT_TRUE(result.ok()) << result.error().message;
  // xdg-open runs in the background: wait for what it writes.
  for (int i = 0; i < 1000 && !fs::exists(written); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(testing::readText(written), "1|" + address + "|");
  EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
}

}  // namespace
}  // namespace inkwarden
