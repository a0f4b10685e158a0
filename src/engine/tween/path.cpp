/*
 * Stores a path as straight pieces with the distance travelled at each point, so a share of the
 * length is found by binary search. A rounded path is cut into such pieces once, at construction,
 * and is then treated like a straight one.
 */
#include "engine/tween/path.h"

#include "engine/core/error.h"

namespace lark::inline engine {
namespace {

std::vector<Vec3> Rounded(const std::vector<Vec3>& points) {
  constexpr int kPiecesPerSpan = 16;
  std::vector<Vec3> rounded;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 from = points[i];
    const Vec3 to = points[i + 1];
    // Both spans at an inner point use the same tangent, so they join without a corner: for x = 0,
    // 1, 3 it is 1.5 at the middle point.
    const Vec3 leaving = i > 0 ? (to - points[i - 1]) / 2.0f : to - from;
    const Vec3 arriving = i + 2 < points.size() ? (points[i + 2] - from) / 2.0f : to - from;
    for (int piece = 0; piece < kPiecesPerSpan; ++piece) {
      const float t = static_cast<float>(piece) / kPiecesPerSpan;
      rounded.push_back(Lerp(from, to, t * t * (3 - 2 * t)) + t * (1 - t) * ((1 - t) * leaving - t * arriving));
    }
  }
  // Each span leaves out its end, as the next begins there, so the last point is added by hand.
  rounded.push_back(points.back());
  return rounded;
}

}  // namespace

Path::Path(std::vector<Vec3> points, PathShape shape) : _distances{0} {
  Require(!points.empty(), "A path needs a point");
  _points = shape == PathShape::CatmullRom ? Rounded(points) : std::move(points);
  for (std::size_t i = 1; i < _points.size(); ++i)
    _distances.push_back(Length() + glm::distance(_points[i - 1], _points[i]));
}

Vec3 Path::At(float share) const {
  const float distance = Clamp01(share) * Length();
  // Pieces of 3 and 4 give distances 0, 3, 7; a distance of 5 finds index 2 and lands halfway
  // along the second piece. Repeated points are stepped over, so the piece found has a length.
  const std::size_t next = std::ranges::upper_bound(_distances, distance) - _distances.begin();
  if (next == _points.size()) return _points.back();
  return Lerp(_points[next - 1], _points[next], InverseLerp(_distances[next - 1], _distances[next], distance));
}

Vec3 Path::DirectionAt(float share) const {
  constexpr float kReach = 0.01f;
  // At clamps as well, so at either end the direction is taken from one side only.
  return Normalized(At(Clamp01(share) + kReach) - At(Clamp01(share) - kReach));
}

}  // namespace lark::inline engine
