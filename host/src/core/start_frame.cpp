#include "core/start_frame.h"

#include <algorithm>

namespace inkwarden {

namespace {

// The page's frame at its first theme (ui/src/frame/themes.ts, "Inkwarden Azure"), as WebKit draws it.
constexpr std::uint32_t kNavigation = 0x16171d;      // the side navigation's glass over the background
constexpr std::uint32_t kNavigationEdge = 0x17293c;  // its right border
constexpr std::uint32_t kHeaderEdge = 0x112435;      // the header's bottom border
constexpr std::uint32_t kBrand = 0x2196f3;

constexpr int kNavigationWidth = 260;  // NAV_WIDTH_EXPANDED, border included
constexpr int kHeaderHeight = 80;      // border included
constexpr int kLogoX = 24, kLogoY = 20, kLogoSize = 40, kLogoRadius = 12;

}  // namespace

std::vector<StartFrameBox> startFrameOutline(int width, int height) {
  std::vector<StartFrameBox> boxes;
  if (width <= 0 || height <= 0) return boxes;
  // A box cut to the window; nothing when it falls outside.
  auto add = [&](int x, int y, int w, int h, std::uint32_t colour, int radius = 0) {
    w = std::min(w, width - x);
    h = std::min(h, height - y);
    if (w > 0 && h > 0) boxes.push_back({x, y, w, h, radius, colour});
  };
  add(0, 0, width, height, kStartBackground);
  add(0, 0, kNavigationWidth - 1, height, kNavigation);
  add(kNavigationWidth - 1, 0, 1, height, kNavigationEdge);
  add(kNavigationWidth, kHeaderHeight - 1, width - kNavigationWidth, 1, kHeaderEdge);
  // The logo only whole: a cut rounded square would be a shape the page never draws.
  if (kLogoX + kLogoSize <= width && kLogoY + kLogoSize <= height) add(kLogoX, kLogoY, kLogoSize, kLogoSize, kBrand, kLogoRadius);
  return boxes;
}

}  // namespace inkwarden
