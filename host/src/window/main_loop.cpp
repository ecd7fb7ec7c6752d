/*
 * Queues a std::function on the default GLib main context as a one-shot idle source. The heap copy
 * is freed by the source's destroy notify, whether the task ran or the source was removed unrun.
 */
#include "main_loop.h"

#include <glib.h>

#include <memory>

namespace inkwarden::window {

namespace {

using Task = std::function<void()>;

gboolean runTask(gpointer data) {
  (*static_cast<Task*>(data))();
  return G_SOURCE_REMOVE;
}

void deleteTask(gpointer data) { std::unique_ptr<Task>(static_cast<Task*>(data)); }

}  // namespace

void postToMainLoop(std::function<void()> task) {
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, runTask, std::make_unique<Task>(std::move(task)).release(), deleteTask);
  g_source_attach(source, g_main_context_default());
  g_source_unref(source);
}

}  // namespace inkwarden::window
