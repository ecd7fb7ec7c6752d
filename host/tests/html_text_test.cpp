/*
 * Checks htmlText, which turns an HTML fragment into plain text, and its registration as the
 * SQLite function html_text. A table of named cases pairs each input with its expected text, and
 * each case runs as its own parameterised test. A second test calls the function from a trigger in
 * an in-memory database.
 */
#include "services/html_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace inkwarden {
namespace {

struct Case {
  const char* name;
  const char* html;
  const char* text;
};

// Block ends such as a closing p, and each br, become one newline, with none at the end and none
// doubled for nested blocks. Inline tags join text with nothing between. Entities decode, but
// unknown or unfinished ones and a lone "<" stay literal. An unclosed tag drops the rest of the
// input.
const Case kCases[] = {
    {"paragraphs stay apart", "<p>uno</p><p>dos</p>", "uno\ndos"},
    {"inline marks do not split a word", "<p><em>dra</em>gones y <strong>Íñigo</strong></p>", "dragones y Íñigo"},
    {"a line break separates", "linea<br>otra", "linea\notra"},
    {"attributes never show", R"(<h2 style="text-align: center" title="a>b">Escena</h2>)", "Escena"},
    {"named entities", "sal &amp; pimienta&nbsp;y &lt;p&gt; acci&oacute;n", "sal & pimienta y <p> acción"},
    {"numeric entities", "&#205;&#xF1;igo", "Íñigo"},
    {"an unknown or unfinished entity stays text", "&bogus; y & solo", "&bogus; y & solo"},
    {"comments vanish", "a<!-- nota -->b", "ab"},
    {"a lone less-than sign is text", "a < b y 3<4", "a < b y 3<4"},
    {"an unclosed tag ends the text", "texto<p class=\"x", "texto"},
    {"plain text is unchanged", "Capítulo uno", "Capítulo uno"},
    {"nested lists", "<ul><li><p>uno</p></li><li><p>dos</p></li></ul>", "uno\ndos"},
};

class HtmlTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(HtmlTextTest, GivesTheText) { EXPECT_EQ(htmlText(GetParam().html), GetParam().text); }

// gtest accepts only letters, digits and underscores in test names, so every other character of a
// case name becomes an underscore.
INSTANTIATE_TEST_SUITE_P(Cases, HtmlTextTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (auto& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

TEST(HtmlTextFunction, WorksInsideATriggerAndKeepsNull) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  ASSERT_TRUE(registerHtmlText(db));
  // The NULL row checks that the function passes NULL through and does not give an empty string.
  const char* sql =
      "CREATE TABLE c (html TEXT);"
      "CREATE TABLE t (text TEXT);"
      "CREATE TRIGGER c_ai AFTER INSERT ON c BEGIN INSERT INTO t VALUES (html_text(new.html)); END;"
      "INSERT INTO c VALUES ('<p>a&amp;b</p>'), (NULL);";
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  std::vector<std::string> texts;
  sqlite3_exec(
      db, "SELECT coalesce(text, 'NULL') FROM t ORDER BY rowid",
      [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
        return 0;
      },
      &texts, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(texts, (std::vector<std::string>{"a&b", "NULL"}));
}

}  // namespace
}  // namespace inkwarden
