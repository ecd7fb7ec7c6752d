/*
 * Sends one POST per send call to an AI provider's API base through libcurl and returns status,
 * reason phrase and body as Json. send checks provider, path, body and headers, and gets the base
 * from the injected ProviderBase. Before any connection, base plus path must keep the base's
 * origin. A Transfer carries the body, the reason phrase, the size limit and the stopping flag
 * into the callbacks onBody, onHeader and onProgress, and onProgress ends a transfer once stop has
 * set that flag. The unique_ptr aliases free curl handles, URLs and header lists on every return
 * path.
 */
#include "services/http_service.h"

#include <curl/curl.h>

#include <array>
#include <memory>
#include <mutex>
#include <string_view>

#include "core/args.h"
#include "core/endpoints.h"

namespace inkwarden {

namespace {

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using Url = std::unique_ptr<CURLU, UrlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// curl_global_init must run once before any easy handle and is not thread-safe; call_once gives
// one run however many services are built, on whatever threads.
void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Headers that shape the connection or the framing are the host's to set, never the page's.
constexpr std::array<std::string_view, 11> kReservedHeaders{
    "host",    "content-length", "transfer-encoding", "connection", "expect",        "te",
    "upgrade", "keep-alive",     "cookie",            "proxy-authorization", "proxy-connection"};

// HTTP token characters only, so a name can hold no space, ':' or line break that would forge
// another header line.
bool isTokenChar(char c) {
  static constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         kSymbols.find(c) != std::string_view::npos;
}

// ASCII only, so the result does not depend on the locale.
std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// Header lines for curl; errors name the header, never its value (it may be a key).
Result<HeaderList> headerLines(const Json& args) {
  auto it = args.find("headers");
  // The list is never null, even with no headers given; an entry with nothing after the colon
  // makes curl drop that header.
  HeaderList list(curl_slist_append(nullptr, "Expect:"));  // no 100-continue round trip
  if (it == args.end() || it->is_null()) return list;
  if (!it->is_object()) return Error::badArguments("argument headers must be an object of texts");
  for (const auto& [name, value] : it->items()) {
    bool validName = !name.empty();
    for (char c : name) validName = validName && isTokenChar(c);
    if (!validName) return Error::badArguments("not a header name: " + name);
    // Compared lower-cased, so "Cookie" or "HOST" is refused too.
    const std::string lower = lowerCase(name);
    for (std::string_view reserved : kReservedHeaders)
      if (lower == reserved) return Error::badArguments("header not allowed: " + name);
    if (!value.is_string()) return Error::badArguments("header " + name + " must be a text");
    const std::string text = value.get<std::string>();
    for (char c : text)
      if (c == '\r' || c == '\n' || c == '\0') return Error::badArguments("header " + name + " holds a line break");
    const std::string line = text.empty() ? name + ";" : name + ": " + text;  // "Name;" sends an empty value
    // curl_slist_append gives the same head back for a non-empty list, or null leaving the list
    // intact; release comes before reset because reset with the pointer already held would free
    // the list still in use.
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown == nullptr) return Error::failed("out of memory");
    list.release();
    list.reset(grown);
  }
  return list;
}

// A path on the API host: absolute, with an optional query; nothing that could move the request elsewhere.
bool isPlainPath(std::string_view path) {
  // "/v1/messages?key=x" passes; spaces, control bytes, DEL, '#' and '\' are refused, while bytes
  // from 0x80 pass. Whether the result stays on the host is checked again by origin in send.
  if (!path.starts_with('/')) return false;
  for (char c : path) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f || c == '#' || c == '\\') return false;
  }
  return true;
}

struct Origin {
  std::string scheme;
  std::string host;
  std::string port;
  bool operator==(const Origin&) const = default;
};

std::string urlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, CURLU_DEFAULT_PORT) != CURLUE_OK || text == nullptr) return {};
  std::string out(text);
  curl_free(text);
  return out;
}

Origin originOf(CURLU* url) {
  // Scheme and host are compared lower-cased, the port as text.
  return {lowerCase(urlPart(url, CURLUPART_SCHEME)), lowerCase(urlPart(url, CURLUPART_HOST)), urlPart(url, CURLUPART_PORT)};
}

Result<Url> parsedUrl(const std::string& text) {
  Url url(curl_url());
  if (!url) return Error::failed("out of memory");
  if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return Error::failed("not an address");
  return url;
}

Error forbiddenAddress() { return Error{ErrorKind::NotAllowed, "forbidden address: only the AI services' API hosts"}; }

std::string limitText(std::chrono::milliseconds limit) {
  const auto ms = limit.count();
  // 15000 ms shows as "15 s", 1500 as "1500 ms".
  return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

// What one transfer gathers; curl's callbacks see it through their user pointer.
struct Transfer {
  std::string body;
  std::string reason;
  std::size_t limit = 0;
  bool tooLarge = false;
  const std::atomic<bool>* stopping = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Exactly `limit` bytes are still accepted; one more and the transfer ends. With an accepted
  // encoding these are the decoded bytes.
  if (transfer->body.size() + bytes > transfer->limit) {
    transfer->tooLarge = true;
    return 0;  // curl stops with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// Keeps the reason phrase of the last status line ("HTTP/1.1 404 Not Found"); a 100 Continue comes first.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  std::string_view line(data, bytes);
  // "HTTP/1.1 404 Not Found" leaves "Not Found"; "HTTP/2 200" has no second space and leaves "",
  // so reasonPhrase fills it in later. Each status line overwrites the last.
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const size_t code = line.find(' ');
    const size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
    transfer->reason = reason == std::string_view::npos ? std::string() : std::string(line.substr(reason + 1));
  }
  return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // Called during the transfer because CURLOPT_NOPROGRESS is 0; a nonzero return ends it with
  // CURLE_ABORTED_BY_CALLBACK.
  return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

}  // namespace

std::string configuredProviderBase(Provider provider) { return endpointAddress(providerEndpoint(provider)); }

// A fixed table, only for the statuses listed; the rest give "".
std::string_view reasonPhrase(long status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Content Too Large";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Content";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 529: return "Site Overloaded";
    default: return "";
  }
}

