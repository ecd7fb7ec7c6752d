/*
 * Exercises HttpService, which sends one POST to a provider's base address plus a given path and
 * gives back the status, status text and body. Each test runs a LocalHttpServer and builds the
 * service with a base function that answers this server's address for every provider. A test can
 * change the base member partway through to point the service elsewhere. The tests cover what is
 * forwarded, which requests are refused before sending, that the provider's host is never left,
 * time and size limits, stopping, proxy use and the models list.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "services/http_service.h"
#include "support/environment.h"
#include "support/local_http_server.h"

namespace inkwarden {
namespace {

using testing::LocalHttpServer;

// The server's recorded headers are looked up by lower-case name.
std::string lowerName(std::string name) {
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Every provider's base points at this test's own server.
class HttpTest : public ::testing::Test {
 protected:
  LocalHttpServer server;
  std::string base = server.base();

  HttpService service(HttpLimits limits = {}) {
    // The lambda captures this, so the service must not outlive the fixture. It reads base on
    // every call, which lets a test retarget an existing service.
    return HttpService([this](Provider) { return base; }, limits);
  }
  static CallResult send(HttpService& http, Json args) { return http.call(Call{"http", "send", std::move(args)}); }
  static Json request(const std::string& provider, const std::string& path, Json headers = Json::object(),
                      const std::string& body = "{}") {
    return Json{{"provider", provider}, {"path", path}, {"headers", std::move(headers)}, {"body", body}};
  }
  static Json answerOf(const CallResult& result) { return std::get<Json>(result->value); }
};

TEST_F(HttpTest, SendsOnePostAndGivesBackStatusTextAndBody) {
  struct Case {
    std::string provider;
    std::string path;
    Json headers;
    std::string statusLine;
    std::string answerBody;
    int status;
    std::string statusText;
  };
  // Queries and percent escapes in the path pass through unchanged. Any status, 400 and 529
  // included, is a successful call whose answer carries that status. A status line with no phrase
  // gets the standard phrase for its code: 429 gives "Too Many Requests".
  const std::vector<Case> cases{
      {"openai", "/v1/chat/completions", {{"Authorization", "Bearer sk-uno"}, {"Content-Type", "application/json"}},
       "HTTP/1.1 200 OK", R"({"choices":[]})", 200, "OK"},
      {"gemini", "/v1/models/gemini-1.5-flash:generateContent?key=g%20dos", {{"Content-Type", "application/json"}},
       "HTTP/1.1 400 Bad Request", R"({"error":{"message":"API key not valid"}})", 400, "Bad Request"},
      {"claude", "/v1/messages", {{"x-api-key", "k-tres"}, {"anthropic-version", "2023-06-01"}},
       "HTTP/1.1 529 Overloaded Now", "{}", 529, "Overloaded Now"},
      // No reason phrase (as over HTTP/2): the standard one stands in.
      {"openai", "/v1/chat/completions", Json::object(), "HTTP/1.1 429 ", "{}", 429, "Too Many Requests"},
  };
  HttpService http = service();
  for (const auto& c : cases) {
    server.answer({c.statusLine, {{"Content-Type", "application/json"}}, c.answerBody});
    const std::string body = R"({"texto":"Érase una vez"})";
    auto result = send(http, request(c.provider, c.path, c.headers, body));
    ASSERT_TRUE(result.ok()) << c.path << ": " << result.error().message;
    EXPECT_EQ(answerOf(result), (Json{{"status", c.status}, {"statusText", c.statusText}, {"body", c.answerBody}}));

    auto received = server.requests().back();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.target, c.path);
    EXPECT_EQ(received.body, body);
    for (const auto& [name, value] : c.headers.items()) EXPECT_EQ(received.headers[lowerName(name)], value) << name;
    // The request must carry no Expect header, so the server is never asked for a 100 Continue
    // before the body.
    EXPECT_FALSE(received.headers.contains("expect"));
  }
  EXPECT_EQ(server.requests().size(), cases.size());
}

TEST_F(HttpTest, RefusesMalformedRequestsAndSendsNothing) {
  // Refused here: an unknown or empty provider; a path that is not rooted or that holds a scheme,
  // a space, a fragment, a backslash or CR LF; headers setting Host or Content-Length; a header
  // value with CR LF; a name with a space; a non-string value; and a missing body.
  const std::vector<Json> refused{
      request("mistral", "/v1/chat"),
      request("", "/v1/chat"),
      request("openai", "v1/chat/completions"),
      request("openai", "https://evil.example/v1"),
      request("openai", "/v1/a b"),
      request("openai", "/v1/x#y"),
      request("openai", "/v1\\x"),
      request("openai", "/v1/\r\nHost: evil.example"),
      request("openai", "/v1", {{"Host", "evil.example"}}),
      request("openai", "/v1", {{"Content-Length", "0"}}),
      request("openai", "/v1", {{"Authorization", "Bearer x\r\nHost: evil.example"}}),
      request("openai", "/v1", {{"Bad Name", "x"}}),
      request("openai", "/v1", {{"Authorization", 3}}),
      Json{{"provider", "openai"}, {"path", "/v1"}},  // no body
  };
  HttpService http = service();
  for (const Json& args : refused) {
    auto result = send(http, args);
    ASSERT_FALSE(result.ok()) << args.dump();
    EXPECT_EQ(result.error().kind, ErrorKind::BadArguments) << args.dump();
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpTest, NeverLeavesTheProvidersHost) {
  LocalHttpServer elsewhere;
  HttpService http = service();

  // A path that looks like an address stays a path on the provider's host.
  server.answer({"HTTP/1.1 404 Not Found", {}, "{}"});
  auto asPath = send(http, request("openai", "//127.0.0.1:" + std::to_string(elsewhere.port()) + "/v1"));
  ASSERT_TRUE(asPath.ok()) << asPath.error().message;
  EXPECT_EQ(server.requests().back().target, "//127.0.0.1:" + std::to_string(elsewhere.port()) + "/v1");

  // A redirect is an answer like any other: never followed.
  server.answer({"HTTP/1.1 302 Found", {{"Location", elsewhere.base() + "/stolen"}}, ""});
  auto redirected = send(http, request("openai", "/v1/chat/completions", {{"Authorization", "Bearer sk-1"}}));
  ASSERT_TRUE(redirected.ok()) << redirected.error().message;
  EXPECT_EQ(answerOf(redirected)["status"], 302);
  EXPECT_TRUE(elsewhere.requests().empty());

  // Bases that are not HTTPS (other than loopback in a test build) are refused before anything is sent.
  for (const std::string& bad : {std::string("http://example.com"), std::string("ftp://127.0.0.1:21"),
                                 std::string("http://localhost:") + std::to_string(server.port())}) {
    base = bad;
    auto result = send(http, request("openai", "/v1/chat/completions"));
    ASSERT_FALSE(result.ok()) << bad;
    EXPECT_NE(result.error().message.find("not an HTTPS address"), std::string::npos) << result.error().message;
  }
  // Only two requests arrived, the path case and the redirect; none of the bad bases sent
  // anything.
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(HttpTest, LimitsTimeAndAnswerSize) {
  server.answer({.hang = true});
  // The connect and total limits are both one second, and the message gives the limit in whole
  // seconds.
  HttpService slow = service({.connect = std::chrono::milliseconds(1000), .total = std::chrono::milliseconds(1000)});
  auto timedOut = send(slow, request("claude", "/v1/messages"));
  ASSERT_FALSE(timedOut.ok());
  EXPECT_EQ(timedOut.error().message, "El servicio de IA tardó demasiado en responder (límite: 1 s).");

  server.answer({"HTTP/1.1 200 OK", {}, std::string(4096, 'x')});
  // An answerBytes limit of 1024 against a 4096-byte body makes the answer too large.
  HttpService small = service({.answerBytes = 1024});
  auto large = send(small, request("claude", "/v1/messages"));
  ASSERT_FALSE(large.ok());
  EXPECT_EQ(large.error().message, "La respuesta del servicio de IA es demasiado grande.");

  // A refused connection is reported with the "Error de red: " prefix followed by the cause.
  base = "http://127.0.0.1:1";  // nothing listens there
  auto refused = send(small, request("claude", "/v1/messages"));
  ASSERT_FALSE(refused.ok());
  EXPECT_TRUE(refused.error().message.starts_with("Error de red: ")) << refused.error().message;
}

TEST_F(HttpTest, StoppingEndsARequestInFlight) {
  server.answer({.hang = true});
  HttpService http = service();
  auto pending = std::async(std::launch::async, [&] { return send(http, request("openai", "/v1/chat/completions")); });
  while (server.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  http.stop();
  auto result = pending.get();
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "the program is shutting down");
  // After stop(), any new call also fails.
  EXPECT_FALSE(send(http, request("openai", "/v1/chat/completions")).ok());
}

TEST_F(HttpTest, GoesThroughTheProxyTheEnvironmentNames) {
  LocalHttpServer proxy;
  proxy.answer({"HTTP/1.1 200 OK", {}, "{}"});
  testing::Environment environment;
  environment.set("http_proxy", proxy.base().c_str());
  // no_proxy and NO_PROXY are both set to nullptr through the helper, so neither can exempt the
  // server's address from the proxy.
  environment.set("no_proxy", nullptr);
  environment.set("NO_PROXY", nullptr);
  HttpService http = service();
  auto result = send(http, request("openai", "/v1/chat/completions"));
  ASSERT_TRUE(result.ok()) << result.error().message;
  ASSERT_EQ(proxy.requests().size(), 1u);
  // Through the proxy, the target is the absolute address (base plus path), and the real server
  // receives nothing.
  EXPECT_EQ(proxy.requests().front().target, base + "/v1/chat/completions");
  EXPECT_TRUE(server.requests().empty());
}

TEST(HttpModels, GivesEachProvidersModel) {
  // A default-built service answers "models" with no arguments, giving one model name per
  // provider.
  HttpService http;
  auto result = http.call(Call{"http", "models"});
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(std::get<Json>(result->value),
            (Json{{"openai", "gpt-4o-mini"}, {"gemini", "gemini-1.5-flash"}, {"claude", "claude-3-5-haiku-20241022"}}));
}

}  // namespace
}  // namespace inkwarden
