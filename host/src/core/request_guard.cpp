/*
 * Text-only checks that the router makes before parsing. nestingWithin counts bracket depth over
 * raw text, and originOf's lower-cased scheme-and-authority prefix feeds the window-page test, the
 * browser-link test and the request-origin lookup.
 */
#include "core/request_guard.h"

#include <algorithm>
#include <cctype>

namespace inkwarden {

bool nestingWithin(std::string_view json, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    char c = json[i];
    if (inString) {
      // Skipping the escaped character keeps \" inside the string; a trailing backslash just steps
      // past the end.
      if (c == '\\')
        ++i;  // the escaped character, a quote included
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

std::string originOf(std::string_view address) {
  auto separator = address.find("://");
  if (separator == std::string_view::npos || separator == 0) return "";
  std::string_view scheme = address.substr(0, separator);
  if (!std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
      }))
    return "";
  std::string_view rest = address.substr(separator + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // user:password@ never belongs to an origin; an address that carries it is not one of ours.
  if (authority.empty() || authority.find('@') != std::string_view::npos) return "";
  std::string origin(address.substr(0, separator + 3 + authority.size()));
  std::transform(origin.begin(), origin.end(), origin.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return origin;
}

bool isWindowPage(std::string_view address) { return originOf(address) == kWindowOrigin; }

bool opensInBrowser(std::string_view address) {
  if (address.size() > kMaxBrowserAddress) return false;
  // Whitespace, control bytes and DEL are refused outright, so none can hide around an https
  // origin.
  if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }))
    return false;
  std::string origin = originOf(address);
  return origin.size() > 8 && origin.starts_with("https://");
}

std::optional<std::string> requestOrigin(const std::map<std::string, std::string>& headers) {
  if (auto origin = headers.find("origin"); origin != headers.end()) {
    std::string own = originOf(origin->second);
    // An Origin that is not an address, such as "null", is returned as is for the router to
    // compare.
    return own.empty() ? origin->second : own;
  }
  if (auto referer = headers.find("referer"); referer != headers.end()) {
    std::string own = originOf(referer->second);
    // A Referer with no origin maps to "null", as an opaque Origin would.
    return own.empty() ? std::string("null") : own;
  }
  return std::nullopt;
}

}  // namespace inkwarden
