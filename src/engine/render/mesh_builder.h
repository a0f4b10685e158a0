#pragma once

#include <functional>
#include <optional>

#include "engine/core/color.h"
#include "engine/render/mesh.h"
#include "engine/render/outline.h"

namespace lark::inline engine {

enum class Finish { Matte, Gloss, Unlit };

// A colour and how it takes the light. A face that looks straight up shows exactly its colour.
struct Surface {
  Surface(Color color, Finish finish = Finish::Matte) : color(color), finish(finish) {}
  Color color;
  Finish finish;
};
inline Surface Gloss(Color color) { return {color, Finish::Gloss}; }
inline Surface Unlit(Color color) { return {color, Finish::Unlit}; }

// How a box, cylinder or extrusion departs from a plain upright prism.
struct Form {
  float round = 0;             // Boxes: the radius of the upright corners.
  int steps = 2;               // Boxes: edges in each rounded corner.
  float bevel = 0;             // Rounds the top edge.
  Vec2 taper{1};               // The top's size as a share of the base's, along x and z.
  Vec2 lean{0};                // How far the top is shifted along x and z.
  std::optional<Surface> top;  // The top and its bevel, when they differ from the sides.
  bool bottom = false;         // The underside is left out unless it can be seen.
};

// Where a part of a model goes.
struct Placement {
  Vec3 position{0};
  Vec3 angles{0};  // Euler degrees, as on a node.
  Vec3 scale{1};
};

// Composes a low-poly model from simple solids; y is up and +z is forward. Solids stand on `base`, the middle of their
// underside, so they stack by adding heights.
//
//   MeshBuilder b;
//   b.Box({0, 0.4f, 0}, {3, 1, 6}, Gloss(red), {.round = 0.9f, .bevel = 0.3f});
//   b.Mirrored([&] { b.Sphere({1, 1.2f, 2.7f}, 0.3f, Unlit(cream)); });
//   b.Shadow({0, 1, 0}, {3, 6});
//   return b.Build();
//
// Triangles are the budget: a plain box costs 10, a rounded and bevelled one 58, a sphere of 8 sides 48.
class MeshBuilder {
 public:
  void Box(Vec3 base, Vec3 size, Surface surface, const Form& form = {});
  void Cylinder(Vec3 base, float radius, float height, Surface surface, int sides = 10, const Form& form = {});
  void Cone(Vec3 base, float radius, float height, Surface surface, int sides = 8);
  void Sphere(Vec3 centre, float radius, Surface surface, int sides = 8);
  // The upper half of an ellipsoid.
  void Dome(Vec3 base, Vec3 size, Surface surface, int sides = 8);
  void Extrude(Vec3 base, const Outline& shape, float height, Surface surface, const Form& form = {});
  // Turns a profile of (radius, height) points, listed from the bottom upwards and inwards, about the upright axis.
  void Lathe(Vec3 base, const Outline& profile, Surface surface, int sides = 10);
  // A round bar between two points, with closed ends.
  void Rod(Vec3 from, Vec3 to, float radius, Surface surface, int sides = 6);

  // Flat shapes that face up, for markings. Keep them 0.02 above what they lie on.
  void Flat(Vec3 centre, const Outline& shape, Surface surface);
  void Rect(Vec3 centre, Vec2 size, Surface surface);
  void Disc(Vec3 centre, float radius, Surface surface, int sides = 10);
  void Stroke(Vec3 origin, const Outline& path, float width, Surface surface, bool closed = false);
  // The ground under everything else: a square `reach` across at `height`, centred below the origin, that must reach
  // past every view. It is the last part of the model and must face straight up.
  void Floor(float height, float reach, Surface surface);
  // A flat convex face, seen from the side that `towards` points to.
  void Face(const std::vector<Vec3>& corners, Vec3 towards, Surface surface);

  void Shadow(Vec3 centre, Vec2 size) { AddShadow(centre, size, false); }
  void RoundShadow(Vec3 centre, float radius) { AddShadow(centre, Vec2(2 * radius), true); }

  // Whatever `parts` adds is moved, turned and scaled as one.
  void Place(const Placement& placement, const std::function<void()>& parts);
  // Adds `parts` twice, the second time mirrored in x.
  void Mirrored(const std::function<void()>& parts);

  // Hands over the model and leaves the builder empty.
  MeshPtr Build();

 private:
  struct Point {
    Vec3 position;
    Vec3 normal;
    float shade = 1;
  };

  std::uint16_t AddVertex(const Point& point, Surface surface);
  void AddTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c);
  void AddBand(const std::vector<Point>& lower, const std::vector<Point>& upper, Surface surface);
  void AddCap(const std::vector<Vec3>& corners, const Outline& shape, Vec3 normal, Surface surface);
  void AddShadow(Vec3 centre, Vec2 size, bool round);

  Mesh _mesh;
  Mat4 _transform{1};
  glm::mat3 _normalTransform{1};
};

}  // namespace lark::inline engine
