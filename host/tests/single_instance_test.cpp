/*
 * Checks that SingleInstance::claim gives one copy per configuration folder the First role with a
 * listening socket, while a later claim on the same folder gets AlreadyRunning and no listener.
 * The later copy reaches the first through askToPresent, and the first reads that request with
 * answerOne, which gives an empty optional when nobody has asked. Lock and socket files left by a
 * copy that ended are taken over, and the socket file goes away with the copy that made it.
 * parsePresentRequest accepts "present" alone or followed by one space and one token; a trailing
 * space, a second word, non-ASCII bytes or any other word are refused.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <future>

#include "core/single_instance.h"
#include "support/temp_folder.h"

namespace inkwarden {
namespace {

namespace fs = std::filesystem;

// Waits for a caller to reach the listener, then answers it (as the window's main loop does).
std::optional<PresentRequest> answerWhenAsked(const SingleInstance& first) {
  // Polls up to 500 times, 10 ms apart, so for about five seconds, because answerOne does not wait
  // for a caller to arrive.
  for (int attempt = 0; attempt < 500; ++attempt) {
    auto answered = first.answerOne();
    EXPECT_TRUE(answered.ok()) << (answered.ok() ? "" : answered.error().message);
    // Stops at the first error or the first request received; an error gives nullopt so the
    // calling test's ASSERT fails.
    if (!answered.ok() || answered->has_value()) return answered.ok() ? *answered : std::nullopt;
    usleep(10'000);
  }
  return std::nullopt;
}

TEST(SingleInstance, TheFirstCopyHoldsTheFolderAndALaterOneAsksItToPresent) {
  testing::TempFolder config;
  auto first = SingleInstance::claim(config.path());
  ASSERT_TRUE(first.ok()) << first.error().message;
  EXPECT_EQ(first->role(), SingleInstance::Role::First);
  EXPECT_GE(first->listener(), 0);
  // Nobody asked yet: nothing to answer, and no waiting.
  ASSERT_TRUE(first->answerOne().ok());
  EXPECT_FALSE(first->answerOne()->has_value());

  auto second = SingleInstance::claim(config.path());
  ASSERT_TRUE(second.ok()) << second.error().message;
  EXPECT_EQ(second->role(), SingleInstance::Role::AlreadyRunning);
  EXPECT_EQ(second->listener(), -1);

  // askToPresent runs on another thread so this thread is free to answer it; get() collects its
  // status once the answer is given.
  auto asked = std::async(std::launch::async, [&] { return askToPresent(config.path(), "startup_123_TIME4567"); });
  auto request = answerWhenAsked(*first);
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->activationToken, "startup_123_TIME4567");
  auto status = asked.get();
  EXPECT_TRUE(status.ok()) << (status.ok() ? "" : status.error().message);
}

TEST(SingleInstance, EachConfigurationFolderHasItsOwnCopy) {
  testing::TempFolder one, other;
  auto first = SingleInstance::claim(one.path());
  auto second = SingleInstance::claim(other.path());
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_EQ(first->role(), SingleInstance::Role::First);
  EXPECT_EQ(second->role(), SingleInstance::Role::First);
}

TEST(SingleInstance, AFolderLeftByACopyThatEndedIsTakenOver) {
  testing::TempFolder config;
  {
    auto ended = SingleInstance::claim(config.path());
    ASSERT_TRUE(ended.ok());
    ASSERT_EQ(ended->role(), SingleInstance::Role::First);
  }
  // A crashed copy leaves its lock file and its socket file behind.
  std::ofstream(config / kInstanceLockName) << "";
  // A plain file sitting at the socket path must not stop the next claim from setting up its own
  // socket there.
  std::ofstream(config / kInstanceSocketName) << "stale";
  auto next = SingleInstance::claim(config.path());
  ASSERT_TRUE(next.ok()) << next.error().message;
  EXPECT_EQ(next->role(), SingleInstance::Role::First);
  // An empty token still makes a valid request, and it arrives as an empty activationToken.
  auto asked = std::async(std::launch::async, [&] { return askToPresent(config.path(), ""); });
  auto request = answerWhenAsked(*next);
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->activationToken, "");
  EXPECT_TRUE(asked.get().ok());
}

TEST(SingleInstance, TheSocketGoesWithTheCopyThatMadeIt) {
  testing::TempFolder config;
  {
    auto first = SingleInstance::claim(config.path());
    ASSERT_TRUE(first.ok());
    EXPECT_TRUE(fs::exists(config / kInstanceSocketName));
  }
  // Leaving the scope destroyed the first copy, and its socket file must have gone with it.
  EXPECT_FALSE(fs::exists(config / kInstanceSocketName));
}

TEST(SingleInstance, NobodyListeningIsAnErrorForTheLaterCopy) {
  testing::TempFolder config;
  auto status = askToPresent(config.path(), "");
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.error().message.find("cannot reach"), std::string::npos) << status.error().message;
}

TEST(SingleInstance, ACallerThatSendsNoRequestGetsNothingPresented) {
  testing::TempFolder config;
  auto first = SingleInstance::claim(config.path());
  ASSERT_TRUE(first.ok());
  // A raw connection that goes around askToPresent, so the listener receives a line that is not a
  // present request.
  int caller = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, (config / kInstanceSocketName).c_str());
  ASSERT_EQ(::connect(caller, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const char junk[] = "GET / HTTP/1.1\n";
  ASSERT_EQ(::send(caller, junk, sizeof junk - 1, 0), ssize_t(sizeof junk - 1));
  // answerOne reports the junk line as an error, not as an empty optional or a request.
  auto answered = first->answerOne();
  ::close(caller);
  EXPECT_FALSE(answered.ok());
}

TEST(SingleInstance, ReadsOnlyAPlainPresentRequest) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"present", ""},
      {"present abc_TIME123", "abc_TIME123"},
      {"present ", std::nullopt},
      {"present a b", std::nullopt},
      {"present caf\xc3\xa9", std::nullopt},
      {"presentx", std::nullopt},
      {"quit", std::nullopt},
      {"", std::nullopt},
  };
  // Each line's result must match its expected token both in being present and, when present, in
  // its value.
  for (const auto& [line, token] : cases) {
    auto request = parsePresentRequest(line);
    ASSERT_EQ(request.has_value(), token.has_value()) << line;
    if (request) {
      EXPECT_EQ(request->activationToken, *token) << line;
    }
  }
}

}  // namespace
}  // namespace inkwarden
