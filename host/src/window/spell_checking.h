// Spanish spell checking in the web view's editable text, through WebKit's own checker (enchant with the
// hunspell-es dictionary). Enchant reads its personal word list from the program's own folder
// (ENCHANT_CONFIG_DIR), which the spelling service keeps equal to the novels' lexicons; the writer's own
// enchant dictionaries are left alone.
#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>

namespace inkwarden::window {

// Before WebKit starts checking (it asks enchant once, at the first check).
void pointEnchantAtOwnWordList(const std::filesystem::path& config);

void enableSpellChecking(WebKitWebContext* context);

// The context menu keeps the suggestions and "ignore", but not "learn": a learnt word would go into the
// list the lexicon rewrites. The writer adds words to the lexicon instead.
void keepLearningToTheLexicon(WebKitWebView* view);

}  // namespace inkwarden::window
