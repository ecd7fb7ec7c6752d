/*
 * Keeps the window's size, position and maximised state in a small JSON file. formatWindowGeometry
 * and saveWindowGeometry write it through a temporary file that is then renamed into place.
 * loadWindowGeometry and parseWindowGeometry read it back and fall back to the caller's defaults
 * when anything is missing, oversized or out of range. keepOnScreen tests a position against the
 * monitor areas it is given.
 */
#include "core/window_geometry.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/call.h"
#include "core/temporary_file.h"
#include "core/unique_fd.h"

namespace inkwarden {

namespace {

// Smaller than this the interface cannot be used; larger than any display made.
constexpr int kMinSide = 320;
constexpr int kMaxSide = 16384;
// Window managers place windows a little off the desktop's edges; further out is a broken file.
constexpr int kMaxOffset = 65536;
// A file larger than this is not ours.
constexpr std::size_t kMaxFileBytes = 4096;
// How much of the title strip (the window's top kGrabHeight pixels) must be on a screen to grab it.
constexpr int kGrabWidth = 64;
constexpr int kGrabHeight = 32;

// Only a JSON integer within [low, high] counts; a missing field, a float such as 320.5 or a
// string gives nothing.
std::optional<int> integerIn(const Json& object, const char* name, int low, int high) {
  auto field = object.find(name);
  if (field == object.end() || !field->is_number_integer()) return std::nullopt;
  auto value = field->get<std::int64_t>();
  if (value < low || value > high) return std::nullopt;
  return int(value);
}

}  // namespace

WindowGeometry parseWindowGeometry(std::string_view text, const WindowGeometry& defaults) {
  // A failed parse gives a discarded value, which is not an object, so it falls to the defaults.
  Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return defaults;
  auto width = integerIn(json, "width", kMinSide, kMaxSide);
  auto height = integerIn(json, "height", kMinSide, kMaxSide);
  auto maximized = json.find("maximized");
  if (!width || !height || maximized == json.end() || !maximized->is_boolean()) return defaults;

  WindowGeometry geometry{*width, *height, std::nullopt, maximized->get<bool>()};
  const bool hasX = json.contains("x"), hasY = json.contains("y");
  // The position comes as a pair: with neither, the window manager places the window; with only
  // one, the whole file is rejected.
  if (hasX != hasY) return defaults;
  if (hasX) {
    auto x = integerIn(json, "x", -kMaxOffset, kMaxOffset);
    auto y = integerIn(json, "y", -kMaxOffset, kMaxOffset);
    if (!x || !y) return defaults;
    geometry.position = WindowPosition{*x, *y};
  }
  return geometry;
}

std::string formatWindowGeometry(const WindowGeometry& geometry) {
  Json json{{"width", geometry.width}, {"height", geometry.height}, {"maximized", geometry.maximized}};
  if (geometry.position) {
    json["x"] = geometry.position->x;
    json["y"] = geometry.position->y;
  }
  return json.dump() + "\n";
}

WindowGeometry loadWindowGeometry(const std::filesystem::path& folder, const WindowGeometry& defaults) {
  std::ifstream file(folder / kWindowStateName, std::ios::binary);
  if (!file) return defaults;
  // Reading one byte past the limit tells a file of exactly 4096 bytes from a longer one, and the
  // longer one is refused without parsing.
  std::string text(kMaxFileBytes + 1, '\0');
  file.read(text.data(), std::streamsize(text.size()));
  text.resize(std::size_t(file.gcount()));
  if (text.size() > kMaxFileBytes) return defaults;
  return parseWindowGeometry(text, defaults);
}

Status saveWindowGeometry(const std::filesystem::path& folder, const WindowGeometry& geometry) {
  // Both the temporary file and the rename go through this one directory descriptor, so they land
  // in the same folder.
  UniqueFd directory(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!directory) return Error::failed(folder.string() + ": " + std::strerror(errno));
  auto temporary = writeTemporaryFile(directory.get(), formatWindowGeometry(geometry), 0600);
  if (!temporary) return temporary.error();
  // renameat replaces any old file in one step; if it fails, the temporary file is removed so none
  // is left behind.
  if (::renameat(directory.get(), temporary->c_str(), directory.get(), kWindowStateName) != 0) {
    int error = errno;
    ::unlinkat(directory.get(), temporary->c_str(), 0);
    return Error::failed(std::string(kWindowStateName) + ": " + std::strerror(error));
  }
  return success();
}

// Only the top kGrabHeight pixels across the full width are tested. Example: x=100, y=50, width
// 800 on a 1920x1080 screen at 0,0 overlaps 800 by 32, so the position stays. At x=1900 the
// overlap is 20 wide, under 64, so the position goes. An empty screen list drops any position.
WindowGeometry keepOnScreen(WindowGeometry geometry, std::span<const ScreenArea> screens) {
  if (!geometry.position) return geometry;
  const int left = geometry.position->x, top = geometry.position->y;
  const int right = left + geometry.width;
  const int bottom = top + kGrabHeight;
  const bool reachable = std::any_of(screens.begin(), screens.end(), [&](const ScreenArea& screen) {
    const int overlapWidth = std::min(right, screen.x + screen.width) - std::max(left, screen.x);
    const int overlapHeight = std::min(bottom, screen.y + screen.height) - std::max(top, screen.y);
    return overlapWidth >= kGrabWidth && overlapHeight >= kGrabHeight / 2;
  });
  if (!reachable) geometry.position.reset();
  return geometry;
}

}  // namespace inkwarden
