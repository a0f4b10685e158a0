#include "platform/desktop/window.h"

#include <gtest/gtest.h>

namespace lark::platform {
namespace {

TEST(GameAreaTest, KeepsTheGameBetweenItsNarrowestAndWidestShape) {
  const struct {
    glm::ivec2 window, corner, size;
  } cases[] = {
      {{540, 1170}, {0, 0}, {540, 1170}},
      {{1920, 1080}, {555, 0}, {810, 1080}},
      {{300, 1000}, {0, 150}, {300, 700}},
      {{0, 0}, {0, 0}, {1, 1}},
  };
  for (const auto& [window, corner, size] : cases) {
    EXPECT_EQ(GameArea::Within(window).corner, corner) << window.x;
    EXPECT_EQ(GameArea::Within(window).size, size) << window.x;
  }
}

// A size asked for on the command line may be more than the display holds, and a window's pixels cost memory.
TEST(GameAreaTest, AWindowTooLargeForTheDisplayShrinksToItInShape) {
  const struct {
    glm::ivec2 wanted, display, fitted;
  } cases[] = {
      {{540, 1170}, {1920, 1080}, {498, 1080}},
      {{8192, 8192}, {1920, 1080}, {1080, 1080}},
      {{8192, 100}, {1920, 1080}, {1920, 23}},
      {{300, 400}, {1920, 1080}, {300, 400}},
  };
  for (const auto& [wanted, display, fitted] : cases) EXPECT_EQ(FitWithin(wanted, display), fitted) << wanted.x;
}

}  // namespace
}  // namespace lark::platform
