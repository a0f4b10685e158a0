#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/bitmap.h"

namespace lark::inline engine {

// Where a picture is wholly opaque, in blocks of a few pixels, so that a renderer can tell whether a part of it drawn
// at full strength hides whatever lies beneath. It errs only towards "no".
class OpaqueArea {
 public:
  // Nothing is opaque.
  OpaqueArea() = default;
  explicit OpaqueArea(const Bitmap& picture);

  // Whether every pixel within `margin` pixels of the part from uv `min` to `max` is opaque. uv (0, 0) is the picture's
  // bottom-left corner, (1, 1) its top-right; the margin covers what filtering and smaller mip levels read around it.
  bool Covers(Vec2 min, Vec2 max, int margin) const;

 private:
  glm::ivec2 _pixels{0};
  glm::ivec2 _blocks{0};
  // A summed-area table of the blocks that hold a pixel that is not opaque, one row and column wider than the blocks.
  std::vector<int> _seeThrough;
};

}  // namespace lark::inline engine
