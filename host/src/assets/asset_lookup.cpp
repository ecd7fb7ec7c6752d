/*
 * Maps request paths onto the Brotli-compressed entries of an embedded table and turns them into
 * servable bytes. findAsset trims, percent-decodes and normalises the path, then finds it by
 * binary search with a fixed fall-back chain. expandAsset decompresses an entry after checking
 * that it lies inside the blob. ExpandedAssets keeps each expanded file in a mutex-guarded map
 * keyed by entry address, so later requests share one copy, and mediaTypeFor picks the content
 * type from the extension.
 */
#include "assets/asset_lookup.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace inkwarden {

namespace {

// Binary search over entries, which must stay sorted by path; the entry is returned only on an
// exact match, otherwise nullptr.
const AssetEntry* exactly(const AssetTable& table, std::string_view key) {
  auto it = std::lower_bound(table.entries.begin(), table.entries.end(), key,
                             [](const AssetEntry& entry, std::string_view k) { return entry.path < k; });
  return it != table.entries.end() && it->path == key ? &*it : nullptr;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void logFallBack(std::string_view requested, std::string_view served) {
  // The environment is read once, on the first fall-back, because the static is initialised only
  // then.
  static const bool debug = std::getenv("INKWARDEN_DEBUG") != nullptr;
  if (debug)
    std::fprintf(stderr, "inkwarden: asset fall-back: %.*s -> %.*s\n", int(requested.size()),
                 requested.data(), int(served.size()), served.data());
}

}  // namespace

std::string percentDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs two hex digits after the percent sign; otherwise the percent sign is copied
    // as an ordinary byte.
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      decoded += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

const AssetEntry* findAsset(const AssetTable& table, std::string_view requestPath) {
  std::string_view trimmed = requestPath;
  // Example: "/guide/" becomes "/guide", which is tried as is, then as "/guide.html",
  // "/guide/index.html" and finally "/index.html"; "" and "/" both become "/index.html" directly.
  if (!trimmed.empty() && trimmed.back() == '/') trimmed.remove_suffix(1);
  std::string path = percentDecode(trimmed);
  if (path.empty()) path = "/index.html";
  // A missing leading slash is added so the path can match the keys, which all begin with "/".
  if (path.front() != '/') path.insert(path.begin(), '/');

  if (const AssetEntry* entry = exactly(table, path)) return entry;
  const std::array candidates{path + ".html", path + "/index.html", std::string("/index.html")};
  for (const auto& candidate : candidates) {
    if (const AssetEntry* entry = exactly(table, candidate)) {
      logFallBack(requestPath, candidate);
      return entry;
    }
  }
  return nullptr;
}

Result<std::string> expandAsset(const AssetTable& table, const AssetEntry& entry) {
  // The check is written as size > blob - offset rather than offset + size > blob, so the sum
  // cannot wrap around.
  if (entry.offset > table.blob.size() || entry.size > table.blob.size() - entry.offset)
    return Error::failed("embedded file out of range: " + std::string(entry.path));
  std::string bytes(entry.original, '\0');
  std::size_t size = bytes.size();
  auto result = BrotliDecoderDecompress(entry.size, table.blob.data() + entry.offset, &size,
                                        reinterpret_cast<std::uint8_t*>(bytes.data()));
  // The output buffer is exactly the recorded original size, and a stream that decodes to fewer
  // bytes is rejected as well.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || size != entry.original)
    return Error::failed("cannot expand embedded file: " + std::string(entry.path));
  return bytes;
}

Result<std::shared_ptr<const std::string>> ExpandedAssets::get(const AssetEntry& entry) const {
  {
    std::lock_guard lock(mutex_);
    if (auto found = expanded_.find(&entry); found != expanded_.end()) return found->second;
  }
  // Expanded outside the lock: two first requests for one file may both expand it; either copy is kept.
  auto bytes = expandAsset(table_, entry);
  if (!bytes) return bytes.error();
  auto shared = std::make_shared<const std::string>(std::move(bytes).value());
  std::lock_guard lock(mutex_);
  // try_emplace leaves in place an entry inserted by a racing thread and returns that one, so
  // every caller ends up sharing the stored copy.
  return expanded_.try_emplace(&entry, std::move(shared)).first->second;
}

std::size_t ExpandedAssets::expandedBytes() const {
  std::lock_guard lock(mutex_);
  std::size_t total = 0;
  for (const auto& [entry, bytes] : expanded_) total += bytes->size();
  return total;
}

std::string_view mediaTypeFor(std::string_view path) {
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".txt", "text/plain; charset=utf-8"},
      {".xml", "application/xml"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".avif", "image/avif"},
      {".ico", "image/x-icon"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".wasm", "application/wasm"},
  };
  auto slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Only the last path component is searched for a dot, so "/v1.2/readme" has no extension. The
  // extension is lowercased, so "LOGO.PNG" gets image/png.
  auto dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    std::string extension(name.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const auto& [known, type] : kTypes)
      if (extension == known) return type;
  }
  return "application/octet-stream";
}

}  // namespace inkwarden
