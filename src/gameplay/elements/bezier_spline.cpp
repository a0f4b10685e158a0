/*
 * Evaluates and edits a chain of cubic curves. With n curves there are 3n + 1 points, and one mode
 * for each of the n + 1 knots. Edits go through SetControlPoint, which ends by putting the
 * neighbouring handles in order.
 */
#include "gameplay/elements/bezier_spline.h"

#include <span>

namespace lark::gameplay {
namespace {

struct CurvePlace {
  // A view into the spline's points, valid only while they stay in place.
  std::span<const Vec3> p;
  float a;  // From 0 to 1 along that curve.
};

CurvePlace Locate(const BezierSpline& spline, float t) {
  const float along = Clamp01(t) * static_cast<float>(spline.CurveCount());
  // With two curves, t = 0.75 gives 1.5: curve 1, halfway. At t = 1 the limit keeps curve 1 with a
  // = 1, where there would be no curve 2.
  const int curve = std::min(static_cast<int>(along), spline.CurveCount() - 1);
  return {std::span(spline.points).subspan(3 * curve, 4), along - static_cast<float>(curve)};
}

// The place of the point beside a knot, which on a loop may be at the other end.
int Wrapped(int index, int last) { return index < 0 ? last - 1 : index > last ? 1 : index; }

}  // namespace

BezierSpline BezierSpline::Straight(Vec3 start, Vec3 end) {
  BezierSpline spline;
  // Knots first, because moving one drags its handles along.
  spline.SetControlPoint(3, end);
  spline.SetControlPoint(0, start);
  spline.SetControlPoint(2, Lerp(start, end, 0.66f));
  spline.SetControlPoint(1, Lerp(start, end, 0.33f));
  return spline;
}

void BezierSpline::SetControlPoint(int index, Vec3 point) {
  const int last = 3 * CurveCount();
  if (index % 3 == 0) {
    const Vec3 shift = point - points.at(index);
    for (const int handle : {index - 1, index + 1}) {
      // On an open chain this skips the handle missing beyond either end.
      if (loop || handle == Wrapped(handle, last)) points.at(Wrapped(handle, last)) += shift;
    }
    if (loop && index % last == 0) points.at(last - index) = point;
  }
  points.at(index) = point;
  EnforceMode(index);
}

void BezierSpline::EnforceMode(int index) {
  const int last = 3 * CurveCount();
  // Points 2, 3 and 4 all belong to knot 3.
  const int knot = (index + 1) / 3 * 3;
  const BezierControlPointMode mode = modes.at(knot / 3);
  if (mode == BezierControlPointMode::Free || (!loop && knot % last == 0)) return;

  // The edited handle stays and its twin moves; for a knot, the handle before it stays. Aligned
  // keeps the twin's own length, Mirrored copies the arm.
  const int keptSide = index <= knot ? -1 : 1;
  Vec3& twin = points.at(Wrapped(knot - keptSide, last));
  const Vec3 arm = points[knot] - points.at(Wrapped(knot + keptSide, last));
  twin = points[knot] +
         (mode == BezierControlPointMode::Aligned ? Normalized(arm) * glm::distance(points[knot], twin) : arm);
}

Vec3 BezierSpline::GetPoint(float t) const {
  const auto [p, a] = Locate(*this, t);
  const float b = 1 - a;
  return b * b * b * p[0] + 3 * b * b * a * p[1] + 3 * b * a * a * p[2] + a * a * a * p[3];
}

// The derivative by the place within one curve; by t it would be CurveCount() times as long.
Vec3 BezierSpline::GetVelocity(float t) const {
  const auto [p, a] = Locate(*this, t);
  const float b = 1 - a;
  return 3 * b * b * (p[1] - p[0]) + 6 * b * a * (p[2] - p[1]) + 3 * a * a * (p[3] - p[2]);
}

}  // namespace lark::gameplay
