/*
 * Compares the distance field of a soft-edged disc, pixel by pixel, with the distance worked out
 * by formula.
 */
#include "engine/text/distance_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace lark {
namespace {

TEST(DistanceFieldTest, OfADiscIsTheDistanceFromItsRim) {
  // The pitch exceeds the side, so each row ends in 3 spare bytes that are not pixels.
  constexpr int kSide = 41, kPitch = 44, kSpread = 20;
  const auto depthAt = [](int x, int y) { return 17.3 - std::hypot(x - 20.2, y - 19.9); };
  std::vector<std::uint8_t> disc(kPitch * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) disc[y * kPitch + x] = std::lround(255 * std::clamp(depthAt(x, y) + 0.5, 0.0, 1.0));
  }

  const DistanceField field = DistanceField::Of(disc, kSide, kSide, kPitch, kSpread);
  ASSERT_EQ(field.width, kSide + 2 * kSpread);
  for (int y = 0; y < field.height; ++y) {
    for (int x = 0; x < field.width; ++x) {
      // 128 marks the rim and one step is 20 / 128, about 0.16 pixels. The lowest value, 0, reads
      // as -20, hence the floor on the expected depth.
      const double depth = (field.pixels.at(y * field.width + x) - 128) / 128.0 * kSpread;
      ASSERT_NEAR(depth, std::max<double>(depthAt(x - kSpread, y - kSpread), -kSpread), 0.75) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace lark
