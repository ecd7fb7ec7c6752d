#include "core/router.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/permissions.h"
#include "core/request_guard.h"
#include "support/fixtures.h"

namespace inkwarden {
namespace {

using testing::handleAndWait;

constexpr const char* kSecret = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

Json bodyJson(const Response& response) { return Json::parse(response.body, nullptr, false); }

class RouterTest : public ::testing::Test {
 protected:
  testing::ServicesInTempHome home;
  testing::FixtureAssets assets = testing::routeAssets();
  Router router{kSecret, home.services, assets.table()};
  Caller main{"main", kSecret};

  Response post(const std::string& path, const std::string& body, const Caller& caller) {
    return handleAndWait(router, Request{"POST", path, "", {{"content-type", "application/json"}}, body},
                         caller);
  }
  Response post(const std::string& path, const Json& args) { return post(path, args.dump(), main); }

  Json countRows() {
    auto response =
        post("/ipc/database/select", Json{{"db", "t.db"}, {"sql", "SELECT count(*) AS n FROM t"}});
    return bodyJson(response)[0]["n"];
  }
  void makeTable() {
    ASSERT_EQ(post("/ipc/database/load", Json{{"name", "t.db"}}).status, 200);
    ASSERT_EQ(post("/ipc/database/execute", Json{{"db", "t.db"}, {"sql", "CREATE TABLE t (v TEXT)"}}).status,
              200);
  }
};

TEST_F(RouterTest, ServesPagesWithoutTheQuery) {
  auto response = handleAndWait(router, Request{"GET", "/novelas/editor", "id=4", {}, ""}, Caller{});
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.contentType, "text/html; charset=utf-8");
  EXPECT_EQ(response.body, "<!doctype html><title>editor</title>");

  response = handleAndWait(router, Request{"GET", "/settings", "", {}, ""}, Caller{});
  EXPECT_EQ(response.body, "<!doctype html><title>settings</title>");
}

TEST_F(RouterTest, AnswersACallWithJson) {
  auto response = post("/ipc/app/version", Json::object());
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.contentType, "application/json");
  EXPECT_EQ(response.body, "\"1.0.3\"");
  EXPECT_EQ(post("/ipc/app/name", "", main).body, "\"Inkwarden\"");  // an empty body means no arguments
}

TEST_F(RouterTest, RefusesCallsWithoutTheSecretAndDoesNothing) {
  makeTable();
  std::string wrong = kSecret;
  wrong.back() = '0';
  const Caller callers[] = {{"main", ""}, {"main", "nope"}, {"main", wrong}, {"", ""}};
  for (const auto& caller : callers) {
    auto response = post("/ipc/database/execute",
                         Json{{"db", "t.db"}, {"sql", "INSERT INTO t VALUES ('x')"}}.dump(), caller);
    EXPECT_EQ(response.status, 401) << caller.token;
    EXPECT_EQ(bodyJson(response), (Json{{"error", "not authorised"}}));
    // Even unknown operations say only "not authorised".
    EXPECT_EQ(post("/ipc/shell/execute", "{}", caller).status, 401);
  }
  EXPECT_EQ(countRows(), 0);
}

TEST_F(RouterTest, RefusesWhatThePermissionTablesDoNotListAndDoesNothing) {
  makeTable();
  struct Case {
    Caller caller;
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {{"other", kSecret}, "/ipc/database/execute", "not allowed: database.execute"},
      {{"", kSecret}, "/ipc/database/execute", "not allowed: database.execute"},
      {main, "/ipc/database/close", "not allowed: database.close"},
      {main, "/ipc/shell/execute", "not allowed: shell.execute"},
      {main, "/ipc/files/remove", "not allowed: files.remove"},
      // Names that are not plain names are not echoed.
      {main, "/ipc/database", "not allowed"},
      {main, "/ipc/database/execute/more", "not allowed"},
      {main, "/ipc/database%2Fexecute", "not allowed"},
      {main, "/ipc/%3Cscript%3Ealert(1)%3C%2Fscript%3E/x", "not allowed"},
  };
  for (const auto& c : cases) {
    auto response =
        post(c.path, Json{{"db", "t.db"}, {"sql", "INSERT INTO t VALUES ('x')"}}.dump(), c.caller);
    EXPECT_EQ(response.status, 403) << c.path;
    EXPECT_EQ(bodyJson(response), (Json{{"error", c.message}})) << c.path;
  }
  EXPECT_EQ(countRows(), 0);
}

TEST_F(RouterTest, RefusesMalformedArguments) {
  for (const char* body : {"{", "[1,2]", "\"text\"", "{\"name\": 1}"}) {
    auto response = post("/ipc/database/load", body, main);
    EXPECT_EQ(response.status, 400) << body;
    EXPECT_TRUE(bodyJson(response)["error"].is_string()) << body;
  }
}

