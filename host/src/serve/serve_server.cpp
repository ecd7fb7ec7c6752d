#include "serve/serve_server.h"

#include <gio/gunixinputstream.h>
#include <glib-unix.h>
#include <libsoup/soup.h>

#include <csignal>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "core/router.h"
#include "serve/serve_gate.h"

namespace inkwarden {

// The loop's context, kept alive for responders that run after the server is gone; those drop their answer.
struct ServeServer::Hub {
  // A context of its own rather than the global default, so the server's sources run only where
  // run() or the destructor iterates it.
  GMainContext* context = g_main_context_new();
  std::mutex mutex;
  // Set by the destructor under the mutex; responders check it under the same mutex before
  // attaching anything.
  bool closed = false;
  ~Hub() { g_main_context_unref(context); }
};

namespace {

// Holds its own reference to the message, so a reply that arrives later still finds a live object.
struct Exchange {
  SoupServerMessage* message;
  explicit Exchange(SoupServerMessage* m) : message(SOUP_SERVER_MESSAGE(g_object_ref(m))) {}
  ~Exchange() { g_object_unref(message); }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;
};

struct Reply {
  std::shared_ptr<Exchange> exchange;
  Response response;
};

// Names are lowercased for lookup, and a header sent twice is joined: "Accept: a" and "Accept: b"
// give "a, b".
void collectHeader(const char* name, const char* value, gpointer data) {
  auto& headers = *static_cast<std::map<std::string, std::string>*>(data);
  char* lower = g_ascii_strdown(name, -1);
  auto [it, inserted] = headers.try_emplace(lower, value);
  if (!inserted) it->second += std::string(", ") + value;
  g_free(lower);
}

Request toRequest(SoupServerMessage* message) {
  Request request;
  request.method = soup_server_message_get_method(message);
  GUri* uri = soup_server_message_get_uri(message);
  const char* path = g_uri_get_path(uri);
  const char* query = g_uri_get_query(uri);
  request.path = path != nullptr && path[0] != '\0' ? path : "/";
  request.query = query != nullptr ? query : "";
  soup_message_headers_foreach(soup_server_message_get_request_headers(message), collectHeader,
                               &request.headers);
  // Flattening gives one buffer for the whole body, which is copied into the Request before the
  // reference is dropped.
  GBytes* body = soup_message_body_flatten(soup_server_message_get_request_body(message));
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(body, &size));
  if (data != nullptr) request.body.assign(data, size);
  g_bytes_unref(body);
  return request;
}

// Passes an event stream on as its lines arrive: each chunk read is appended and the message unpaused;
// the end of the stream completes the body. A peer that leaves cancels the reading.
struct Pump {
  SoupServerMessage* message;
  GInputStream* source;
  GCancellable* cancel;
  ~Pump() {
    g_object_unref(cancel);
    g_object_unref(source);
    g_object_unref(message);
  }
};

void pumpNext(Pump* pump);

void onChunk(GObject* source, GAsyncResult* result, gpointer data) {
  // The Pump is owned here: every early return frees it along with its references, and only the
  // chain to the next read releases it.
  std::unique_ptr<Pump> pump(static_cast<Pump*>(data));
  GError* error = nullptr;
  GBytes* bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error);
  bool cancelled = g_cancellable_is_cancelled(pump->cancel);
  if (error != nullptr) g_error_free(error);
  if (cancelled) {
    if (bytes != nullptr) g_bytes_unref(bytes);
    return;
  }
  SoupMessageBody* body = soup_server_message_get_response_body(pump->message);
  // A failed read gives no bytes and the end of the stream gives an empty buffer; either one
  // completes the chunked body.
  if (bytes == nullptr || g_bytes_get_size(bytes) == 0) {
    if (bytes != nullptr) g_bytes_unref(bytes);
    soup_message_body_complete(body);
    soup_server_message_unpause(pump->message);
    return;
  }
  soup_message_body_append_bytes(body, bytes);
  g_bytes_unref(bytes);
  soup_server_message_unpause(pump->message);
  pumpNext(pump.release());
}

