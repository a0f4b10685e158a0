/*
 * Composes solids into one indexed triangle mesh. Most shapes reduce to an outline or a profile,
 * which is turned into rings of points that AddBand joins and flat lids that AddCap fills. Both go
 * through AddVertex, which applies the current transform, and AddTriangle, which settles the
 * winding, so a shape only has to supply positions and outward normals. Place swaps the transform
 * while its callback runs. Build checks the floor, measures the bounds and hands the mesh over.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <span>
#include <utility>

#include "engine/core/error.h"

namespace lark::inline engine {
namespace {

constexpr float kCreaseCosine = 0.45f;  // Edges that meet more sharply than about 63 degrees keep a hard corner.
constexpr float kFootShade = 0.86f;     // Walls darken towards their foot, which seats a solid on what is below it.
// Compared with the length of a cross product, which is twice the triangle's area, after the
// transform. Parts scaled down very far can thus lose real triangles.
constexpr float kLeastArea = 1e-7f;

float Shine(Finish finish) {
  switch (finish) {
    case Finish::Matte:
      return 0.9f;
    case Finish::Gloss:
      return 2.6f;
    case Finish::Unlit:
      return -1;
  }
  return 0;
}

// Adding a half rounds to the nearest byte: white at the foot of a wall is 0.86 * 255 + 0.5 =
// 219.8, so 219.
std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); }

// The outline's y becomes z. Scaling is about the outline's own origin, so a taper draws the top
// towards the point above `origin`.
std::vector<Vec3> Lift(const Outline& shape, Vec3 origin, Vec2 scale = Vec2(1)) {
  std::vector<Vec3> points;
  for (const Vec2& point : shape) points.push_back(origin + Vec3(point.x * scale.x, 0, point.y * scale.y));
  return points;
}

// A quarter or half of a circle of radius 1, as a lathe profile that ends on the axis.
Outline BallProfile(float from, int steps) {
  // The last x is set to exactly 0 because Lathe tests for the axis with ==, which a rounded
  // cosine could miss.
  Outline profile = ArcOutline({0, 0}, 1, from, 90, steps);
  profile.back().x = 0;
  return profile;
}

}  // namespace

void MeshBuilder::Box(Vec3 base, Vec3 size, Surface surface, const Form& form) {
  Extrude(base, RoundedRectOutline({size.x, size.z}, form.round, form.steps), size.y, surface, form);
}

void MeshBuilder::Cylinder(Vec3 base, float radius, float height, Surface surface, int sides, const Form& form) {
  Extrude(base, EllipseOutline(Vec2(2 * radius), sides), height, surface, form);
}

void MeshBuilder::Cone(Vec3 base, float radius, float height, Surface surface, int sides) {
  Lathe(base, {{radius, 0}, {0, height}}, surface, sides);
}

// A unit ball scaled to size. With 8 sides the profile has 4 steps, so 4 bands of 16 triangles; 8
// slivers go at each pole, which leaves 48.
void MeshBuilder::Sphere(Vec3 centre, float radius, Surface surface, int sides) {
  Place({.position = centre, .scale = Vec3(radius)},
        [&] { Lathe(Vec3(0), BallProfile(-90, std::max(3, sides / 2)), surface, sides); });
}

void MeshBuilder::Dome(Vec3 base, Vec3 size, Surface surface, int sides) {
  // `size` is the full width and depth but the height from base to top, so only x and z are halved
  // for a ball of radius 1.
  Place({.position = base, .scale = size * Vec3(0.5f, 1, 0.5f)},
        [&] { Lathe(Vec3(0), BallProfile(0, std::max(2, sides / 4)), surface, sides); });
}

void MeshBuilder::Extrude(Vec3 base, const Outline& shape, float height, Surface surface, const Form& form) {
  // wallNormal points outwards only for a counter-clockwise outline; otherwise the walls would be
  // lit and wound as seen from inside.
  const Outline outline = CounterClockwise(shape);
  const Vec3 lean(form.lean.x, 0, form.lean.y);
  const std::vector<Vec3> foot = Lift(outline, base);
  // The bevel is taken out of the height: at height 1 and bevel 0.3 the wall ends at 0.7 and the
  // inset crown lies at 1. Keep the bevel below the height.
  const std::vector<Vec3> shoulder = Lift(outline, base + lean + kUp * (height - form.bevel), form.taper);
  const std::vector<Vec3> crown =
      Lift(OffsetOutline(outline, form.bevel, true), base + lean + kUp * height, form.taper);

  const std::size_t count = outline.size();
  const auto wallNormal = [&](std::size_t i) {
    const std::size_t next = (i + 1) % count;
    // The foot's edge serves as the base since the top's may taper away to a point. The small
    // upward addend keeps the cross product from being zero when shoulder and foot coincide.
    const Vec3 rise = shoulder[i] + shoulder[next] - foot[i] - foot[next] + kUp * 1e-4f;
    return glm::normalize(glm::cross(rise, foot[next] - foot[i]));
  };
  std::vector<Point> footRing, shoulderRing, crownRing;
  // Adds one point to each ring, so that all three stay equally long, as AddBand needs.
  const auto addColumn = [&](std::size_t i, Vec3 normal) {
    footRing.push_back({foot[i], normal, kFootShade});
    shoulderRing.push_back({shoulder[i], form.bevel > 0 ? glm::normalize(normal + kUp * 0.6f) : normal});
    crownRing.push_back({crown[i], glm::normalize(normal * 0.18f + kUp)});
  };
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t previous = (i + count - 1) % count;
    const Vec3 before = wallNormal(previous), after = wallNormal(i);
    const Vec2 in = glm::normalize(outline[i] - outline[previous]);
    // A square corner has a dot product of 0 and gets two columns at the same place, each with its
    // wall's normal. Six sides turn by 60 degrees, cosine 0.5, and still look round; five turn by
    // 72, cosine 0.31, and show edges.
    if (glm::dot(in, glm::normalize(outline[(i + 1) % count] - outline[i])) > kCreaseCosine) {
      addColumn(i, glm::normalize(before + after));
    } else {
      addColumn(i, before);
      addColumn(i, after);
    }
  }

  const Surface top = form.top.value_or(surface);
  AddBand(footRing, shoulderRing, surface);
  if (form.bevel > 0) AddBand(shoulderRing, crownRing, top);
  // The lid is triangulated from the plain outline, whose points match the crown's one to one, so
  // a top tapered to nothing does not disturb it.
  AddCap(crown, outline, kUp, top);
  if (form.bottom) AddCap(foot, outline, -kUp, surface);
}

// Each profile edge gets two rings of its own, so neighbouring bands can differ in normal or share
// a blended one. The profile needs at least two points, and no two in a row may be equal.
void MeshBuilder::Lathe(Vec3 base, const Outline& profile, Surface surface, int sides) {
  const Outline circle = EllipseOutline(Vec2(2), sides);
  const auto edgeNormal = [&](std::size_t i) {
    const Vec2 along = glm::normalize(profile[i + 1] - profile[i]);
    // A quarter turn clockwise: an edge going up gives (1, 0), outwards, and one going in gives
    // (0, 1), upwards. A profile listed the other way would face inwards.
    return Vec2(along.y, -along.x);
  };
  const auto ring = [&](Vec2 point, Vec2 normal, Vec2 neighbour) {
    if (glm::dot(normal, neighbour) > kCreaseCosine) normal = glm::normalize(normal + neighbour);
    std::vector<Point> points;
    for (const Vec2& out : circle) {
      points.push_back(
          {base + Vec3(out.x * point.x, point.y, out.y * point.x), {out.x * normal.x, normal.y, out.y * normal.x}});
    }
    return points;
  };
  const std::size_t edges = profile.size() - 1;
  for (std::size_t i = 0; i < edges; ++i) {
    const Vec2 normal = edgeNormal(i);
    // On the axis the surface goes on as its own mirror image. A ball's last edge blends with that
    // into a normal straight up, while a cone as high as its radius has a dot product of 0 and
    // keeps its point.
    const Vec2 acrossAxis = profile[i + 1].x == 0 ? Vec2(-normal.x, normal.y) : normal;
    AddBand(ring(profile[i], normal, i > 0 ? edgeNormal(i - 1) : normal),
            ring(profile[i + 1], normal, i + 1 < edges ? edgeNormal(i + 1) : acrossAxis), surface);
  }
}

void MeshBuilder::Rod(Vec3 from, Vec3 to, float radius, Surface surface, int sides) {
  const Vec3 along = to - from;
  // Tilt is measured from upright, yaw is the heading on the ground: a rod along +x gets 90 and
  // 90, an upright one 0 and 0.
  const float tilt = glm::degrees(std::atan2(std::hypot(along.x, along.z), along.y));
  const float yaw = glm::degrees(std::atan2(along.x, along.z));
  Place({from, {tilt, yaw, 0}},
        [&] { Cylinder(Vec3(0), radius, glm::length(along), surface, sides, {.bottom = true}); });
}

void MeshBuilder::Flat(Vec3 centre, const Outline& shape, Surface surface) {
  const Outline outline = CounterClockwise(shape);
  AddCap(Lift(outline, centre), outline, kUp, surface);
}

void MeshBuilder::Rect(Vec3 centre, Vec2 size, Surface surface) { Flat(centre, RoundedRectOutline(size, 0), surface); }

void MeshBuilder::Floor(float height, float reach, Surface surface) {
  const Vec3 up = _normalTransform * kUp;
  // A turn about the upright axis passes, any tilt fails.
  Require(surface.color.a == 1 && !_mesh.floor && up.x == 0 && up.z == 0 && up.y > 0,
          "A floor is opaque, single and faces straight up");
  const std::size_t first = _mesh.indices.size();
  Rect({0, height, 0}, Vec2(reach), surface);
  const MeshVertex& corner = _mesh.vertices.back();
  // Read back from a finished vertex, so the height includes the enclosing Place. The type needs
  // its namespace because this method hides its name.
  _mesh.floor = engine::Floor{corner.color, corner.position.y, first};
}

void MeshBuilder::Disc(Vec3 centre, float radius, Surface surface, int sides) {
  Flat(centre, EllipseOutline(Vec2(2 * radius), sides), surface);
}

void MeshBuilder::Stroke(Vec3 origin, const Outline& path, float width, Surface surface, bool closed) {
  const std::vector<Vec3> left = Lift(OffsetOutline(path, width / 2, closed), origin);
  const std::vector<Vec3> right = Lift(OffsetOutline(path, -width / 2, closed), origin);
  // One face for each segment: three points give two faces when open, three when closed. Adding to
  // `i` rather than subtracting from the size keeps an empty path from wrapping round.
  for (std::size_t i = 0; i + (closed ? 0 : 1) < path.size(); ++i) {
    const std::size_t next = (i + 1) % path.size();
    Face({left[i], left[next], right[next], right[i]}, kUp, surface);
  }
}

void MeshBuilder::Face(const std::vector<Vec3>& corners, Vec3 towards, Surface surface) {
  // The first three corners set the plane, so they must not lie in one line. `towards` only picks
  // the side and need not have unit length.
  Vec3 normal = glm::normalize(glm::cross(corners.at(1) - corners[0], corners.at(2) - corners[0]));
  if (glm::dot(normal, towards) < 0) normal = -normal;
  const auto first = static_cast<std::uint16_t>(_mesh.vertices.size());
  for (const Vec3& corner : corners) AddVertex({corner, normal}, surface);
  for (std::uint16_t i = 2; i < corners.size(); ++i) AddTriangle(first, first + i - 1, first + i);
}

void MeshBuilder::Place(const Placement& placement, const std::function<void()>& parts) {
  const Mat4 outer = _transform;
  const glm::mat3 outerNormals = _normalTransform;
  _transform = glm::scale(glm::translate(outer, placement.position) * glm::mat4_cast(FromEuler(placement.angles)),
                          placement.scale);
  // The inverse transpose keeps normals at right angles to their faces under uneven scaling. No
  // scale may be 0, as there would be no inverse.
  _normalTransform = glm::transpose(glm::inverse(glm::mat3(_transform)));
  parts();
  _transform = outer;
  _normalTransform = outerNormals;
}

// `parts` really runs twice, so whatever lies across x = 0 is doubled, and a Floor in it is
// refused the second time.
void MeshBuilder::Mirrored(const std::function<void()>& parts) {
  parts();
  Place({.scale = {-1, 1, 1}}, parts);
}

MeshPtr MeshBuilder::Build() {
  if (_mesh.floor) {
    // The floor is one rectangle, 4 vertices and 6 indices, so any triangle added after it shows
    // here. Shadows may still follow.
    Require(_mesh.indices.size() == _mesh.floor->firstIndex + 6, "A floor is the last part of its model");
    Require(std::ranges::all_of(std::span(_mesh.vertices).first(_mesh.vertices.size() - 4),
                                [&](const MeshVertex& vertex) { return vertex.position.y > _mesh.floor->height; }),
            "A floor lies under the rest of its model");
  }
  // Starting from a real vertex keeps the origin out of the box: a model from x = 2 to 3 would
  // otherwise span 0 to 3.
  if (!_mesh.vertices.empty()) _mesh.boundsMin = _mesh.boundsMax = _mesh.vertices.front().position;
  for (const MeshVertex& vertex : _mesh.vertices) {
    _mesh.boundsMin = glm::min(_mesh.boundsMin, vertex.position);
    _mesh.boundsMax = glm::max(_mesh.boundsMax, vertex.position);
  }
  return std::make_shared<const Mesh>(std::exchange(_mesh, {}));
}

std::uint16_t MeshBuilder::AddVertex(const Point& point, Surface surface) {
  // Indices have 16 bits; past this limit the casts in the callers would wrap round to earlier
  // vertices.
  Require(_mesh.vertices.size() < std::numeric_limits<std::uint16_t>::max(), "Too many vertices for one mesh");
  const float shade = surface.finish == Finish::Unlit ? 1 : point.shade;
  const Color color = surface.color;
  _mesh.translucent |= color.a < 1;
  _mesh.vertices.push_back(
      {Vec3(_transform * Vec4(point.position, 1)),
       glm::normalize(_normalTransform * point.normal),
       {ToByte(color.r * shade), ToByte(color.g * shade), ToByte(color.b * shade), ToByte(color.a)},
       Shine(surface.finish)});
  return static_cast<std::uint16_t>(_mesh.vertices.size() - 1);
}

// The winding is taken from the normals, so no solid has to mind it, mirrored or not. Slivers (at the poles of a
// lathe and between the two columns of a hard corner) are dropped.
void MeshBuilder::AddTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  const MeshVertex &va = _mesh.vertices[a], &vb = _mesh.vertices[b], &vc = _mesh.vertices[c];
  const Vec3 facing = glm::cross(vb.position - va.position, vc.position - va.position);
  if (glm::length(facing) < kLeastArea) return;
  if (glm::dot(facing, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
  _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
}

void MeshBuilder::AddBand(const std::vector<Point>& lower, const std::vector<Point>& upper, Surface surface) {
  // Lower and upper points alternate, so point i is at first + 2i and its partner one further. The
  // modulo closes the ring: of 4 points, the last joins 6 to 0.
  const auto first = static_cast<std::uint16_t>(_mesh.vertices.size());
  for (std::size_t i = 0; i < lower.size(); ++i) {
    AddVertex(lower[i], surface);
    AddVertex(upper[i], surface);
  }
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const std::uint16_t here = first + 2 * i, next = first + 2 * ((i + 1) % lower.size());
    AddTriangle(here, next, next + 1);
    AddTriangle(here, next + 1, here + 1);
  }
}

// The lid has vertices of its own, since its flat normal differs from the walls'. `corners` and
// `shape` must list the same points in the same order.
void MeshBuilder::AddCap(const std::vector<Vec3>& corners, const Outline& shape, Vec3 normal, Surface surface) {
  const auto first = static_cast<std::uint16_t>(_mesh.vertices.size());
  for (const Vec3& corner : corners) AddVertex({corner, normal}, surface);
  const std::vector<std::uint16_t> triangles = Triangulate(shape);
  for (std::size_t i = 0; i < triangles.size(); i += 3) {
    AddTriangle(first + triangles[i], first + triangles[i + 1], first + triangles[i + 2]);
  }
}

void MeshBuilder::AddShadow(Vec3 centre, Vec2 size, bool round) {
  // Shadows stay square to the model, so a turned part gets the box around its footprint.
  const Vec3 extent = glm::abs(Vec3(_transform[0])) * size.x + glm::abs(Vec3(_transform[2])) * size.y;
  // A 3 by 6 box turned by 45 degrees covers 0.707 * 3 + 0.707 * 6 = 6.36 each way. A round one
  // ignores turns about the upright axis and takes its scale from x alone.
  const Vec2 covered = round ? size * glm::length(Vec3(_transform[0])) : Vec2(extent.x, extent.z);
  _mesh.shadows.push_back({Vec3(_transform * Vec4(centre, 1)), covered, round});
}

}  // namespace lark::inline engine
