// The web view's spell checker (enchant) reads a personal word list from the program's own enchant folder;
// the interface keeps that list equal to the novels' lexicons, so their invented words are never marked.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/call.h"
#include "core/folders.h"

namespace inkwarden {

// The dictionary the window checks with (Debian's hunspell-es) and enchant's folder inside the
// configuration folder, which the window names in ENCHANT_CONFIG_DIR before WebKit starts checking.
inline constexpr const char* kSpellingLanguage = "es_ES";
std::filesystem::path spellingFolder(const std::filesystem::path& config);

// Lexicon entries as enchant's word list: one word a line, sorted, each once. A phrase gives its words;
// a piece longer than a word can be is dropped.
std::string personalWordList(const std::vector<std::string>& entries);

class SpellingService {
 public:
  explicit SpellingService(const std::filesystem::path& config);

  // setWords: {words: [..]}, the whole list; null.
  CallResult call(const Call& call);

 private:
  Status setWords(const std::vector<std::string>& words);

  OpenedFolder folder_;
};

}  // namespace inkwarden
