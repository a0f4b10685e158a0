// A chain of cubic curves through world points, listed as knot, handle, handle, knot and so on.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace lark::gameplay {

// How the two handles of a knot follow each other.
enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };

struct BezierSpline {
  static BezierSpline Straight(Vec3 start, Vec3 end);

  int CurveCount() const { return static_cast<int>(points.size() - 1) / 3; }
  // A knot takes its handles along, and a handle turns its twin as the knot's mode says.
  void SetControlPoint(int index, Vec3 point);
  void EnforceMode(int index);

  // From t = 0 at the first knot to t = 1 at the last.
  Vec3 GetPoint(float t) const;
  Vec3 GetVelocity(float t) const;
  Vec3 GetDirection(float t) const { return Normalized(GetVelocity(t)); }

  std::vector<Vec3> points = {{0, 0, 0.3f}, {0, 0, 1.3f}, {0, 0, 2.3f}, {0, 0, 3.3f}};
  std::vector<BezierControlPointMode> modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
  bool loop = false;  // The last knot is the first.
};

}  // namespace lark::gameplay
