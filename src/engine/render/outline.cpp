/*
 * Makes outlines as lists of points, reworks them and cuts them into triangles. With positive
 * sizes, the ellipse, rounded rectangle and star run counter-clockwise, as Triangulate needs;
 * CounterClockwise turns round a list that runs the other way. Direction also decides what
 * OffsetOutline does: the left of a counter-clockwise shape is its inside, so a positive distance
 * shrinks it.
 */
#include "engine/render/outline.h"

#include <algorithm>
#include <numeric>

namespace lark::inline engine {
namespace {

// A mitre grows without bound as a corner sharpens; this caps it at about three times the offset.
constexpr float kSharpestMitre = 0.2f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

Vec2 Direction(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }

// The two points must differ, since a zero length cannot be normalized.
Vec2 LeftOf(Vec2 from, Vec2 to) {
  const Vec2 along = glm::normalize(to - from);
  return {-along.y, along.x};
}

bool IsEar(const Outline& shape, const std::vector<std::uint16_t>& ring, Vec2 a, Vec2 b, Vec2 c) {
  if (Cross(b - a, c - b) <= 0) return false;
  return std::ranges::none_of(ring, [&](std::uint16_t index) {
    const Vec2 p = shape[index];
    // Compared by place, not index, so a second point lying on a corner does not block the ear.
    if (p == a || p == b || p == c) return false;
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
  });
}

}  // namespace

Outline ArcOutline(Vec2 centre, float radius, float from, float to, int steps) {
  Outline arc;
  for (int i = 0; i <= steps; ++i) arc.push_back(centre + radius * Direction(from + (to - from) * i / steps));
  return arc;
}

Outline EllipseOutline(Vec2 size, int sides) {
  Outline ellipse;
  // The half step centres an edge on +x: four sides put points at 45, 135, 225 and 315 degrees.
  for (int i = 0; i < sides; ++i) ellipse.push_back(size * 0.5f * Direction(360.0f * (i + 0.5f) / sides));
  return ellipse;
}

Outline RoundedRectOutline(Vec2 size, float radius, int steps) {
  // Just short of a semicircle, so that neighbouring corners never share a point.
  radius = std::min(radius, 0.495f * std::min(size.x, size.y));
  const Vec2 inner = size * 0.5f - radius;
  const Vec2 corners[] = {inner, {-inner.x, inner.y}, -inner, {inner.x, -inner.y}};
  // Arcs of no radius would repeat each corner steps + 1 times, leaving edges without a direction.
  if (radius <= 0) return {std::begin(corners), std::end(corners)};
  Outline shape;
  for (int i = 0; i < 4; ++i) {
    const Outline arc = ArcOutline(corners[i], radius, 90.0f * i, 90.0f * (i + 1), steps);
    shape.insert(shape.end(), arc.begin(), arc.end());
  }
  return shape;
}

Outline StarOutline(float outerRadius, float innerRadius, int points) {
  Outline star;
  for (int i = 0; i < 2 * points; ++i) {
    star.push_back((i % 2 == 0 ? outerRadius : innerRadius) * Direction(90 + 180.0f * i / points));
  }
  return star;
}

Outline CounterClockwise(Outline shape) {
  float area = 0;
  // The sum is twice the signed area, negative for a clockwise shape; only its sign matters.
  for (std::size_t i = 0; i < shape.size(); ++i) area += Cross(shape[i], shape[(i + 1) % shape.size()]);
  if (area < 0) std::ranges::reverse(shape);
  return shape;
}

Outline OffsetOutline(const Outline& points, float distance, bool closed) {
  const std::size_t count = points.size();
  Outline moved;
  for (std::size_t i = 0; i < count; ++i) {
    Vec2 before = LeftOf(points[(i + count - 1) % count], points[i]);
    Vec2 after = LeftOf(points[i], points[(i + 1) % count]);
    // The ends of an open path have one edge each, so the normal of the wrapped-around edge is
    // replaced.
    if (!closed && i == 0) before = after;
    if (!closed && i == count - 1) after = before;
    // On a straight run this is the normal times distance; at a right angle the divisor is 1 and
    // the point moves 1.41 times as far, keeping both edges at the full distance.
    moved.push_back(points[i] + (before + after) * distance / std::max(1 + glm::dot(before, after), kSharpestMitre));
  }
  return moved;
}

// Indices have 16 bits, so a shape may hold at most 65536 points. A square gives {3, 0, 1}, then
// {3, 1, 2}.
std::vector<std::uint16_t> Triangulate(const Outline& shape) {
  std::vector<std::uint16_t> ring(shape.size());
  std::iota(ring.begin(), ring.end(), 0);
  std::vector<std::uint16_t> triangles;
  // Clips ears until a whole round finds none, which leaves only points on one line.
  for (std::size_t i = 0, misses = 0; ring.size() >= 3 && misses < ring.size(); i %= ring.size()) {
    const std::uint16_t a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i], c = ring[(i + 1) % ring.size()];
    if (IsEar(shape, ring, shape[a], shape[b], shape[c])) {
      triangles.insert(triangles.end(), {a, b, c});
      // The next point slides into place i, so i stays; the loop wraps it if the last one went.
      ring.erase(ring.begin() + i);
      misses = 0;
    } else {
      ++i;
      ++misses;
    }
  }
  return triangles;
}

}  // namespace lark::inline engine
