// What the router checks of a request before it parses anything: its size, how deep its arguments nest,
// and the origin it comes from.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace inkwarden {

// The origin of the window's pages (the inkwarden:// scheme's one host).
inline constexpr const char* kWindowOrigin = "inkwarden://localhost";

// One request's body. A restore of a large library travels as one transaction call (the largest reference
// library's backup is ~40 MB of JSON); pictures and exported documents travel as raw bytes.
inline constexpr std::size_t kMaxRequestBytes = std::size_t(256) << 20;

// Arrays and objects inside arguments. The interface's deepest is a JSON column's value inside a transaction,
// a few levels; copying or destroying a value nested 100,000 deep would overflow the stack.
inline constexpr int kMaxArgumentDepth = 64;

// True when no array or object in `json` nests deeper than `maxDepth`. Any text will do, valid JSON or not;
// brackets inside strings do not count. Linear, no allocation.
bool nestingWithin(std::string_view json, int maxDepth);

// "scheme://host[:port]" of an absolute address, lower case; "" when it has none ("null", a path, garbage).
std::string originOf(std::string_view address);

// True for an address of the window's own pages; the main window shows nothing else.
bool isWindowPage(std::string_view address);

// The longest address handed to the browser.
inline constexpr std::size_t kMaxBrowserAddress = 4096;

// True for an outside address that may be handed to the system's browser, by the window (a link the writer
// clicked) or by the opener service: https: with a host, no credentials, no blanks or control characters,
// at most kMaxBrowserAddress bytes. Nothing else leaves the program.
bool opensInBrowser(std::string_view address);

// Where a request says it comes from: its Origin header, or without one the origin of its Referer;
// nothing when it carries neither. (An Origin of "null", an opaque origin, gives "null".)
std::optional<std::string> requestOrigin(const std::map<std::string, std::string>& headers);

}  // namespace inkwarden