HttpService::HttpService(ProviderBase base, HttpLimits limits) : base_(std::move(base)), limits_(limits) {
  initialiseCurlOnce();
}

// Only sets the flag: transfers in flight see it through onProgress, and send refuses new ones
// before connecting.
void HttpService::stop() { stopping_ = true; }

CallResult HttpService::call(const Call& call) {
  if (call.operation == "models") {
    Json models = Json::object();
    for (Provider provider : allProviders())
      models[std::string(providerId(provider))] = std::string(providerModel(provider));
    return jsonResult(std::move(models));
  }
  if (call.operation != "send") return Error::failed("unknown operation: http." + call.operation);
  auto answer = send(call.args);
  if (!answer) return answer.error();
  return jsonResult(std::move(answer).value());
}

Result<Json> HttpService::send(const Json& args) {
  auto id = stringArgument(args, "provider");
  if (!id) return id.error();
  auto provider = providerFromId(*id);
  if (!provider) return Error::badArguments("not an AI provider: " + *id);
  auto path = stringArgument(args, "path");
  if (!path) return path.error();
  // The path may carry a key in its query: it is never part of a message.
  if (!isPlainPath(*path)) return Error::badArguments("argument path must be an absolute path on the API host");
  auto body = stringArgument(args, "body");
  if (!body) return body.error();
  auto headers = headerLines(args);
  if (!headers) return headers.error();
  if (stopping_) return Error::failed("the program is shutting down");

  std::string base = base_(*provider);
  // Plain http needs both a loopback base and a build that allows loopback overrides; any other
  // base must be https.
  const bool loopback = isLoopbackAddress(base) && loopbackOverridesAllowed();
  if (!base.starts_with("https://") && !loopback)
    return Error::failed("the " + *id + " API base is not an HTTPS address");
  while (base.ends_with('/')) base.pop_back();
  // Trailing slashes are trimmed first so base and path do not join as "//".
  auto baseUrl = parsedUrl(base);
  if (!baseUrl) return Error::failed("the " + *id + " API base is not an address");
  auto url = parsedUrl(base + *path);
  // base + path is parsed and its scheme, host and port must equal the base's; otherwise nothing
  // is sent.
  if (!url || originOf(url->get()) != originOf(baseUrl->get())) return forbiddenAddress();
  const std::string scheme = originOf(baseUrl->get()).scheme;

  Easy easy(curl_easy_init());
  if (!easy) return Error::failed("out of memory");
  Transfer transfer;
  transfer.limit = limits_.answerBytes;
  transfer.stopping = &stopping_;
  // curl writes a readable failure here; it is used at the end when not empty.
  char errors[CURL_ERROR_SIZE] = {};
  CURL* h = easy.get();
  // The parsed handle is used as is, so curl does not parse the address again; `url` outlives the
  // perform.
  curl_easy_setopt(h, CURLOPT_CURLU, url->get());
  // One scheme, the base's; redirects are answers like any other and are never followed.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, scheme.c_str());
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  // CURLOPT_POSTFIELDS does not copy: `body` must live until curl_easy_perform returns, which it
  // does as a local. The explicit size sends a body with NUL bytes whole.
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->data());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers->get());
  curl_easy_setopt(h, CURLOPT_USERAGENT, "Inkwarden");
  // An empty string asks for every encoding curl supports and has it decoded before onBody sees
  // the bytes.
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connect.count()));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.total.count()));
  // No signals for the timeouts, which a multithreaded program needs.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errors);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  // Proxies come from the standard variables (https_proxy, http_proxy, all_proxy, no_proxy), as curl reads them.

  const CURLcode code = curl_easy_perform(h);
  if (code == CURLE_OPERATION_TIMEDOUT) {
    curl_off_t connected = 0;
    curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connected);
    // A connect time of 0 means the connection never completed, so the connect limit was the one
    // hit.
    if (connected == 0)
      return Error::failed("No se pudo conectar con el servicio de IA a tiempo (límite: " + limitText(limits_.connect) + ").");
    return Error::failed("El servicio de IA tardó demasiado en responder (límite: " + limitText(limits_.total) + ").");
  }
  if (code == CURLE_ABORTED_BY_CALLBACK) return Error::failed("the program is shutting down");
  // A write error without tooLarge falls through to the general network error.
  if (code == CURLE_WRITE_ERROR && transfer.tooLarge) return Error::failed("La respuesta del servicio de IA es demasiado grande.");
  if (code != CURLE_OK) return Error::failed(std::string("Error de red: ") + (errors[0] != '\0' ? errors : curl_easy_strerror(code)));

  long status = 0;
  // Any status, 4xx, 5xx and redirects included, is a successful result carrying that status.
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  std::string statusText = transfer.reason.empty() ? std::string(reasonPhrase(status)) : transfer.reason;
  return Json{{"status", status}, {"statusText", std::move(statusText)}, {"body", std::move(transfer.body)}};
}

}  // namespace inkwarden
