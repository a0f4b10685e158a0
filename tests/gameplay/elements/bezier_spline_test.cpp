/*
 * Moves handles and knots of a closed spline and checks which other points must follow.
 */
#include "gameplay/elements/bezier_spline.h"

#include <gtest/gtest.h>

namespace lark::gameplay {
namespace {

using enum BezierControlPointMode;

TEST(BezierSpline, HandlesFollowTheirKnotAndTheirTwin) {
  BezierSpline spline{
      .points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}, {6, 0, 0}, {0, 0, 0}},
      .modes = {Mirrored, Aligned, Mirrored},
      .loop = true,
  };
  // An Aligned twin turns but keeps its length of 2, so it ends at z = 2.
  spline.SetControlPoint(2, {3, 0, -1});
  EXPECT_EQ(spline.points[4], Vec3(3, 0, 2));
  EXPECT_EQ(spline.GetDirection(0.5f), kForward);

  spline.SetControlPoint(6, kUp);
  EXPECT_EQ(spline.GetPoint(-1), kUp);
  EXPECT_EQ(spline.GetPoint(2), kUp);
  EXPECT_EQ(spline.points[5], Vec3(6, 1, 0));
  // The loop joins both ends, so point 1 mirrors point 5 about (0, 1, 0).
  EXPECT_EQ(spline.points[1], Vec3(-6, 1, 0));
}

}  // namespace
}  // namespace lark::gameplay
