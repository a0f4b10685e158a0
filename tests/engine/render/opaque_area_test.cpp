/*
 * Asks one small picture about parts of it, given as fractions from its bottom left with a margin
 * in pixels, and checks that a part counts as covered only if no pixel in reach is less than
 * opaque.
 */
#include <gmock/gmock.h>

#include "engine/render/opaque_area.h"

namespace lark {
namespace {

// 32 pixels square, opaque but for a clear corner of 4 pixels at the top left and one pixel near the bottom right
// that is almost opaque.
Bitmap Picture() {
  Bitmap picture(32, 32);
  for (Bitmap::Pixel& pixel : picture.pixels) pixel = {255, 255, 255, 255};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) picture.At(x, y)[3] = 0;
  }
  // Rows count from the top, so this pixel spans 0.875 to 0.906 across and 0.094 to 0.125 up. One
  // step below 255 is enough to spoil a part.
  picture.At(28, 28)[3] = 254;
  return picture;
}

TEST(OpaqueAreaTest, CoversOnlyWhereEveryPixelAroundThePartIsOpaque) {
  const OpaqueArea area(Picture());
  struct Case {
    const char* part;
    Vec2 min, max;
    int margin;
    bool covers;
  };
  // Every ordered comparison with NaN is false, so a check that only looks for a minimum above the
  // maximum would let it through.
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : std::initializer_list<Case>{
           {"the whole picture", {0, 0}, {1, 1}, 0, false},
           {"the top right", {0.5f, 0.5f}, {1, 1}, 0, true},
           {"the same, with a margin that reaches both", {0.5f, 0.5f}, {1, 1}, 12, false},
           {"the bottom left, below the clear corner", {0, 0}, {0.5f, 0.5f}, 4, true},
           {"the same, with a margin that reaches the corner", {0, 0}, {0.5f, 0.5f}, 16, false},
           {"just the nearly opaque pixel", {0.88f, 0.1f}, {0.89f, 0.11f}, 0, false},
           {"beyond the picture's top right edges, which repeat", {0.6f, 0.6f}, {5, 4}, 0, true},
           {"a part turned inside out", {1, 1}, {0.5f, 0.75f}, 0, false},
           {"no part", {kNaN, 0.75f}, {1, 1}, 0, false},
       }) {
    EXPECT_EQ(area.Covers(c.min, c.max, c.margin), c.covers) << c.part;
  }
  EXPECT_FALSE(OpaqueArea().Covers({0, 0}, {1, 1}, 0)) << "an area of nothing";
}

}  // namespace
}  // namespace lark
