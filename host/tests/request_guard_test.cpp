#include "core/request_guard.h"

#include <gtest/gtest.h>

namespace inkwarden {
namespace {

TEST(RequestGuard, MeasuresNestingOutsideStringsOnly) {
  struct Case {
    std::string json;
    int limit;
    bool within;
  };
  const Case cases[] = {
      {"{}", 1, true},
      {"[[]]", 1, false},
      {R"({"a":[{"b":[]}]})", 4, true},
      {R"({"a":[{"b":[]}]})", 3, false},
      {R"({"a":"[[[[[[[["})", 1, true},           // brackets inside a string
      {R"({"a":"\"[[[[","b":[]})", 1, false},     // an escaped quote does not end the string
      {R"({"a":"\\","b":[[]]})", 2, false},       // an escaped backslash does
      {"]]]]][[", 2, true},                       // garbage: closing brackets never go below zero
      {std::string(100'000, '['), 64, false},
      {"", 0, true},
  };
  for (const auto& c : cases) EXPECT_EQ(nestingWithin(c.json, c.limit), c.within) << c.json.substr(0, 40);
}

TEST(RequestGuard, FindsTheOriginOfAnAddress) {
  const std::pair<const char*, const char*> cases[] = {
      {"inkwarden://localhost/novelas/editor?id=4", "inkwarden://localhost"},
      {"INKWARDEN://LocalHost", "inkwarden://localhost"},
      {"http://127.0.0.1:4812/x#y", "http://127.0.0.1:4812"},
      {"https://evil.example?x=inkwarden://localhost/", "https://evil.example"},
      {"inkwarden://user@localhost/", ""},
      {"null", ""},
      {"/relative/path", ""},
      {"://localhost/", ""},
      {"in kwarden://localhost/", ""},
  };
  for (const auto& [address, origin] : cases) EXPECT_EQ(originOf(address), origin) << address;

  EXPECT_TRUE(isWindowPage("inkwarden://localhost/"));
  EXPECT_TRUE(isWindowPage("inkwarden://localhost/settings?x=1"));
  for (const char* other : {"inkwarden://localhost.evil/", "inkwarden://localhost:80/", "https://localhost/",
                            "about:blank", "data:text/html,hi", "blob:inkwarden://localhost/1"})
    EXPECT_FALSE(isWindowPage(other)) << other;
}

TEST(RequestGuard, HandsOnlyHttpsAddressesToTheBrowser) {
  const std::pair<const char*, bool> cases[] = {
      {"https://github.com/brelvik/inkwarden/releases/tag/v1.0.4", true},
      {"HTTPS://Example.org", true},
      {"https://example.org:8443/a?b#c", true},
      {"http://example.org/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,hi", false},
      {"inkwarden://localhost/", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user:secret@example.org/", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nx", false},
  };
  for (const auto& [address, opens] : cases) EXPECT_EQ(opensInBrowser(address), opens) << address;
  const std::string longest = "https://example.org/" + std::string(kMaxBrowserAddress - 20, 'a');
  EXPECT_TRUE(opensInBrowser(longest));
  EXPECT_FALSE(opensInBrowser(longest + "a"));
}

TEST(RequestGuard, TakesTheOriginFromOriginThenReferer) {
  using Headers = std::map<std::string, std::string>;
  EXPECT_EQ(requestOrigin(Headers{}), std::nullopt);
  EXPECT_EQ(requestOrigin(Headers{{"origin", "http://a.example"}, {"referer", "http://b.example/"}}),
            "http://a.example");
  EXPECT_EQ(requestOrigin(Headers{{"referer", "http://b.example/page"}}), "http://b.example");
  EXPECT_EQ(requestOrigin(Headers{{"origin", "null"}}), "null");
  EXPECT_EQ(requestOrigin(Headers{{"referer", "about:client"}}), "null");
}

}  // namespace
}  // namespace inkwarden
