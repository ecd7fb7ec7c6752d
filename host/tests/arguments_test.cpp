/*
 * Checks parseArguments. Each accepted command line must give its mode and port, with the port 0
 * when none is given. Every other form must fail with BadArguments.
 */
#include "app/arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace inkwarden {
namespace {

using Mode = Arguments::Mode;

TEST(Arguments, AcceptsTheCommands) {
  struct Case {
    std::vector<std::string_view> words;
    Mode mode;
    int port;
  };
  const Case cases[] = {
      {{}, Mode::Window, 0},
      {{"--version"}, Mode::Version, 0},
      {{"--help"}, Mode::Help, 0},
      {{"serve"}, Mode::Serve, 0},
      {{"serve", "--port", "8080"}, Mode::Serve, 8080},
      {{"serve", "--port=9"}, Mode::Serve, 9},
      {{"serve", "--port", "0"}, Mode::Serve, 0},
  };
  for (const auto& c : cases) {
    auto parsed = parseArguments(c.words);
    // The first word labels a failing case. The empty command line prints nothing.
    ASSERT_TRUE(parsed.ok()) << (c.words.empty() ? "" : c.words[0]);
    EXPECT_EQ(parsed->mode, c.mode);
    EXPECT_EQ(parsed->port, c.port);
  }
}

// Covers an unknown word, a missing or non-numeric port, ports out of range (70000 and -1),
// trailing words, and a number followed by junk.
TEST(Arguments, RefusesAnythingElse) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"bogus"},
      {"serve", "--port"},
      {"serve", "--port", "x"},
      {"serve", "--port", "70000"},
      {"serve", "--port", "-1"},
      {"serve", "extra"},
      {"--version", "x"},
      {"serve", "--port=8080x"},
  };
  for (const auto& words : cases) {
    auto parsed = parseArguments(words);
    ASSERT_FALSE(parsed.ok()) << words.back();
    EXPECT_EQ(parsed.error().kind, ErrorKind::BadArguments);
  }
}

}  // namespace
}  // namespace inkwarden
