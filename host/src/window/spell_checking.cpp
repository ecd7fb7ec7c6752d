/*
 * Turns on WebKit's spell checker for the single language kSpellingLanguage names. It points
 * enchant's configuration at a folder under the program's config, and connects a handler that
 * strips "learn spelling" from each context menu before it is shown.
 */
#include "spell_checking.h"

#include <cstdio>

#include "core/folders.h"
#include "services/spelling_service.h"

namespace inkwarden::window {

namespace {

gboolean dropLearnSpelling(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer) {
  for (GList* item = webkit_context_menu_get_items(menu); item != nullptr;) {
    auto* entry = static_cast<WebKitContextMenuItem*>(item->data);
    item = item->next;  // removing the entry frees its link
    // Every matching entry is removed, not only the first one.
    if (webkit_context_menu_item_get_stock_action(entry) == WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING)
      webkit_context_menu_remove(menu, entry);
  }
  return FALSE;  // show the menu
}

}  // namespace

void pointEnchantAtOwnWordList(const std::filesystem::path& config) {
  const auto folder = spellingFolder(config);
  // A failed folder creation is only logged. The variable below is still set, so enchant is
  // pointed at that folder either way.
  if (auto made = makeFolders(folder); !made)
    std::fprintf(stderr, "inkwarden: no folder for the spelling word list: %s\n", made.error().message.c_str());
  // TRUE overwrites any value already in the environment.
  g_setenv("ENCHANT_CONFIG_DIR", folder.c_str(), TRUE);
}

void enableSpellChecking(WebKitWebContext* context) {
  // WebKit takes a null-terminated list, which here holds one language.
  const char* const languages[] = {kSpellingLanguage, nullptr};
  webkit_web_context_set_spell_checking_languages(context, languages);
  webkit_web_context_set_spell_checking_enabled(context, TRUE);
}

void keepLearningToTheLexicon(WebKitWebView* view) {
  g_signal_connect(view, "context-menu", G_CALLBACK(dropLearnSpelling), nullptr);
}

}  // namespace inkwarden::window
