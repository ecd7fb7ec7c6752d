// The platform's own share of memory: a bare WebKitGTK window with the program's web settings (cache
// model, memory-pressure limit, no GPU compositing on a machine without one, Spanish spelling) and the
// program's first window size, showing a one-line page. `make bench` puts its PSS beside the program's.
#include <string>

#include "core/window_geometry.h"
#include "services/spelling_service.h"
#include "window/gtk_compat.h"

namespace compat = inkwarden::window::compat;

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) return 1;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Inkwarden bare window");
  const inkwarden::WindowGeometry size;
  gtk_window_set_default_size(GTK_WINDOW(window), size.width, size.height);

  const std::string data = std::string(g_get_user_data_dir()) + "/inkwarden-bare-window";
  const std::string cache = std::string(g_get_user_cache_dir()) + "/inkwarden-bare-window";
  WebKitWebContext* context = compat::newWebContext(data.c_str(), cache.c_str());
  const char* const languages[] = {inkwarden::kSpellingLanguage, nullptr};
  webkit_web_context_set_spell_checking_languages(context, languages);
  webkit_web_context_set_spell_checking_enabled(context, TRUE);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitWebView* view = compat::newWebView(context, content, false, compat::rgb(inkwarden::kStartBackground));
  g_object_unref(content);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  webkit_web_view_load_html(view, "<body style=\"background:#0f1115;color:#eee\"><p>Inkwarden</p></body>",
                            "about:blank");
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  g_object_unref(context);
  return 0;
}
