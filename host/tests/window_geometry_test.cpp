/*
 * Tests reading, saving and placing the window's size and position. parseWindowGeometry must
 * accept only a complete, plausible JSON object and give the defaults for anything else. A save
 * followed by a load must return what was saved, and keepOnScreen must drop a position that no
 * screen shows enough of.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/window_geometry.h"
#include "support/temp_folder.h"

namespace inkwarden {
namespace {

// A value-initialized geometry, passed as the fallback and also expected as the result whenever
// the input is refused.
const WindowGeometry kDefaults{};

TEST(WindowGeometry, ReadsAWholePlausibleFileAndGivesTheDefaultsForAnythingElse) {
  struct Case {
    const char* text;
    WindowGeometry expected;
  };
  // Accepted: all five fields, or no x and y at all. Refused: broken JSON, a non-object, strings
  // or fractions for numbers, width 10, height 99999, a missing maximized, x without y, and y of
  // 1e9.
  const Case cases[] = {
      {R"({"width":1024,"height":700,"x":40,"y":-12,"maximized":false})", {1024, 700, WindowPosition{40, -12}, false}},
      {R"({"width":1024,"height":700,"maximized":true})", {1024, 700, std::nullopt, true}},
      {"", kDefaults},
      {"{\"width\":1024,", kDefaults},
      {"[1024,700]", kDefaults},
      {R"({"width":"1024","height":700,"maximized":false})", kDefaults},
      {R"({"width":1024.5,"height":700,"maximized":false})", kDefaults},
      {R"({"width":10,"height":700,"maximized":false})", kDefaults},
      {R"({"width":1024,"height":99999,"maximized":false})", kDefaults},
      {R"({"width":1024,"height":700})", kDefaults},
      {R"({"width":1024,"height":700,"maximized":"yes"})", kDefaults},
      {R"({"width":1024,"height":700,"x":40,"maximized":false})", kDefaults},
      {R"({"width":1024,"height":700,"x":40,"y":1e9,"maximized":false})", kDefaults},
  };
  for (const auto& c : cases) EXPECT_EQ(parseWindowGeometry(c.text, kDefaults), c.expected) << c.text;
}

TEST(WindowGeometry, ComesBackAsSavedAndAMissingFileGivesTheDefaults) {
  testing::TempFolder config;
  // Before any save there is no file, so the defaults come back.
  EXPECT_EQ(loadWindowGeometry(config.path(), kDefaults), kDefaults);
  for (const WindowGeometry& saved : {WindowGeometry{1280, 720, WindowPosition{-5, 30}, true},
                                      WindowGeometry{900, 640, std::nullopt, false}}) {
    ASSERT_TRUE(saveWindowGeometry(config.path(), saved).ok());
    EXPECT_EQ(loadWindowGeometry(config.path(), kDefaults), saved);
  }
  // Ten thousand spaces before otherwise valid text must still give the defaults rather than the
  // written size.
  std::ofstream(config / kWindowStateName) << std::string(10000, ' ') << formatWindowGeometry({1280, 720, std::nullopt, false});
  EXPECT_EQ(loadWindowGeometry(config.path(), kDefaults), kDefaults);
}

TEST(WindowGeometry, ForgetsAPositionNoScreenShows) {
  // The screens sit side by side: the first spans x 0 to 1920 and the second 1920 to 3200, 1024
  // high.
  const ScreenArea screens[] = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    WindowPosition position;
    bool kept;
  };
  // With an 800-wide window, x -700 leaves 100 pixels on the first screen and x -790 only 10; x
  // 3300 starts beyond the second screen's right edge at 3200.
  const Case cases[] = {
      {{100, 100}, true},
      {{2500, 900}, true},     // on the second monitor
      {{-700, 10}, true},      // mostly off the left edge, title strip still reachable
      {{-790, 10}, false},     // only a sliver left
      {{3300, 100}, false},    // right of every monitor
      {{100, 1070}, false},    // below the first, title strip off it
      {{100, -10}, true},      // title strip partly above the top
  };
  for (const auto& c : cases) {
    WindowGeometry geometry{800, 600, c.position, false};
    EXPECT_EQ(keepOnScreen(geometry, screens).position.has_value(), c.kept) << c.position.x << "," << c.position.y;
  }
  // With no screens at all, the position is dropped.
  EXPECT_FALSE(keepOnScreen({800, 600, WindowPosition{100, 100}, false}, {}).position.has_value());
}

}  // namespace
}  // namespace inkwarden