void pumpNext(Pump* pump) {
  // Reads at most 64 KiB at a time, and the cancellable stops a read that is still waiting.
  g_input_stream_read_bytes_async(pump->source, 64 * 1024, G_PRIORITY_DEFAULT, pump->cancel, onChunk, pump);
}

void startPump(SoupServerMessage* message, UniqueFd& source) {
  soup_message_headers_set_encoding(soup_server_message_get_response_headers(message), SOUP_ENCODING_CHUNKED);
  // TRUE hands the descriptor to the stream, which closes it when the stream is freed.
  auto* pump = new Pump{SOUP_SERVER_MESSAGE(g_object_ref(message)), g_unix_input_stream_new(source.release(), TRUE),
                        g_cancellable_new()};
  // The handler holds its own reference to the cancellable, which is dropped when the handler is
  // disconnected.
  g_signal_connect_data(
      message, "finished", G_CALLBACK(+[](SoupServerMessage*, gpointer cancel) {
        g_cancellable_cancel(G_CANCELLABLE(cancel));
      }),
      g_object_ref(pump->cancel), [](gpointer cancel, GClosure*) { g_object_unref(cancel); }, GConnectFlags(0));
  pumpNext(pump);
}

void runAfterSent(SoupServerMessage*, gpointer hook) { (*static_cast<std::function<void()>*>(hook))(); }

void writeResponse(SoupServerMessage* message, Response response) {
  soup_server_message_set_status(message, guint(response.status), nullptr);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  if (!response.contentType.empty())
    soup_message_headers_replace(headers, "Content-Type", response.contentType.c_str());
  for (const auto& [name, value] : response.headers)
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  if (response.stream && *response.stream) {
    startPump(message, *response.stream);
  } else if (!response.body.empty()) {  // libsoup refuses an empty chunk
    // The body moves into a heap string that the GBytes owns and frees once libsoup is done with
    // it, so it is not copied.
    auto* body = new std::string(std::move(response.body));
    GBytes* bytes = g_bytes_new_with_free_func(
        body->data(), body->size(), [](gpointer owned) { delete static_cast<std::string*>(owned); }, body);
    soup_message_body_append_bytes(soup_server_message_get_response_body(message), bytes);
    g_bytes_unref(bytes);
  }
  // The hook runs when the message finishes; its heap copy is deleted when the handler goes with
  // the message.
  if (response.afterSent) {
    g_signal_connect_data(
        message, "finished", G_CALLBACK(runAfterSent),
        new std::function<void()>(std::move(response.afterSent)),
        [](gpointer hook, GClosure*) { delete static_cast<std::function<void()>*>(hook); }, GConnectFlags(0));
  }
}

// Runs once on the loop thread as an idle callback; the Reply is deleted afterwards by the
// source's destroy function.
gboolean deliver(gpointer data) {
  auto* reply = static_cast<Reply*>(data);
  writeResponse(reply->exchange->message, std::move(reply->response));
  soup_server_message_unpause(reply->exchange->message);
  return G_SOURCE_REMOVE;
}

}  // namespace

ServeServer::ServeServer(const Router& router) : router_(router), hub_(std::make_shared<Hub>()) {
  loop_ = g_main_loop_new(hub_->context, FALSE);
}

// Order matters here. Marking the hub closed first stops new deliveries, and the first drain sends
// those already queued. Then the signal watches and the server go, and a second drain runs
// whatever is still pending after the disconnect.
ServeServer::~ServeServer() {
  {
    std::lock_guard lock(hub_->mutex);
    hub_->closed = true;
  }
  // Answers already queued still go out, so no message is left paused.
  g_main_context_push_thread_default(hub_->context);
  while (g_main_context_iteration(hub_->context, FALSE)) {
  }
  for (GSource* source : signalWatches_) {
    g_source_destroy(source);
    g_source_unref(source);
  }
  if (server_ != nullptr) {
    soup_server_disconnect(server_);
    g_object_unref(server_);
  }
  while (g_main_context_iteration(hub_->context, FALSE)) {
  }
  g_main_context_pop_thread_default(hub_->context);
  g_main_loop_unref(loop_);
}

