#pragma once

#include <vector>

#include "engine/core/math.h"

namespace lark::inline engine {

enum class PathShape { Straight, CatmullRom };

// A line through points, travelled at an even speed.
class Path {
 public:
  explicit Path(std::vector<Vec3> points, PathShape shape = PathShape::Straight);  // at least one point

  float Length() const { return _distances.back(); }
  // By the share of the length, from 0 to 1.
  Vec3 At(float share) const;
  Vec3 DirectionAt(float share) const;

 private:
  std::vector<Vec3> _points;
  std::vector<float> _distances;
};

}  // namespace lark::inline engine
