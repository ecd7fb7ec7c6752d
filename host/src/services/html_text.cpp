/*
 * Reduces an HTML fragment to plain text in one left-to-right pass and offers it to SQLite as
 * html_text. htmlText skips comments whole and skips tags through tagEnd. Any tag isInline does
 * not name leaves one line break via breakLine. Entities are decoded through decodeEntity and
 * appendUtf8, and every other byte is copied. htmlTextFunction adapts a SQLite argument to
 * htmlText, and registerHtmlText attaches it to a connection.
 */
#include "services/html_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <utility>

namespace inkwarden {

namespace {

// Tags inside a line of text: removing them must not split a word ("<em>dra</em>gones").
constexpr std::array<std::string_view, 18> kInlineTags{"a",    "abbr", "b",    "code", "em",   "font",
                                                      "i",    "kbd",  "mark", "q",    "s",    "small",
                                                      "span", "strike", "strong", "sub", "sup", "u"};

// Named entities an editor or a pasted text may hold; numeric ones are decoded in general.
constexpr std::array<std::pair<std::string_view, std::string_view>, 40> kEntities{{
    {"amp", "&"},       {"lt", "<"},         {"gt", ">"},         {"quot", "\""},     {"apos", "'"},
    {"nbsp", " "},      {"aacute", "á"},     {"eacute", "é"},     {"iacute", "í"},    {"oacute", "ó"},
    {"uacute", "ú"},    {"Aacute", "Á"},     {"Eacute", "É"},     {"Iacute", "Í"},    {"Oacute", "Ó"},
    {"Uacute", "Ú"},    {"ntilde", "ñ"},     {"Ntilde", "Ñ"},     {"uuml", "ü"},      {"Uuml", "Ü"},
    {"iexcl", "¡"},     {"iquest", "¿"},     {"laquo", "«"},      {"raquo", "»"},     {"mdash", "—"},
    {"ndash", "–"},     {"hellip", "…"},     {"ldquo", "“"},      {"rdquo", "”"},     {"lsquo", "‘"},
    {"rsquo", "’"},     {"ccedil", "ç"},     {"Ccedil", "Ç"},     {"agrave", "à"},    {"egrave", "è"},
    {"ograve", "ò"},    {"ouml", "ö"},       {"auml", "ä"},       {"middot", "·"},    {"shy", ""},
}};

// NUL, values past U+10FFFF and UTF-16 surrogates become U+FFFD. &#233; gives 0xE9, which takes
// the two-byte branch: 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Decodes the entity at html[at] == '&' into out; gives how many bytes it took, 0 when it is no entity.
std::size_t decodeEntity(std::string_view html, std::size_t at, std::string& out) {
  // The ';' must come within 12 bytes of the '&', so "&amp" with no ';' is no entity and its '&'
  // is copied as text.
  auto end = html.find(';', at + 1);
  if (end == std::string_view::npos || end - at > 12) return 0;
  auto name = html.substr(at + 1, end - at - 1);
  if (name.size() >= 2 && name[0] == '#') {
    bool hex = name[1] == 'x' || name[1] == 'X';
    auto digits = name.substr(hex ? 2 : 1);
    std::uint32_t cp = 0;
    // All digits must be consumed and fit in 32 bits: "&#12a;" and an overflowing number are no
    // entity; "&#x1F600;" takes the four-byte branch.
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size()) return 0;
    appendUtf8(out, cp);
    return end - at + 1;
  }
  for (const auto& [entity, text] : kEntities) {
    if (entity == name) {
      out += text;
      return end - at + 1;
    }
  }
  return 0;
}

bool isInline(std::string_view tag) {
  return std::any_of(kInlineTags.begin(), kInlineTags.end(), [&](std::string_view inlineTag) {
    // Only the tag name is lowered, since the list holds lower case, so "EM" is inline. An empty
    // name, as for "<!DOCTYPE", matches nothing and breaks the line.
    return inlineTag.size() == tag.size() &&
           std::equal(tag.begin(), tag.end(), inlineTag.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  });
}

// The end of the tag that starts at html[at] == '<' (one past its '>'), skipping quoted attribute values.
std::size_t tagEnd(std::string_view html, std::size_t at) {
  // A '>' inside a quoted value, as in title="a>b", does not end the tag; an unclosed tag or quote
  // runs to the end of the input.
  char quote = 0;
  for (std::size_t i = at + 1; i < html.size(); ++i) {
    char c = html[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return html.size();
}

void breakLine(std::string& out) {
  // Never a break at the start and never two in a row.
  if (!out.empty() && out.back() != '\n') out += '\n';
}

void htmlTextFunction(sqlite3_context* context, int, sqlite3_value** values) {
  if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
  // Read after sqlite3_value_text so the size is that of the UTF-8 text; a null pointer is taken
  // as empty. SQLITE_TRANSIENT has SQLite copy the result, as `text` dies on return.
  auto size = static_cast<std::size_t>(sqlite3_value_bytes(values[0]));
  std::string text = htmlText(std::string_view(bytes != nullptr ? bytes : "", bytes != nullptr ? size : 0));
  sqlite3_result_text64(context, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

std::string htmlText(std::string_view html) {
  std::string out;
  out.reserve(html.size());
  std::size_t i = 0;
  while (i < html.size()) {
    char c = html[i];
    if (c == '<' && html.substr(i, 4) == "<!--") {
      auto close = html.find("-->", i + 4);
      // An unclosed comment hides the rest of the input.
      i = close == std::string_view::npos ? html.size() : close + 3;
      continue;
    }
    // '<' opens a tag only before a letter, '/' or '!'; in "a < b" it stays text.
    bool startsTag = c == '<' && i + 1 < html.size() &&
                     (std::isalpha(static_cast<unsigned char>(html[i + 1])) || html[i + 1] == '/' || html[i + 1] == '!');
    if (startsTag) {
      auto end = tagEnd(html, i);
      auto nameStart = i + (html[i + 1] == '/' ? 2 : 1);
      auto nameEnd = nameStart;
      while (nameEnd < end && std::isalnum(static_cast<unsigned char>(html[nameEnd]))) ++nameEnd;
      // "<p>uno</p><p>dos</p>" gives "uno\ndos": the first <p> adds nothing to empty output, </p>
      // adds the break, the next <p> finds one already, the last is trimmed. "<em>dra</em>gones"
      // gives "dragones".
      if (!isInline(html.substr(nameStart, nameEnd - nameStart))) breakLine(out);
      i = end;
      continue;
    }
    if (c == '&') {
      if (auto taken = decodeEntity(html, i, out); taken > 0) {
        i += taken;
        continue;
      }
    }
    out += c;
    ++i;
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  // Only spaces and line breaks are trimmed at either end, not tabs.
  std::size_t start = 0;
  while (start < out.size() && (out[start] == '\n' || out[start] == ' ')) ++start;
  return out.substr(start);
}

bool registerHtmlText(sqlite3* db) {
  // One argument; SQLITE_DETERMINISTIC lets SQLite use it in indexes and generated columns,
  // SQLITE_INNOCUOUS lets schema use it when trusted_schema is off.
  return sqlite3_create_function_v2(db, "html_text", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                    nullptr, &htmlTextFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace inkwarden
