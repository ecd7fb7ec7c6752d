#include <gtest/gtest.h>

#include "core/start_frame.h"

namespace inkwarden {
namespace {

// The colour the outline shows at a point: its topmost box there (corners of rounded boxes aside).
std::uint32_t colourAt(const std::vector<StartFrameBox>& boxes, int x, int y) {
  std::uint32_t colour = 0xffffff;
  for (const auto& box : boxes)
    if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) colour = box.colour;
  return colour;
}

TEST(StartFrame, ShowsThePagesFrameWhereThePageDrawsIt) {
  // Pixels of the start page's frame as the real window drew it at 800 x 600 (X snapshot after start).
  struct Sample {
    int x, y;
    std::uint32_t colour;
  };
  const Sample samples[] = {
      {5, 5, 0x16171d},     {130, 400, 0x16171d}, {258, 300, 0x16171d},  // side navigation
      {259, 300, 0x17293c},                                              // its right border
      {260, 300, 0x0f1115}, {500, 300, 0x0f1115}, {500, 78, 0x0f1115},   // the page area
      {500, 79, 0x112435},  {500, 80, 0x0f1115},                         // the header's bottom border
      {30, 22, 0x2196f3},   {44, 40, 0x2196f3},                          // the logo (its icon left out)
  };
  const auto boxes = startFrameOutline(800, 600);
  for (const auto& sample : samples)
    EXPECT_EQ(colourAt(boxes, sample.x, sample.y), sample.colour) << sample.x << "," << sample.y;
}

TEST(StartFrame, StaysInsideAnyWindow) {
  struct Case {
    int width, height;
    bool logo;
  };
  for (const Case& size : {Case{800, 600, true}, Case{1920, 1080, true}, Case{200, 150, true}, Case{50, 30, false},
                           Case{259, 600, true}, Case{1, 1, false}, Case{0, 0, false}, Case{-5, 10, false}}) {
    const auto boxes = startFrameOutline(size.width, size.height);
    bool logo = false;
    for (const auto& box : boxes) {
      EXPECT_GE(box.x, 0);
      EXPECT_GE(box.y, 0);
      EXPECT_GT(box.width, 0);
      EXPECT_GT(box.height, 0);
      EXPECT_LE(box.x + box.width, size.width) << size.width << "x" << size.height;
      EXPECT_LE(box.y + box.height, size.height) << size.width << "x" << size.height;
      logo = logo || box.radius > 0;
    }
    EXPECT_EQ(logo, size.logo) << size.width << "x" << size.height;
    // The background first and whole, so no pixel is left to the toolkit's own colour.
    if (size.width > 0 && size.height > 0)
      EXPECT_EQ(boxes.front(), (StartFrameBox{0, 0, size.width, size.height, 0, kStartBackground}));
    else
      EXPECT_TRUE(boxes.empty());
  }
}

}  // namespace
}  // namespace inkwarden
