// Finding and expanding the embedded interface's files.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "assets/asset_table.h"
#include "core/result.h"

namespace inkwarden {

// The entry for a request path (raw, without the query), falling back as the interface's routes need:
// the path, path + ".html", path + "/index.html", then "/index.html". nullptr only when even that is missing.
const AssetEntry* findAsset(const AssetTable& table, std::string_view requestPath);

// The entry's bytes, expanded.
Result<std::string> expandAsset(const AssetTable& table, const AssetEntry& entry);

// Each file expanded once, then served from memory: a page load asks for the same few files again and again
// (reloads, route documents read by in-document navigation). Safe to use from any thread.
class ExpandedAssets {
 public:
  explicit ExpandedAssets(const AssetTable& table) : table_(table) {}
  Result<std::shared_ptr<const std::string>> get(const AssetEntry& entry) const;
  // Bytes expanded so far (each file counted once).
  std::size_t expandedBytes() const;

 private:
  const AssetTable& table_;
  mutable std::mutex mutex_;
  mutable std::unordered_map<const AssetEntry*, std::shared_ptr<const std::string>> expanded_;
};

// The media type for a file name, by its extension.
std::string_view mediaTypeFor(std::string_view path);

// "%2F" -> "/"; malformed escapes stay as they are.
std::string percentDecode(std::string_view text);

}  // namespace inkwarden
