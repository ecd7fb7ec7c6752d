// The embedded interface: Brotli-compressed files keyed by their path ("/index.html").
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace inkwarden {

struct AssetEntry {
  std::string_view path;  // begins with "/"
  std::size_t offset;     // into the blob
  std::size_t size;       // compressed size
  std::size_t original;   // size once expanded
};

struct AssetTable {
  std::span<const AssetEntry> entries;  // sorted by path
  std::span<const unsigned char> blob;
};

// The table generated from the interface's build output at build time.
const AssetTable& embeddedAssets();

}  // namespace inkwarden
