/*
 * Builds and reads single-entry ZIP archives by writing the format's little-endian records
 * directly, with zlib used only for CRC-32 and raw inflate. Writing takes two calls on one string:
 * beginStoredZip emits a local header with zeroed CRC, sizes and time, the caller appends the
 * data, and finishStoredZip patches those fields and appends the central directory and end record.
 * Reading finds the end record, walks the directory for the named entry, checks it against
 * ZipLimits before unpacking, and verifies the CRC.
 */
#include "backup/zip.h"

#include <zlib.h>

#include <cstring>

namespace inkwarden {

// Exported so callers can tell a missing entry from other failures by comparing the error message.
const char* const kMissingEntry = "missing entry";

namespace {

// Record signatures of the ZIP format; the sizes are the fixed parts of the local header, central
// directory header and end record, before any name, extra field or comment.
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::size_t kLocalSize = 30, kCentralSize = 46, kEndSize = 22;

// Little-endian, as ZIP requires: 0x0800 is written as 0x00, then 0x08.
void put16(std::string& out, std::uint16_t value) {
  out.push_back(char(value & 0xff));
  out.push_back(char(value >> 8));
}
void put32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(char((value >> shift) & 0xff));
}
void set32(std::string& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = char((value >> (8 * i)) & 0xff);
}
// No bounds checks here; each caller first makes sure the bytes lie inside `in`.
std::uint16_t get16(std::string_view in, std::size_t at) {
  return std::uint16_t(std::uint8_t(in[at]) | (std::uint8_t(in[at + 1]) << 8));
}
std::uint32_t get32(std::string_view in, std::size_t at) {
  return std::uint32_t(get16(in, at)) | (std::uint32_t(get16(in, at + 2)) << 16);
}

// Local header for a stored entry; CRC and sizes (offsets 14, 18, 22) are filled in at the end.
void localHeader(std::string& out, std::string_view name, std::uint16_t time, std::uint16_t date) {
  put32(out, kLocalHeader);
  put16(out, 10);      // version needed
  put16(out, 0x0800);  // names are UTF-8
  put16(out, 0);       // stored
  put16(out, time);
  put16(out, date);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  put16(out, std::uint16_t(name.size()));
  put16(out, 0);
  out.append(name);
}

// zlib's crc32 takes a uInt length, so input goes in pieces of at most 1 GiB, each continuing the
// running value; an empty input gives 0.
std::uint32_t crcOf(std::string_view data) {
  uLong crc = crc32(0L, Z_NULL, 0);
  std::size_t at = 0;
  while (at < data.size()) {
    uInt chunk = uInt(std::min<std::size_t>(data.size() - at, 1u << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data() + at), chunk);
    at += chunk;
  }
  return std::uint32_t(crc);
}

Error notZip() { return Error::badArguments("not a ZIP archive"); }

// Raw deflate (negative window bits, no zlib header) unpacked by one Z_FINISH call into exactly
// `expected` bytes, so memory never exceeds the size already checked against the limits.
Result<std::string> inflateEntry(std::string_view packed, std::uint64_t expected) {
  std::string out(std::size_t(expected), '\0');
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return Error::failed("cannot start inflating");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = uInt(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  int rc = inflate(&stream, Z_FINISH);
  // The entry may not unpack to more than it announced: a full buffer with input left is refused too.
  bool complete = rc == Z_STREAM_END && stream.total_out == expected;
  inflateEnd(&stream);
  if (!complete) return Error::badArguments("damaged archive entry: it does not unpack to its announced size");
  return out;
}

}  // namespace

std::string beginStoredZip(std::string_view name) {
  std::string archive;
  localHeader(archive, name, 0, 0);
  return archive;
}

// Requires `archive` from beginStoredZip with the same `name`: the data is taken to start right
// after the 30-byte header and the name, and the entry's local header is at offset 0.
void finishStoredZip(std::string& archive, std::string_view name, int year, int month, int day, int hour,
                     int minute, int second) {
  const std::size_t dataStart = kLocalSize + name.size();
  const std::uint32_t size = std::uint32_t(archive.size() - dataStart);
  const std::uint32_t crc = crcOf(std::string_view(archive).substr(dataStart));
  // MS-DOS form with seconds in 2-second steps: 14:30:59 packs as (14<<11)|(30<<5)|29 = 29661;
  // years count from 1980, and an earlier year becomes 0.
  const auto time = std::uint16_t((hour << 11) | (minute << 5) | (second / 2));
  const auto date = std::uint16_t(((year < 1980 ? 0 : year - 1980) << 9) | (month << 5) | day);
  archive[10] = char(time & 0xff);
  archive[11] = char(time >> 8);
  archive[12] = char(date & 0xff);
  archive[13] = char(date >> 8);
  set32(archive, 14, crc);
  set32(archive, 18, size);
  set32(archive, 22, size);

  const std::size_t directoryStart = archive.size();
  put32(archive, kCentralHeader);
  put16(archive, 20);  // made by
  put16(archive, 10);  // needed
  put16(archive, 0x0800);
  put16(archive, 0);
  put16(archive, time);
  put16(archive, date);
  put32(archive, crc);
  put32(archive, size);
  put32(archive, size);
  put16(archive, std::uint16_t(name.size()));
  put16(archive, 0);  // extra
  put16(archive, 0);  // comment
  put16(archive, 0);  // disk
  put16(archive, 0);  // internal attributes
  put32(archive, 0);  // external attributes
  put32(archive, 0);  // local header offset
  archive.append(name);
  const std::size_t directorySize = archive.size() - directoryStart;

  // Disk numbers 0, one entry on this disk and one in all, the directory's size and offset, then
  // an empty comment.
  put32(archive, kEndOfDirectory);
  put16(archive, 0);
  put16(archive, 0);
  put16(archive, 1);
  put16(archive, 1);
  put32(archive, std::uint32_t(directorySize));
  put32(archive, std::uint32_t(directoryStart));
  put16(archive, 0);
}

Result<std::string> readZipEntry(std::string_view archive, std::string_view name, const ZipLimits& limits) {
  if (archive.size() < kEndSize) return notZip();
  // The end record sits in the last 22 bytes plus a comment of up to 64 KiB.
  std::size_t end = std::string_view::npos;
  // Scans backwards from the last possible start, so the last end record wins; a 100-byte archive
  // tries offsets 78 down to 0.
  std::size_t lowest = archive.size() > kEndSize + 0xffff ? archive.size() - kEndSize - 0xffff : 0;
  for (std::size_t at = archive.size() - kEndSize + 1; at-- > lowest;) {
    if (get32(archive, at) == kEndOfDirectory) {
      end = at;
      break;
    }
  }
  if (end == std::string_view::npos) return notZip();
  std::size_t entries = get16(archive, end + 10);
  std::size_t directorySize = get32(archive, end + 12);
  std::size_t at = get32(archive, end + 16);
  if (at > end || directorySize > end - at) return notZip();

  for (std::size_t i = 0; i < entries; ++i) {
    // Each header is bounds-checked before its fields are read; a damaged directory ends the
    // search instead of skipping ahead.
    if (at + kCentralSize > end || get32(archive, at) != kCentralHeader) return notZip();
    std::uint16_t flags = get16(archive, at + 8);
    std::uint16_t method = get16(archive, at + 10);
    std::uint32_t crc = get32(archive, at + 16);
    std::uint64_t packedSize = get32(archive, at + 20);
    std::uint64_t size = get32(archive, at + 24);
    std::size_t nameLength = get16(archive, at + 28);
    std::size_t extraLength = get16(archive, at + 30);
    std::size_t commentLength = get16(archive, at + 32);
    std::size_t localAt = get32(archive, at + 42);
    std::size_t next = at + kCentralSize + nameLength + extraLength + commentLength;
    if (next > end) return notZip();
    std::string_view entryName = archive.substr(at + kCentralSize, nameLength);
    // Advanced before the name test so a non-matching entry moves on; the first entry whose name
    // matches byte for byte is used.
    at = next;
    if (entryName != name) continue;

    // All size checks use the directory's figures, before any unpacking. With default limits a
    // 1000-byte stored entry may announce at most 100000 bytes; an announced size of 0 always
    // passes.
    if (packedSize == 0xffffffff || size == 0xffffffff)
      return Error::badArguments("archive entry too large (ZIP64)");
    if (size > limits.maxSize) return Error::badArguments("archive entry would unpack to more than 2 GiB");
    if (size > packedSize * limits.maxRatio && size > 0)
      return Error::badArguments("archive entry would unpack to more than 100 times its stored size");
    if (flags & 0x1) return Error::badArguments("encrypted archive entries are not supported");
    // Data follows the local header's own name and extra field (lengths at offsets 26 and 28),
    // which may differ from the directory's.
    if (localAt + kLocalSize > archive.size() || get32(archive, localAt) != kLocalHeader) return notZip();
    std::size_t dataAt = localAt + kLocalSize + get16(archive, localAt + 26) + get16(archive, localAt + 28);
    if (dataAt > archive.size() || packedSize > archive.size() - dataAt)
      return Error::badArguments("damaged archive: the entry runs past the end");
    std::string_view packed = archive.substr(dataAt, std::size_t(packedSize));

    std::string data;
    if (method == 0) {
      if (packedSize != size) return Error::badArguments("damaged archive entry: sizes disagree");
      data.assign(packed);
    } else if (method == 8) {
      auto inflated = inflateEntry(packed, size);
      if (!inflated) return inflated.error();
      data = std::move(inflated).value();
    } else {
      return Error::badArguments("unsupported compression in the archive (method " + std::to_string(method) + ")");
    }
    // The CRC covers the unpacked bytes, so it is checked after inflating.
    if (crcOf(data) != crc) return Error::badArguments("damaged archive entry: checksum mismatch");
    return data;
  }
  return Error::badArguments(kMissingEntry);
}

}  // namespace inkwarden
