#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lark::inline engine {

// How far each pixel is from the edge of a shape: 128 on the edge, 255 at `spread` pixels inside, 0 as far outside.
// FreeType makes such fields too, but takes milliseconds for each glyph, which stalls a screen's first picture.
struct DistanceField {
  // `coverage` is the shape, smoothly drawn, in rows `pitch` apart. The field is larger by `spread` on every side.
  static DistanceField Of(std::span<const std::uint8_t> coverage, int width, int height, int pitch, int spread);

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

}  // namespace lark::inline engine
