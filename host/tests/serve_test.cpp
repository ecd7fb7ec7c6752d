#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "serve/serve_gate.h"
#include "serve/serve_server.h"
#include "support/fixtures.h"
#include "support/http_client.h"

namespace inkwarden {
namespace {

constexpr const char* kSecret = "feedfacefeedfacefeedfacefeedfacefeedfacefeedfacefeedfacefeedface";
constexpr int kPort = 4812;

Request get(const std::string& path, const std::string& query, std::map<std::string, std::string> headers) {
  return Request{"GET", path, query, std::move(headers), ""};
}

TEST(ServeGate, AcceptsOnlyItsOwnHostAndOrigin) {
  const std::pair<const char*, bool> hosts[] = {
      {"127.0.0.1:4812", true},  {"localhost:4812", true},       {"LocalHost:4812", true},
      {"127.0.0.1:4813", false}, {"127.0.0.1", false},           {"evil.example:4812", false},
      {"127.0.0.2:4812", false}, {"localhost.evil:4812", false}, {"", false},
  };
  for (const auto& [host, allowed] : hosts) EXPECT_EQ(hostAllowed(host, kPort), allowed) << host;

  const std::pair<const char*, bool> origins[] = {
      {"http://127.0.0.1:4812", true},   {"http://localhost:4812", true}, {"https://127.0.0.1:4812", false},
      {"http://127.0.0.1:4812/", false}, {"http://evil.example", false},  {"null", false},
  };
  for (const auto& [origin, allowed] : origins) EXPECT_EQ(originAllowed(origin, kPort), allowed) << origin;
}

TEST(ServeGate, RefusesForeignHostsAndOrigins) {
  const std::map<std::string, std::string> refused[] = {
      {},
      {{"host", "evil.example:4812"}},
      {{"host", "127.0.0.1:9999"}},
      {{"host", "127.0.0.1:4812"}, {"origin", "http://evil.example"}},
      {{"host", "127.0.0.1:4812"}, {"origin", "null"}},
      // Without an Origin, the Referer says where the request comes from.
      {{"host", "127.0.0.1:4812"}, {"referer", "http://evil.example/page"}},
      {{"host", "127.0.0.1:4812"}, {"referer", "http://127.0.0.1:4813/"}},
  };
  for (const auto& headers : refused) {
    auto decision = checkServeRequest(get("/", "token=" + std::string(kSecret), headers), kPort, kSecret);
    ASSERT_TRUE(decision.answer);
    EXPECT_EQ(decision.answer->status, 403);
    EXPECT_EQ(decision.answer->body, R"({"error":"forbidden host"})");
    EXPECT_EQ(decision.answer->headers.size(), 0u);  // no cookie for a foreign host
  }
}

TEST(ServeGate, TradesTheTokenForCookiesOnce) {
  auto decision = checkServeRequest(
      get("/novelas/editor", "id=4&token=" + std::string(kSecret) + "&x=1", {{"host", "127.0.0.1:4812"}}),
      kPort, kSecret);
  ASSERT_TRUE(decision.answer);
  EXPECT_EQ(decision.answer->status, 303);
  std::vector<std::pair<std::string, std::string>> expected = {
      {"Location", "/novelas/editor?id=4&x=1"},
      {"Set-Cookie", "inkwarden_token=" + std::string(kSecret) + "; Path=/; HttpOnly; SameSite=Strict"},
      {"Set-Cookie", "inkwarden_bridge=1; Path=/; SameSite=Strict"},
      {"Cache-Control", "no-store"},
  };
  EXPECT_EQ(decision.answer->headers, expected);

  for (const char* path : {"//evil.example/", "/\\evil.example/", "/\\/evil.example/", "evil.example/"}) {
    auto root = checkServeRequest(get(path, "token=" + std::string(kSecret), {{"host", "localhost:4812"}}), kPort,
                                  kSecret);
    ASSERT_TRUE(root.answer);
    EXPECT_EQ(root.answer->headers[0], (std::pair<std::string, std::string>{"Location", "/evil.example/"})) << path;
  }
}

TEST(ServeGate, PassesOtherRequestsOnWithTheCookieToken) {
  auto wrongToken = checkServeRequest(get("/", "token=guess", {{"host", "127.0.0.1:4812"}}), kPort, kSecret);
  EXPECT_FALSE(wrongToken.answer);
  EXPECT_EQ(wrongToken.caller.token, "");

  auto withCookie = checkServeRequest(Request{"POST",
                                              "/ipc/app/version",
                                              "",
                                              {{"host", "127.0.0.1:4812"},
                                               {"origin", "http://127.0.0.1:4812"},
                                               {"cookie", "a=b; inkwarden_token=abc; inkwarden_bridge=1"}},
                                              "{}"},
                                      kPort, kSecret);
  EXPECT_FALSE(withCookie.answer);
  EXPECT_EQ(withCookie.caller.windowLabel, "main");
  EXPECT_EQ(withCookie.caller.token, "abc");
  EXPECT_EQ(withCookie.caller.origins, (std::vector<std::string>{"http://127.0.0.1:4812", "http://localhost:4812"}));

  auto ownPage = checkServeRequest(
      get("/assets/app.js", "", {{"host", "localhost:4812"}, {"referer", "http://localhost:4812/novelas"}}), kPort,
      kSecret);
  EXPECT_FALSE(ownPage.answer);
  EXPECT_EQ(cookieValue("xinkwarden_token=1; inkwarden_token=2", "inkwarden_token"), "2");
}

// The whole path over a real socket: cookie, page, call, refusals, and the restart that waits for the answer.
TEST(ServeServer, RoundTripOverLoopback) {
  testing::ServicesInTempHome home;
  testing::FixtureAssets assets = testing::routeAssets();
  Router router(kSecret, home.services, assets.table());
  auto server = ServeServer::start(router, 0);
  ASSERT_TRUE(server.ok()) << server.error().message;
  const int port = (*server)->port();
  EXPECT_EQ((*server)->address(), "http://127.0.0.1:" + std::to_string(port) + "/?token=" + kSecret);
  std::thread loop([&] { (*server)->run(); });

  {
    testing::HttpConnection http(port);
    ASSERT_TRUE(http.connected());
    auto redirect = http.send("GET", "/?token=" + std::string(kSecret));
    ASSERT_TRUE(redirect);
    EXPECT_EQ(redirect->status, 303);
    EXPECT_EQ(redirect->header("location"), "/");
    EXPECT_EQ(redirect->all("set-cookie").size(), 2u);

    auto page = http.send("GET", "/settings?x=1");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->header("content-type"), "text/html; charset=utf-8");
    EXPECT_EQ(page->body, "<!doctype html><title>settings</title>");

    const testing::HeaderList cookie = {{"Cookie", "inkwarden_token=" + std::string(kSecret)},
                                        {"Content-Type", "application/json"}};
    auto version = http.send("POST", "/ipc/app/version", cookie, "{}");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 200);
    EXPECT_EQ(version->body, "\"1.0.3\"");

