// Finding and expanding the embedded interface's files.
#pragma once

#include <string>
#include <string_view>

#include "assets/asset_table.h"
#include "core/result.h"

namespace inkwarden {

// The entry for a request path (raw, without the query), falling back as the interface's routes need:
// the path, path + ".html", path + "/index.html", then "/index.html". nullptr only when even that is missing.
const AssetEntry* findAsset(const AssetTable& table, std::string_view requestPath);

// The entry's bytes, expanded.
Result<std::string> expandAsset(const AssetTable& table, const AssetEntry& entry);

// The media type for a file name, by its extension.
std::string_view mediaTypeFor(std::string_view path);

// "%2F" -> "/"; malformed escapes stay as they are.
std::string percentDecode(std::string_view text);

}  // namespace inkwarden