Result<std::unique_ptr<ServeServer>> ServeServer::start(const Router& router, int port) {
  std::unique_ptr<ServeServer> serve(new ServeServer(router));
  // With the hub's context as the thread default while the server is made and starts listening,
  // its sources attach there rather than to the global context.
  g_main_context_push_thread_default(serve->hub_->context);
  serve->server_ = soup_server_new("server-header", "Inkwarden", nullptr);
  soup_server_add_handler(
      serve->server_, nullptr,
      [](SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer self) {
        static_cast<ServeServer*>(self)->handle(message);
      },
      serve.get(), nullptr);
  GError* error = nullptr;
  bool listening =
      soup_server_listen_local(serve->server_, guint(port), SOUP_SERVER_LISTEN_IPV4_ONLY, &error);
  g_main_context_pop_thread_default(serve->hub_->context);
  if (!listening) {
    std::string message = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + error->message;
    g_error_free(error);
    return Error::failed(message);
  }
  // The port is read back from the server's address, which matters when `port` is 0 and the system
  // picked one.
  GSList* uris = soup_server_get_uris(serve->server_);
  if (uris != nullptr) serve->port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  if (serve->port_ <= 0) return Error::failed("cannot find the port serve mode listens on");
  return serve;
}

// The secret appears here as a query token; checkServeRequest turns it into a cookie and redirects
// to the same path without it.
std::string ServeServer::address() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/?token=" + router_.secret();
}

void ServeServer::handle(SoupServerMessage* message) {
  Request request = toRequest(message);
  GateDecision gate = checkServeRequest(request, port_, router_.secret());
  // Refusals and the token redirect are written at once; the message was never paused, so libsoup
  // sends them when the handler returns.
  if (gate.answer) return writeResponse(message, std::move(*gate.answer));

  // The router may answer later, from a worker: the message waits paused until the answer is back on the
  // loop.
  soup_server_message_pause(message);
  auto exchange = std::make_shared<Exchange>(message);
  // The responder keeps the hub and the exchange, not the server, so it may run after both are
  // gone. Because closed is checked and the source attached under one lock, nothing is attached
  // once the destructor has set closed.
  router_.handle(std::move(request), gate.caller, [hub = hub_, exchange](Response response) {
    std::lock_guard lock(hub->mutex);
    if (hub->closed) return;
    GSource* source = g_idle_source_new();
    g_source_set_callback(source, deliver, new Reply{exchange, std::move(response)},
                          [](gpointer reply) { delete static_cast<Reply*>(reply); });
    g_source_attach(source, hub->context);
    g_source_unref(source);
  });
}

void ServeServer::stopOnSignals() {
  for (int signal : {SIGINT, SIGTERM}) {
    // Each watch stays after a signal fires, and its reference is kept in signalWatches_ for the
    // destructor to destroy.
    GSource* source = g_unix_signal_source_new(signal);
    g_source_set_callback(
        source,
        [](gpointer loop) {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return gboolean(G_SOURCE_CONTINUE);
        },
        loop_, nullptr);
    g_source_attach(source, hub_->context);
    signalWatches_.push_back(source);
  }
}

void ServeServer::run() {
  // The hub's context is made the thread default only while the loop runs.
  g_main_context_push_thread_default(hub_->context);
  g_main_loop_run(loop_);
  g_main_context_pop_thread_default(hub_->context);
}

void ServeServer::stop() {
  // Through the loop itself, so a stop that comes before run() is not lost.
  GSource* source = g_idle_source_new();
  g_source_set_callback(
      source,
      [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return gboolean(G_SOURCE_REMOVE);
      },
      loop_, nullptr);
  g_source_attach(source, hub_->context);
  g_source_unref(source);
}

}  // namespace inkwarden