    // Raw bytes both ways, NUL and high bytes included.
    const std::string picture("\x89PNG\r\n\x1a\n\0\xff\0", 11);
    testing::HeaderList bytesIn = {
        {"Cookie", "inkwarden_token=" + std::string(kSecret)},
        {"Content-Type", "application/octet-stream"},
        {"Inkwarden-Args", "%7B%22path%22%3A%22p.png%22%2C%22baseDir%22%3A%22document%22%7D"}};
    auto written = http.send("POST", "/ipc/files/writeFile", bytesIn, picture);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->status, 200) << written->body;
    auto read = http.send("POST", "/ipc/files/readFile", cookie, R"({"path":"p.png","baseDir":"document"})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->header("content-type"), "application/octet-stream");
    EXPECT_EQ(read->body, picture);

    auto noCookie = http.send("POST", "/ipc/app/version", {{"Content-Type", "application/json"}}, "{}");
    ASSERT_TRUE(noCookie);
    EXPECT_EQ(noCookie->status, 401);

    testing::HeaderList foreign = cookie;
    foreign.push_back({"Origin", "http://evil.example"});
    auto refused = http.send("POST", "/ipc/app/version", foreign, "{}");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    EXPECT_EQ(refused->body, R"({"error":"forbidden host"})");

    testing::HeaderList rebound = cookie;
    rebound.push_back({"Host", "evil.example:" + std::to_string(port)});
    auto rebind = http.send("POST", "/ipc/app/version", rebound, "{}");
    ASSERT_TRUE(rebind);
    EXPECT_EQ(rebind->status, 403);

    auto restart = http.send("POST", "/ipc/process/restart", cookie, "{}");
    ASSERT_TRUE(restart);
    EXPECT_EQ(restart->status, 200);
    for (int i = 0; i < 500 && home.process->restarts == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(home.process->restarts, 1);
  }

  (*server)->stop();
  loop.join();
  home.services->shutdown();
}

TEST(ServeServer, ReportsAPortInUse) {
  testing::ServicesInTempHome home;
  testing::FixtureAssets assets = testing::routeAssets();
  Router router(kSecret, home.services, assets.table());
  auto first = ServeServer::start(router, 0);
  ASSERT_TRUE(first.ok());
  auto second = ServeServer::start(router, (*first)->port());
  ASSERT_FALSE(second.ok());
  EXPECT_NE(second.error().message.find("cannot listen on 127.0.0.1:"), std::string::npos);
}

}  // namespace
}  // namespace inkwarden
