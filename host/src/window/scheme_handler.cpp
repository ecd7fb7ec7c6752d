#include "scheme_handler.h"

#include <gio/gunixinputstream.h>
#include <libsoup/soup.h>

#include <memory>
#include <string>
#include <utility>

#include "core/request_guard.h"
#include "core/router.h"
#include "gobject_ptr.h"
#include "main_loop.h"

namespace inkwarden::window {

namespace {

// One request on its way through the router; shared by the body reader and the responder.
struct Pending {
  GObjectPtr<WebKitURISchemeRequest> webRequest;
  Request request;
  Caller caller;
};

// "text/css; charset=utf-8" → "text/css".
std::string mediaType(const std::string& contentType) {
  std::string type = contentType.substr(0, contentType.find(';'));
  while (!type.empty() && type.back() == ' ') type.pop_back();
  return type;
}

void finish(WebKitURISchemeRequest* webRequest, const Response& response) {
  GObjectPtr<GInputStream> stream;
  gint64 length = -1;
  if (response.stream && *response.stream) {
    // WebKit reads it as the lines come, so the page sees each event when it is written.
    stream = adopt(g_unix_input_stream_new(response.stream->release(), TRUE));
  } else {
    GBytes* bytes = g_bytes_new(response.body.data(), response.body.size());
    stream = adopt(g_memory_input_stream_new_from_bytes(bytes));
    g_bytes_unref(bytes);
    length = gint64(response.body.size());
  }

  auto webResponse = adopt(webkit_uri_scheme_response_new(stream.get(), length));
  webkit_uri_scheme_response_set_status(webResponse.get(), guint(response.status),
                                        soup_status_get_phrase(guint(response.status)));
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : response.headers)
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  // WebKit takes the content type given here as the bare media type: "text/css; charset=utf-8"
  // would be an unknown type, and with nosniff the stylesheet is dropped. The parameters travel
  // in the Content-Type header. The headers are set first: setting them replaces the whole set.
  if (!response.contentType.empty())
    soup_message_headers_replace(headers, "Content-Type", response.contentType.c_str());
  webkit_uri_scheme_response_set_http_headers(webResponse.get(), headers);  // takes ownership
  if (!response.contentType.empty())
    webkit_uri_scheme_response_set_content_type(webResponse.get(), mediaType(response.contentType).c_str());
  webkit_uri_scheme_request_finish_with_response(webRequest, webResponse.get());
}

void collectHeader(const char* name, const char* value, gpointer data) {
  auto& headers = *static_cast<std::map<std::string, std::string>*>(data);
  char* lower = g_ascii_strdown(name, -1);
  auto [it, inserted] = headers.try_emplace(lower, value);
  if (!inserted) it->second += std::string(", ") + value;  // repeated fields combine as in HTTP
  g_free(lower);
}

// Splits the URI into its raw (still percent-encoded) path and query; the router decodes.
bool parseUri(const char* uri, Request& request) {
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_ENCODED, nullptr);
  if (parsed == nullptr) return false;
  request.path = g_uri_get_path(parsed);
  if (request.path.empty()) request.path = "/";
  const char* query = g_uri_get_query(parsed);
  request.query = query != nullptr ? query : "";
  g_uri_unref(parsed);
  return true;
}

void dispatch(const Router& router, std::shared_ptr<Pending> pending) {
  Request request = std::move(pending->request);
  Caller caller = pending->caller;
  router.handle(std::move(request), caller, [pending](Response response) {
    // The router may answer from a worker; WebKit objects belong to the main loop.
    postToMainLoop([pending, response = std::move(response)] {
      finish(pending->webRequest.get(), response);
      // WebKit passes the response on asynchronously; let it go out before anything follows.
      if (response.afterSent) postToMainLoop(response.afterSent);
    });
  });
}

// The body's buffer grows by doubling; past twice the largest request it stops growing and the read fails.
gpointer boundedRealloc(gpointer data, gsize size) {
  return size > 2 * kMaxRequestBytes ? nullptr : g_realloc(data, size);
}