TEST_F(RouterTest, RefusesDeepArgumentsBeforeParsingThemAndLives) {
  auto nested = [](int depth) { return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'); };
  const std::string deep = R"({"db":"t.db","sql":"SELECT 1","values":)" + nested(100'000) + "}";
  auto refused = post("/ipc/database/select", deep, main);
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(bodyJson(refused)["error"], "malformed arguments: nested deeper than 64 levels");

  Request bytes{"POST",
                "/ipc/files/writeFile",
                "",
                {{"content-type", "application/octet-stream"}, {"inkwarden-args", R"({"path":)" + nested(5000) + "}"}},
                "x"};
  EXPECT_EQ(handleAndWait(router, bytes, main).status, 400);

  // The interface's own depth passes (a JSON column's value inside a transaction), and the next call is
  // answered as usual.
  makeTable();
  Json value = Json::array();
  for (int level = 0; level < 50; ++level) value = Json::array({value});
  Json statement{{"sql", "INSERT INTO t VALUES ($1)"}, {"values", {value}}};
  EXPECT_EQ(post("/ipc/database/transaction", Json{{"db", "t.db"}, {"statements", {statement}}}).status, 200);
  EXPECT_EQ(countRows(), 1);
}

TEST_F(RouterTest, RefusesARequestLargerThanAnyTheProgramSends) {
  std::string body = R"({"name":")" + std::string(kMaxRequestBytes, 'x') + R"("})";
  auto refused = post("/ipc/app/version", body, main);
  EXPECT_EQ(refused.status, 413);
  EXPECT_EQ(bodyJson(refused)["error"], "the request is larger than 256 MiB");
}

// A page of another origin is refused even with the secret, whatever the request says of itself.
TEST_F(RouterTest, AnswersCallsFromTheCallersOwnOriginsOnly) {
  const Caller window{"main", kSecret, {"inkwarden://localhost"}};
  struct Case {
    std::map<std::string, std::string> headers;
    int status;
  };
  const Case cases[] = {
      {{}, 200},
      {{{"origin", "inkwarden://localhost"}}, 200},
      {{{"referer", "inkwarden://localhost/novelas/editor?id=4"}}, 200},
      {{{"origin", "http://127.0.0.1:8080"}}, 403},
      {{{"origin", "null"}}, 403},
      {{{"origin", "inkwarden://localhost.evil"}}, 403},
      {{{"referer", "https://evil.example/page"}}, 403},
      {{{"referer", "inkwarden://user@localhost/"}}, 403},
      {{{"origin", "https://evil.example"}, {"referer", "inkwarden://localhost/"}}, 403},
  };
  for (const auto& c : cases) {
    Request request{"POST", "/ipc/app/version", "", c.headers, "{}"};
    auto response = handleAndWait(router, request, window);
    EXPECT_EQ(response.status, c.status) << (c.headers.empty() ? "" : c.headers.begin()->second);
    if (c.status == 403) {
      EXPECT_EQ(bodyJson(response), (Json{{"error", "forbidden origin"}}));
    }
  }
}

TEST_F(RouterTest, BridgeAnswersAreNeitherCachedNorSniffed) {
  using Headers = std::vector<std::pair<std::string, std::string>>;
  const Headers expected{{"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "no-store"}};
  EXPECT_EQ(post("/ipc/app/version", Json::object()).headers, expected);
  EXPECT_EQ(post("/ipc/app/version", "{", main).headers, expected);
  EXPECT_EQ(post("/ipc/app/version", "{}", Caller{}).headers, expected);
  EXPECT_EQ(handleAndWait(router, Request{"GET", "/ipc/app/version", "", {}, ""}, main).headers, expected);
}

TEST_F(RouterTest, DocumentsCarryThePolicyOtherFilesDoNot) {
  auto page = handleAndWait(router, Request{"GET", "/novelas", "", {}, ""}, Caller{});
  EXPECT_NE(std::find(page.headers.begin(), page.headers.end(),
                      std::pair<std::string, std::string>{"Content-Security-Policy", kDocumentPolicy}),
            page.headers.end());
  auto script = handleAndWait(router, Request{"GET", "/assets/app.js", "", {}, ""}, Caller{});
  for (const auto& [name, value] : script.headers) EXPECT_NE(name, "Content-Security-Policy");
}

TEST_F(RouterTest, CallsUsePostOnly) {
  auto response = handleAndWait(router, Request{"GET", "/ipc/app/version", "", {}, ""}, main);
  EXPECT_EQ(response.status, 405);
}

TEST_F(RouterTest, CarriesRawBytesBothWays) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\xff", 10);
  Request write{"POST",
                "/ipc/files/writeFile",
                "",
                {{"content-type", "application/octet-stream"},
                 {"inkwarden-args", "%7B%22path%22%3A%22pic.png%22%2C%22baseDir%22%3A%22document%22%7D"}},
                bytes};
  auto written = handleAndWait(router, write, main);
  ASSERT_EQ(written.status, 200) << written.body;
  EXPECT_EQ(written.body, "null");

  auto read = post("/ipc/files/readFile", Json{{"path", "pic.png"}, {"baseDir", "document"}});
  EXPECT_EQ(read.status, 200);
  EXPECT_EQ(read.contentType, "application/octet-stream");
  EXPECT_EQ(read.body, bytes);
}

TEST_F(RouterTest, DecodesTheArgumentsHeaderOnlyOnce) {
  // %252F arrives as the literal text "%2F": a file name inside Documents, not a separator.
  Request write{"POST",
                "/ipc/files/writeFile",
                "",
                {{"content-type", "application/octet-stream"},
                 {"inkwarden-args",
                  "%7B%22path%22%3A%22a%252F..%252F..%252Fescape%22%2C%22baseDir%22%3A%22document%22%7D"}},
                "x"};
  ASSERT_EQ(handleAndWait(router, write, main).status, 200);
  EXPECT_TRUE(std::filesystem::exists(home.folders.documents / "a%2F..%2F..%2Fescape"));
  EXPECT_FALSE(std::filesystem::exists(home.home / "escape"));

  write.headers["inkwarden-args"] = "%7B%22path%22%3A%22..%2Fescape%22%2C%22baseDir%22%3A%22document%22%7D";
  auto refused = handleAndWait(router, write, main);
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(bodyJson(refused), (Json{{"error", "forbidden path: ../escape"}}));
  EXPECT_FALSE(std::filesystem::exists(home.home / "escape"));
}

TEST_F(RouterTest, MapsServiceFailuresToStatuses) {
  auto failed = post("/ipc/database/select", Json{{"db", "missing.db"}, {"sql", "SELECT 1"}});
  EXPECT_EQ(failed.status, 500);
  EXPECT_EQ(bodyJson(failed), (Json{{"error", "database not loaded: missing.db"}}));
  auto forbidden = post("/ipc/files/readFile", Json{{"path", "/etc/passwd"}});
  EXPECT_EQ(forbidden.status, 403);
  EXPECT_EQ(bodyJson(forbidden), (Json{{"error", "forbidden path: /etc/passwd"}}));
  auto missing = post("/ipc/files/readFile", Json{{"path", "Inkwarden/gone.png"}, {"baseDir", "document"}});
  EXPECT_EQ(missing.status, 404);
}

// Every permission has an operation behind it: none answers "unknown operation".
TEST_F(RouterTest, EveryPermittedOperationExists) {
  for (const auto& permission : permissionTable()) {
    std::string path = "/ipc/" + std::string(permission.service) + "/" + std::string(permission.operation);
    auto response = post(path, Json::object());
    EXPECT_NE(response.status, 403) << path;
    EXPECT_EQ(response.body.find("unknown operation"), std::string::npos) << path << ": " << response.body;
  }
}

TEST_F(RouterTest, RestartsOnlyOnceTheAnswerIsSent) {
  auto response = post("/ipc/process/restart", Json::object());
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(home.process->restarts, 0);
  ASSERT_TRUE(response.afterSent);
  response.afterSent();
  EXPECT_EQ(home.process->restarts, 1);

  auto exit = post("/ipc/process/exit", Json{{"code", 3}});
  ASSERT_TRUE(exit.afterSent);
  exit.afterSent();
  EXPECT_EQ(home.process->lastStatus, 3);
}

class RecordingWindow final : public WindowControl {
 public:
  bool fullscreen = false;
  bool setFullscreen(bool on) override {
    fullscreen = on;
    return true;
  }
  bool isFullscreen() override { return fullscreen; }
  std::string title() override { return "Inkwarden"; }
  WindowSize innerSize() override { return {800, 600}; }
  void toggleMaximize() override {}
};

TEST_F(RouterTest, WindowCallsNeedAWindow) {
  auto refused = post("/ipc/window/setFullscreen", Json{{"on", true}});
  EXPECT_EQ(refused.status, 500);
  EXPECT_EQ(bodyJson(refused), (Json{{"error", "no window in serve mode"}}));

  auto window = std::make_shared<RecordingWindow>();
  home.services->attachWindow(window);
  EXPECT_EQ(post("/ipc/window/setFullscreen", Json{{"on", true}}).status, 200);
  EXPECT_TRUE(window->fullscreen);
  EXPECT_EQ(post("/ipc/window/isFullscreen", Json::object()).body, "true");
  EXPECT_EQ(bodyJson(post("/ipc/window/innerSize", Json::object())), (Json{{"width", 800}, {"height", 600}}));
  EXPECT_EQ(post("/ipc/window/setFullscreen", Json{{"on", "yes"}}).status, 400);
}

}  // namespace
}  // namespace inkwarden
