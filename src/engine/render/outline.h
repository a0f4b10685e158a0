#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace lark::inline engine {

// A closed shape without holes, or an open path, as points in a plane. On the ground a point is (x, z).
using Outline = std::vector<Vec2>;

// Angles are degrees, counter-clockwise from +x. Both ends are included.
Outline ArcOutline(Vec2 centre, float radius, float from, float to, int steps);
Outline EllipseOutline(Vec2 size, int sides);
// `steps` is the number of edges that make up each corner; 1 is a chamfer.
Outline RoundedRectOutline(Vec2 size, float radius, int steps = 2);
Outline StarOutline(float outerRadius, float innerRadius, int points = 5);

Outline CounterClockwise(Outline shape);
// Every point moved `distance` to the left of the way the points run, with mitred corners.
Outline OffsetOutline(const Outline& points, float distance, bool closed);
// Three indices a triangle. The shape runs counter-clockwise and may be concave.
std::vector<std::uint16_t> Triangulate(const Outline& shape);

}  // namespace lark::inline engine
