// The window's size, position and maximised state between starts: a small JSON file in the configuration
// folder. A missing or malformed file gives the defaults; nothing here fails the start.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/result.h"

namespace inkwarden {

inline constexpr const char* kWindowStateName = "window.json";

struct WindowPosition {
  int x = 0;
  int y = 0;
  bool operator==(const WindowPosition&) const = default;
};

struct WindowGeometry {
  int width = 800;  // the size when not maximised, in logical pixels
  int height = 600;
  std::optional<WindowPosition> position;  // none: the window manager places the window
  bool maximized = false;
  bool operator==(const WindowGeometry&) const = default;
};

// A monitor's area in the desktop's coordinates.
struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The file's text; anything that is not a whole, plausible geometry gives `defaults`.
WindowGeometry parseWindowGeometry(std::string_view text, const WindowGeometry& defaults);
std::string formatWindowGeometry(const WindowGeometry& geometry);

WindowGeometry loadWindowGeometry(const std::filesystem::path& folder, const WindowGeometry& defaults);
// Whole-or-nothing: a temporary file renamed over the old one.
Status saveWindowGeometry(const std::filesystem::path& folder, const WindowGeometry& geometry);

// The geometry with its position dropped when no part of the window's title strip would be on a screen
// (a monitor unplugged since, a smaller display): the window manager places it then.
WindowGeometry keepOnScreen(WindowGeometry geometry, std::span<const ScreenArea> screens);

}  // namespace inkwarden
