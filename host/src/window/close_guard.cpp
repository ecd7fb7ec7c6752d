/*
 * Delays a window's destruction until one of three things happens: the page's before-close hook
 * settles, the call fails, or a timeout fires. One Closing is shared by the two signal handlers,
 * the timer and the JavaScript call, each holding its own heap-allocated shared_ptr copy, so it
 * lives until the last of them lets go. askPage acts only once. destroyNow also acts only once,
 * stops whichever wait is still pending, and destroys the window if it still exists.
 */
#include "close_guard.h"

#include <memory>

#include "gobject_ptr.h"
#include "gtk_compat.h"

namespace inkwarden::window {

namespace {

// The body of an async function run in the page. Pages without the hook (the start page, a foreign
// page) answer at once.
constexpr const char* kAskPage =
    "const finish = window.__inkwardenBeforeClose;"
    "if (typeof finish === 'function') await finish();"
    "return true;";

// `asked` guards askPage and `finished` guards destroyNow. `timer` is the timeout's source id, or
// 0 when none is pending. `cancellable` stops the JavaScript call.
struct Closing {
  GtkWindow* window = nullptr;    // weak: cleared by GObject when destroyed
  WebKitWebView* view = nullptr;  // weak
  std::chrono::milliseconds limit{};
  bool asked = false;
  bool finished = false;
  guint timer = 0;
  GObjectPtr<GCancellable> cancellable;

  // GObject sets these weak pointers to null when the objects are finalized, so later callbacks
  // see nullptr instead of a dangling pointer.
  Closing(GtkWindow* w, WebKitWebView* v, std::chrono::milliseconds l) : window(w), view(v), limit(l) {
    g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&window));
    g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&view));
  }
  // Removes only the pointers whose objects still exist; for the others GObject has already
  // dropped the weak reference.
  ~Closing() {
    if (view != nullptr) g_object_remove_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&view));
    if (window != nullptr)
      g_object_remove_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&window));
  }
  Closing(const Closing&) = delete;
  Closing& operator=(const Closing&) = delete;
};

using SharedClosing = std::shared_ptr<Closing>;

// Each GLib callback gets its own owning copy, freed by its destroy notify or by the callback.
gpointer share(const SharedClosing& closing) { return new SharedClosing(closing); }
void release(gpointer data) { delete static_cast<SharedClosing*>(data); }
void releaseFromSignal(gpointer data, GClosure*) { release(data); }

// `finished` is set first so that the cancelled JavaScript call, whose callback calls destroyNow
// again, returns at once. Removing the timer runs its destroy notify, which frees the timer's
// shared copy.
void destroyNow(Closing& closing) {
  if (closing.finished) return;
  closing.finished = true;
  if (closing.timer != 0) {
    g_source_remove(closing.timer);
    closing.timer = 0;
  }
  if (closing.cancellable) g_cancellable_cancel(closing.cancellable.get());
  if (closing.window != nullptr) compat::destroyToplevel(closing.window);
}

void onPageAnswered(GObject* source, GAsyncResult* result, gpointer data) {
  // The shared_ptr is copied before the callback's own copy is freed, so `closing` stays alive for
  // the rest of this call.
  SharedClosing closing = *static_cast<SharedClosing*>(data);
  release(data);
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
  // The returned value is ignored; only the completion matters.
  if (value != nullptr) g_object_unref(value);
  if (error != nullptr) {
    // Cancelled means the wait already ended and said so.
    if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
      g_warning("inkwarden: the page could not finish its saves before closing: %s", error->message);
    g_error_free(error);
  }
  destroyNow(*closing);
}

gboolean onWaitOver(gpointer data) {
  Closing& closing = **static_cast<SharedClosing*>(data);
  // `timer` is cleared before destroyNow so it does not call g_source_remove on the source that is
  // running now.
  closing.timer = 0;  // this source ends by returning G_SOURCE_REMOVE
  if (!closing.finished)
    g_warning("inkwarden: the page did not finish its saves within %lld ms; closing anyway",
              static_cast<long long>(closing.limit.count()));
  destroyNow(closing);
  return G_SOURCE_REMOVE;
}

void askPage(const SharedClosing& closing) {
  if (closing->asked) return;
  closing->asked = true;
  // The view's weak pointer was cleared, so there is no page to ask and the window goes at once.
  if (closing->view == nullptr) {
    destroyNow(*closing);
    return;
  }
  closing->cancellable = adopt(g_cancellable_new());
  // The timer and the JavaScript call each get their own copy. With the default limit the timeout
  // is 3000 ms.
  closing->timer = g_timeout_add_full(G_PRIORITY_DEFAULT, guint(closing->limit.count()), onWaitOver,
                                      share(closing), release);
  // A length of -1 means the body is NUL-terminated. The call has no arguments, no world name and
  // no source URI.
  webkit_web_view_call_async_javascript_function(closing->view, kAskPage, -1, nullptr, nullptr, nullptr,
                                                 closing->cancellable.get(), onPageAnswered, share(closing));
}

gboolean onDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
  askPage(*static_cast<SharedClosing*>(data));
  // Returning TRUE stops GTK's default handler from destroying the window now.
  return TRUE;  // the window goes once the page has answered, not now
}

// The view's "close" takes the same path, so because `asked` is shared, a second request from
// either signal does nothing.
void onViewClose(WebKitWebView*, gpointer data) { askPage(*static_cast<SharedClosing*>(data)); }

}  // namespace

void guardClosing(GtkWindow* window, WebKitWebView* view, std::chrono::milliseconds limit) {
  // Each signal connection holds a copy, freed by releaseFromSignal when the handler is
  // disconnected, as happens when the window or view is destroyed.
  auto closing = std::make_shared<Closing>(window, view, limit);
  g_signal_connect_data(window, "delete-event", G_CALLBACK(onDeleteEvent), share(closing), releaseFromSignal,
                        GConnectFlags(0));
  g_signal_connect_data(view, "close", G_CALLBACK(onViewClose), share(closing), releaseFromSignal,
                        GConnectFlags(0));
}

}  // namespace inkwarden::window
