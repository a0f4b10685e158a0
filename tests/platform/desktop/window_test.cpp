#include "platform/desktop/window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define LARK_LEAK_CHECKS 1
#endif
#endif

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

// A back buffer that was shown some pictures ago gets what changed since, and one whose content is unknown gets all.
TEST(BackBufferTest, CopiesWhatChangedSinceItWasShown) {
  const glm::ivec2 picture{100, 200};
  const PixelRect whole{{0, 0}, picture}, a{{0, 0}, {10, 10}}, b{{50, 50}, {60, 70}}, c{{5, 100}, {90, 120}};
  const PixelRect now{{20, 20}, {30, 30}};
  BackBuffer buffer(picture);
  EXPECT_EQ(buffer.ToCopy(std::vector{now}, 1), std::vector{whole}) << "nothing shown yet";
  for (const PixelRect& shown : {whole, a, b, c}) buffer.Shown(std::vector{shown});

  const struct {
    int age;
    std::vector<PixelRect> parts;
  } cases[] = {
      {0, {whole}},        {1, {now}},   {2, {now, c}}, {3, {now, c, b}},
      {4, {now, c, b, a}}, {5, {whole}}, {-1, {whole}}, {1 << 30, {whole}},
  };
  for (const auto& [age, parts] : cases) {
    EXPECT_EQ(buffer.ToCopy(std::vector{now}, age), parts) << age;
    EXPECT_EQ(buffer.IsWhole(buffer.ToCopy(std::vector{now}, age)), parts == std::vector{whole}) << age;
  }
  EXPECT_TRUE(buffer.ToCopy({}, 1).empty()) << "an unchanged picture";

  // It remembers no more than it needs to.
  for (int i = 0; i < 10; ++i) buffer.Shown(std::vector{a});
  EXPECT_EQ(buffer.ToCopy(std::vector{now}, 5), (std::vector{now, a, a, a, a}));
  EXPECT_EQ(buffer.ToCopy(std::vector{now}, 6), std::vector{whole});
}

// What the window tells of its graphics goes into the launch events; a context of GL ES 3.1 or later samples
// multisampled textures, and the renderer draws the world into them.
TEST(WindowTest, TellsWhetherItsGraphicsSampleMultisampledTextures) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
#ifdef LARK_LEAK_CHECKS
  // The software driver leaves a block behind when the window's quit unloads it, and a leak check at exit can no
  // longer tell whose it was.
  const __lsan::ScopedDisabler driverLeaks;
#endif
  const Window window({.size = glm::ivec2(200, 300)});
  const GraphicsFacts facts = window.Graphics();
  int major = 0, minor = 0;
  ASSERT_EQ(std::sscanf(facts.version.c_str(), "OpenGL ES %d.%d", &major, &minor), 2) << facts.version;
  EXPECT_EQ(facts.multisampledTextures, major * 10 + minor >= 31 ? 1 : 0) << facts.version;
}

}  // namespace
}  // namespace lark::platform
