/*
 * Parses semantic version strings into Version and orders them. parseVersion drops a leading v or
 * V and any build metadata after '+', splits off the pre-release after the first '-', and needs
 * exactly three numeric parts. compareVersions compares major, minor and patch as numbers, then
 * applies the pre-release precedence rules.
 */
#include "updater/version.h"

#include <charconv>

namespace inkwarden {

namespace {

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// from_chars fails on overflow, so "18446744073709551616" is rejected rather than wrapped.
bool number(std::string_view text, unsigned long long& out) {
  // No leading zeros, as the rules require ("01" is not a version number).
  if (!allDigits(text) || (text.size() > 1 && text[0] == '0')) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Empty parts are kept: "1..2" gives {"1","","2"} and "" gives {""}, and those empty parts then
// fail their checks.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

bool identifierChars(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
  return true;
}

}  // namespace

Result<Version> parseVersion(std::string_view text) {
  const std::string shown(text);
  if (!text.empty() && (text[0] == 'v' || text[0] == 'V')) text.remove_prefix(1);
  // The '+' is cut before the '-' is searched for, so in "1.2.3+build-7" the dash is ignored and
  // no pre-release is set.
  if (auto plus = text.find('+'); plus != std::string_view::npos) text = text.substr(0, plus);
  std::string_view pre;
  // Only the first dash splits. "1.2.3-rc-1" gives the single identifier "rc-1".
  if (auto dash = text.find('-'); dash != std::string_view::npos) {
    pre = text.substr(dash + 1);
    text = text.substr(0, dash);
    // "1.2.3-" has a dash with nothing after it, and is refused.
    if (pre.empty()) return Error::badArguments("not a version: " + shown);
  }
  auto core = split(text, '.');
  Version version;
  if (core.size() != 3 || !number(core[0], version.major) || !number(core[1], version.minor) ||
      !number(core[2], version.patch))
    return Error::badArguments("not a version: " + shown);
  if (!pre.empty()) {
    for (auto identifier : split(pre, '.')) {
      // Empty identifiers, as in "1.2.3-rc..1", fail here.
      if (!identifierChars(identifier)) return Error::badArguments("not a version: " + shown);
      version.prerelease.emplace_back(identifier);
    }
  }
  return version;
}

int compareVersions(const Version& a, const Version& b) {
  auto order = [](unsigned long long x, unsigned long long y) { return x < y ? -1 : x > y ? 1 : 0; };
  if (int c = order(a.major, b.major)) return c;
  if (int c = order(a.minor, b.minor)) return c;
  if (int c = order(a.patch, b.patch)) return c;
  // A release is newer than any of its pre-releases.
  if (a.prerelease.empty() || b.prerelease.empty())
    return a.prerelease.empty() == b.prerelease.empty() ? 0 : a.prerelease.empty() ? 1 : -1;
  for (std::size_t i = 0; i < a.prerelease.size() && i < b.prerelease.size(); ++i) {
    const auto& x = a.prerelease[i];
    const auto& y = b.prerelease[i];
    bool xNumeric = allDigits(x), yNumeric = allDigits(y);
    if (xNumeric && yNumeric) {
      // Numeric identifiers without leading zeros compare by length first and then by text, so "9"
      // < "10" without converting to a number.
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (int c = x.compare(y)) return c < 0 ? -1 : 1;
    } else if (xNumeric != yNumeric) {
      return xNumeric ? -1 : 1;  // numeric identifiers come first
    } else if (int c = x.compare(y)) {
      return c < 0 ? -1 : 1;
    }
  }
  // When every shared identifier is equal, the longer list is newer: "rc.1" < "rc.1.1".
  return order(a.prerelease.size(), b.prerelease.size());
}

}  // namespace inkwarden
