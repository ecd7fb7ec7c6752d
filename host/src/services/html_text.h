#pragma once
// The text of an HTML fragment, for the search index: tags and comments gone, entities decoded, block
// boundaries kept as line breaks so that words of two paragraphs never join. Registered on every
// connection as the deterministic SQL function html_text(value).
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace inkwarden {

std::string htmlText(std::string_view html);

// Adds html_text() to the connection; false when the engine refused it.
bool registerHtmlText(sqlite3* db);

}  // namespace inkwarden
