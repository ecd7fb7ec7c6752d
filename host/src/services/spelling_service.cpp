#include "services/spelling_service.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <set>

#include "core/args.h"
#include "core/temporary_file.h"

namespace inkwarden {

namespace {

// More than any novel's lexicon; past it something is wrong.
constexpr std::size_t kMaxEntries = 50000;
// Longer than any word enchant would be asked about.
constexpr std::size_t kMaxWordBytes = 100;
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

bool isSeparator(unsigned char c) { return c <= ' ' || c == 0x7f; }

std::string wordListFile() { return std::string(kSpellingLanguage) + ".dic"; }

}  // namespace

std::filesystem::path spellingFolder(const std::filesystem::path& config) { return config / "enchant"; }

std::string personalWordList(const std::vector<std::string>& entries) {
  std::set<std::string> words;
  for (const auto& entry : entries) {
    std::string text = entry;
    // The editor joins the words of a phrase with a no-break space as often as with a space.
    for (auto at = text.find(kNoBreakSpace); at != std::string::npos; at = text.find(kNoBreakSpace, at))
      text.replace(at, kNoBreakSpace.size(), " ");
    std::size_t start = 0;
    while (start < text.size()) {
      while (start < text.size() && isSeparator(static_cast<unsigned char>(text[start]))) ++start;
      std::size_t end = start;
      while (end < text.size() && !isSeparator(static_cast<unsigned char>(text[end]))) ++end;
      if (end > start && end - start <= kMaxWordBytes) words.insert(text.substr(start, end - start));
      start = end;
    }
  }
  std::string list;
  for (const auto& word : words) list += word + "\n";
  return list;
}

SpellingService::SpellingService(const std::filesystem::path& config) : folder_(spellingFolder(config)) {}

CallResult SpellingService::call(const Call& call) {
  if (call.operation != "setWords") return Error::failed("unknown operation: spelling." + call.operation);
  auto words = stringListArgument(call.args, "words");
  if (!words) return words.error();
  if (words->size() > kMaxEntries)
    return Error::badArguments("words: more than " + std::to_string(kMaxEntries) + " entries");
  if (auto written = setWords(*words); !written) return written.error();
  return jsonResult(nullptr);
}

Status SpellingService::setWords(const std::vector<std::string>& words) {
  auto folder = folder_.descriptor();
  if (!folder) return folder.error();
  const std::string name = wordListFile();
  auto temporary = writeTemporaryFile(*folder, personalWordList(words), 0600);
  if (!temporary) return Error::failed("cannot write the word list: " + temporary.error().message);
  auto fail = [&](const char* what) -> Status {
    int error = errno;
    ::unlinkat(*folder, temporary->c_str(), 0);
    return Error::failed(std::string(what) + ": " + std::strerror(error));
  };

  // Enchant rereads the list when its modification time changes, counted in whole seconds: a second
  // list written within the same second as the first would go unnoticed, so each gets a later second.
  struct stat old {};
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  time_t seconds = now.tv_sec;
  if (::fstatat(*folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) seconds = std::max(seconds, old.st_mtim.tv_sec + 1);
  const timespec times[2] = {now, {seconds, 0}};
  if (::utimensat(*folder, temporary->c_str(), times, 0) != 0) return fail("cannot date the word list");
  if (::renameat(*folder, temporary->c_str(), *folder, name.c_str()) != 0) return fail("cannot write the word list");
  return success();
}

}  // namespace inkwarden
