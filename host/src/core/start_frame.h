// What the window draws itself before the interface's page has painted: the page's frame (side navigation,
// header line, logo) as the page draws it in the first theme, so the writer sees the program's shape at once
// and the page then paints over it in place. Pure geometry; the window paints it with cairo.
#pragma once

#include <cstdint>
#include <vector>

namespace inkwarden {

// The page's background in its first theme: the window's colour until the page paints.
inline constexpr std::uint32_t kStartBackground = 0x0f1115;

struct StartFrameBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int radius = 0;        // rounded corners, in pixels
  std::uint32_t colour = 0;  // 0xRRGGBB
  bool operator==(const StartFrameBox&) const = default;
};

// The boxes for a window of this size, back to front, each inside the window.
std::vector<StartFrameBox> startFrameOutline(int width, int height);

}  // namespace inkwarden
