// The backup archive's container: a ZIP with one entry. Written stored (no compression); read stored or
// deflated, with limits on what an entry may unpack to, so a crafted archive cannot exhaust memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"

namespace inkwarden {

struct ZipLimits {
  std::uint64_t maxSize = std::uint64_t(2) << 30;  // 2 GiB unpacked
  std::uint64_t maxRatio = 100;                    // unpacked / stored
};

// Starts an archive whose one stored entry is `name`: append the entry's bytes to the returned text,
// then call finishStoredZip. Writing into one buffer spares a copy of a large entry.
std::string beginStoredZip(std::string_view name);
// `year`… are the entry's time stamp (UTC).
void finishStoredZip(std::string& archive, std::string_view name, int year, int month, int day, int hour,
                     int minute, int second);

// The bytes of entry `name`. Errors: not a ZIP, no such entry (message "missing entry"), an entry over the
// limits, an unknown compression, a damaged entry (CRC or length).
Result<std::string> readZipEntry(std::string_view archive, std::string_view name, const ZipLimits& limits = {});

extern const char* const kMissingEntry;

}  // namespace inkwarden
