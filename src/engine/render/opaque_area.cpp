/*
 * Tells in constant time whether a rectangle of a picture is wholly opaque. The constructor marks
 * each 8 by 8 block that holds a pixel with alpha below 255, then sums the marks into a table.
 * Covers widens its rectangle to whole blocks and reads four entries of that table, so one faint
 * pixel spoils its entire block.
 */
#include "engine/render/opaque_area.h"

#include <algorithm>
#include <cmath>

namespace lark::inline engine {
namespace {

constexpr int kBlock = 8;

}  // namespace

OpaqueArea::OpaqueArea(const Bitmap& picture)
    : _pixels(picture.width, picture.height),
      _blocks((picture.width + kBlock - 1) / kBlock, (picture.height + kBlock - 1) / kBlock),
      _seeThrough(static_cast<std::size_t>(_blocks.x + 1) * (_blocks.y + 1), 0) {
  const int stride = _blocks.x + 1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.At(x, y)[3] != 255) _seeThrough[(y / kBlock + 1) * stride + x / kBlock + 1] = 1;
    }
  }
  // Row and column 0 stay zero, so the first blocks need no special case.
  for (int y = 1; y <= _blocks.y; ++y) {
    for (int x = 1; x <= _blocks.x; ++x) {
      _seeThrough[y * stride + x] +=
          _seeThrough[(y - 1) * stride + x] + _seeThrough[y * stride + x - 1] - _seeThrough[(y - 1) * stride + x - 1];
    }
  }
}

bool OpaqueArea::Covers(Vec2 min, Vec2 max, int margin) const {
  if (_blocks.x == 0 || !(min.x <= max.x && min.y <= max.y)) return false;
  // In pixels from the top-left corner, clamped to the picture, since its cells repeat their edges.
  const Vec2 size(_pixels);
  if (!std::isfinite(min.x + min.y + max.x + max.y)) return false;
  const auto clampX = [&](float x) { return static_cast<int>(std::clamp(x, 0.0f, size.x - 1)); };
  const auto clampY = [&](float y) { return static_cast<int>(std::clamp(y, 0.0f, size.y - 1)); };
  // Rows count from the top, so max.y gives the first one. With 16 rows, margin 1 and v from 0.5
  // to 1, rows 0 to 9 are needed, hence block rows 0 and 1.
  const glm::ivec2 first(clampX(std::floor(min.x * size.x) - margin),
                         clampY(std::floor((1 - max.y) * size.y) - margin));
  const glm::ivec2 last(clampX(std::ceil(max.x * size.x) + margin), clampY(std::ceil((1 - min.y) * size.y) + margin));
  const glm::ivec2 from = first / kBlock, to = last / kBlock + 1;
  const int stride = _blocks.x + 1;
  const auto at = [&](int x, int y) { return _seeThrough[y * stride + x]; };
  return at(to.x, to.y) - at(from.x, to.y) - at(to.x, from.y) + at(from.x, from.y) == 0;
}

}  // namespace lark::inline engine