// Reads the whole body without blocking the main loop, then hands the request on.
struct BodyRead {
  const Router& router;
  std::shared_ptr<Pending> pending;
  GObjectPtr<GOutputStream> sink;
};

void onBodyRead(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<BodyRead> read(static_cast<BodyRead*>(data));
  GError* error = nullptr;
  if (g_output_stream_splice_finish(G_OUTPUT_STREAM(source), result, &error) < 0) {
    bool tooLarge = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NO_SPACE);
    g_warning("inkwarden: could not read a request body: %s", error->message);
    g_error_free(error);
    finish(read->pending->webRequest.get(),
           tooLarge ? errorResponse(413, "the request is too large") : errorResponse(400, "unreadable request body"));
    return;
  }
  GBytes* bytes = g_memory_output_stream_steal_as_bytes(G_MEMORY_OUTPUT_STREAM(read->sink.get()));
  gsize size = 0;
  const auto* raw = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  read->pending->request.body.assign(raw != nullptr ? raw : "", size);
  g_bytes_unref(bytes);
  dispatch(read->router, std::move(read->pending));
}

}  // namespace

SchemeHandler::~SchemeHandler() { setMainView(nullptr); }

SchemeHandler& SchemeHandler::install(WebKitWebContext* context, const Router& router) {
  auto* handler = new SchemeHandler(router);  // owned by the context from here on
  webkit_web_context_register_uri_scheme(context, kScheme, &SchemeHandler::onRequest, handler,
                                         [](gpointer self) { delete static_cast<SchemeHandler*>(self); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Secure: the interface gets a secure context (crypto.randomUUID, crypto.subtle) as on https.
  // Not CORS-enabled: the page only calls its own origin, and foreign pages get no way in.
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  return *handler;
}

void SchemeHandler::setMainView(WebKitWebView* view) {
  if (mainView_ != nullptr)
    g_object_remove_weak_pointer(G_OBJECT(mainView_), reinterpret_cast<gpointer*>(&mainView_));
  mainView_ = view;
  if (mainView_ != nullptr)
    g_object_add_weak_pointer(G_OBJECT(mainView_), reinterpret_cast<gpointer*>(&mainView_));
}

void SchemeHandler::onRequest(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<SchemeHandler*>(self)->handle(request);
}

void SchemeHandler::handle(WebKitURISchemeRequest* webRequest) {
  auto pending = std::make_shared<Pending>();
  pending->webRequest = retain(webRequest);
  Request& request = pending->request;
  if (!parseUri(webkit_uri_scheme_request_get_uri(webRequest), request)) {
    finish(webRequest, errorResponse(400, "malformed address"));
    return;
  }
  const char* method = webkit_uri_scheme_request_get_http_method(webRequest);
  request.method = method != nullptr ? method : "GET";
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(webRequest))
    soup_message_headers_foreach(headers, collectHeader, &request.headers);

  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(webRequest);
  pending->caller.windowLabel = (view != nullptr && view == mainView_) ? "main" : "";
  pending->caller.origins = {kWindowOrigin};
  if (auto token = request.headers.find(kTokenHeader); token != request.headers.end())
    pending->caller.token = token->second;

  GInputStream* body = webkit_uri_scheme_request_get_http_body(webRequest);  // transfer full, may be null
  if (body == nullptr) {
    dispatch(router_, std::move(pending));
    return;
  }
  auto source = adopt(body);
  auto read = std::make_unique<BodyRead>(
      BodyRead{router_, std::move(pending), adopt(g_memory_output_stream_new(nullptr, 0, boundedRealloc, g_free))});
  GOutputStream* sink = read->sink.get();
  g_output_stream_splice_async(
      sink, source.get(),
      GOutputStreamSpliceFlags(G_OUTPUT_STREAM_SPLICE_CLOSE_SOURCE | G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET),
      G_PRIORITY_DEFAULT, nullptr, onBodyRead, read.release());
}

}  // namespace inkwarden::window
