/*
 * Tests the spelling lexicon output. personalWordList turns entries into unique words, one per
 * line, and setWords writes that list as es_ES.dic in the spelling folder under the configuration
 * folder. The fixture builds a service over a temporary folder and reads the list's modification
 * time with stat. The tests check that each write replaces the file whole, that the folder is
 * closed to others, that each new list carries a later second, and that bad arguments leave no
 * file at all.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "services/spelling_service.h"
#include "support/file_checks.h"
#include "support/temp_folder.h"

namespace inkwarden {
namespace {

namespace fs = std::filesystem;
using testing::readText;

TEST(Spelling, MakesOneWordALineOfTheLexiconEntries) {
  struct Case {
    std::vector<std::string> entries;
    std::string list;
  };
  // Words come out sorted by byte with duplicates removed, so capitals sort before lower case;
  // blank or empty entries give nothing, and a 101-letter word is dropped while a 100-letter one
  // is kept.
  const std::vector<Case> cases{
      {{}, ""},
      {{"Vaelor", "Ithilá", "Vaelor"}, "Ithilá\nVaelor\n"},
      // A phrase gives its words, whatever blank joins them.
      {{"Lago  Negro", "Torre\xC2\xA0Gris", "Mar\tdel\nNorte"}, "Gris\nLago\nMar\nNegro\nNorte\nTorre\ndel\n"},
      // Letter case is kept: enchant lets a lower-case word match its capitalised form, not the reverse.
      {{"dragón", "Dragón"}, "Dragón\ndragón\n"},
      {{"   ", "", std::string(101, 'a'), std::string(100, 'b')}, std::string(100, 'b') + "\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(personalWordList(c.entries), c.list) << ::testing::PrintToString(c.entries);
}

class SpellingTest : public ::testing::Test {
 protected:
  testing::TempFolder config;
  SpellingService service{config.path()};
  fs::path list = spellingFolder(config.path()) / "es_ES.dic";

  CallResult setWords(Json args) { return service.call(Call{"spelling", "setWords", std::move(args)}); }
  long modified() const {
    struct stat info {};
    EXPECT_EQ(::stat(list.c_str(), &info), 0);
    // Only whole seconds are returned, which is the resolution the dating test compares.
    return long(info.st_mtim.tv_sec);
  }
};

TEST_F(SpellingTest, WritesTheListWhereEnchantLooksAndReplacesItWhole) {
  ASSERT_TRUE(setWords({{"words", {"Vaelor", "Ithilá"}}}).ok());
  EXPECT_EQ(readText(list), "Ithilá\nVaelor\n");
  EXPECT_EQ(fs::status(spellingFolder(config.path())).permissions() & fs::perms::others_all, fs::perms::none);
  ASSERT_TRUE(setWords({{"words", Json::array({"Kelthar"})}}).ok());
  EXPECT_EQ(readText(list), "Kelthar\n");
  // Exactly one entry remains in the folder, so a rewrite leaves no second file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(spellingFolder(config.path())), fs::directory_iterator()), 1);
}

// Enchant notices a new list by its modification time in whole seconds.
TEST_F(SpellingTest, EachNewListIsDatedLaterThanTheOneBefore) {
  ASSERT_TRUE(setWords({{"words", {"Uno"}}}).ok());
  long first = modified();
  ASSERT_TRUE(setWords({{"words", {"Dos"}}}).ok());
  long second = modified();
  ASSERT_TRUE(setWords({{"words", {"Tre"}}}).ok());
  EXPECT_LT(first, second);
  EXPECT_LT(second, modified());
}

TEST_F(SpellingTest, RefusesWhatIsNotAListOfWords) {
  // Missing words, a string instead of an array, numbers in the array, and 50001 entries are each
  // refused with BadArguments.
  for (const Json& args : {Json::object(), Json{{"words", "Vaelor"}}, Json{{"words", {1, 2}}},
                           Json{{"words", std::vector<std::string>(50001, "x")}}}) {
    auto result = setWords(args);
    ASSERT_FALSE(result.ok()) << args.dump().substr(0, 60);
    EXPECT_EQ(result.error().kind, ErrorKind::BadArguments);
  }
  // Since every call was refused, no list file was ever written.
  EXPECT_FALSE(fs::exists(list));
}

}  // namespace
}  // namespace inkwarden
