/*
 * Builds vehicles from shared pieces, each adding its shapes to the caller's MeshBuilder in
 * whatever frame is then in force. The pieces pass nothing to one another: they line up because
 * they share the sill, deck and roof heights. TruckCab combines several of them inside a shifted
 * frame, while AddRoofArrow works on the scene instead and adds a child node with a sprite.
 */
#include "gameplay/models/vehicle_parts.h"

#include "engine/scene/node.h"
#include "gameplay/models/palette.h"

namespace lark::gameplay {
namespace {

constexpr Vec2 kArrowSize{3.0f, 4.1f};
constexpr float kDecalLift = 0.03f;

}  // namespace

Outline Symmetric(const Outline& rightHalf) {
  Outline whole = rightHalf;
  // Going backwards continues the loop from tail to nose on the left side. Points with x = 0 lie
  // on the centre line and are not doubled: (0, 2), (1, 1), (1, -1) gains (-1, -1), then (-1, 1).
  for (auto point = rightHalf.rbegin(); point != rightHalf.rend(); ++point) {
    if (point->x != 0) whole.emplace_back(-point->x, point->y);
  }
  return whole;
}

void Hull(MeshBuilder& b, const Outline& outline, Color paint) {
  b.Extrude({0, kSillHeight, 0}, outline, kDeckHeight - kSillHeight, paint.Shaded(0.94f),
            {.bevel = 0.32f, .top = Gloss(paint)});
  // The bounds grow from the first point, so the outline must have at least one.
  Vec2 min = outline.at(0), max = min;
  for (const Vec2& point : outline) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  // Only z is centred on the outline; x stays 0, which fits outlines that are symmetric about the
  // centre line.
  b.Shadow({0, 0.55f, (min.y + max.y) / 2}, max - min + 0.25f);
}

void Cabin(MeshBuilder& b, float z, Vec2 size, Color roof, float rake, float roofHeight) {
  constexpr float kRoofThickness = 0.14f;
  const Vec2 taper{0.9f, rake};
  // Moves the top towards the tail by 0.14 of the length that the rake removes: for a length of
  // 2.2 and a rake of 0.66, 2.2 * 0.34 * 0.14 is about 0.10. The roof below uses the same shift,
  // so it stays over the glass.
  const float setBack = -size.y * (1 - rake) * 0.14f;
  const float eaves = roofHeight - kRoofThickness;
  b.Box({0, kDeckHeight, z}, {size.x, eaves - kDeckHeight, size.y}, Gloss(palette::kGlass),
        {.round = 0.45f, .steps = 1, .taper = taper, .lean = {0, setBack}});
  b.Box({0, eaves, z + setBack}, {size.x * taper.x + 0.14f, kRoofThickness, size.y * taper.y + 0.1f}, Gloss(roof),
        {.round = 0.3f, .steps = 1, .taper = Vec2(0.92f)});
}

void Wheels(MeshBuilder& b, std::initializer_list<float> axles, float halfWidth, float radius) {
  constexpr float kShowing = 0.1f;
  // One bar for both wheels of an axle: the body hides its middle.
  const float reach = halfWidth + kShowing;
  // The axle sits lower than the radius, so a tyre dips 0.13 of its radius below y = 0, about 0.08
  // for 0.62.
  for (const float z : axles) b.Rod({-reach, radius * 0.87f, z}, {reach, radius * 0.87f, z}, radius, palette::kTyre);
}

void Headlights(MeshBuilder& b, float x, float z, float height) {
  b.Mirrored([&] { b.Flat({x, height + kDecalLift, z}, EllipseOutline({0.78f, 0.5f}, 6), Unlit(Rgb(0xfffbd0))); });
}

void TailLights(MeshBuilder& b, float x, float z, float height) {
  b.Mirrored([&] { b.Rect({x, height + kDecalLift, z}, {0.66f, 0.26f}, Unlit(Rgb(0xa8182a))); });
}

void Mirrors(MeshBuilder& b, float z, Color paint, float halfWidth) {
  b.Mirrored([&] {
    b.Flat({halfWidth, kDeckHeight + kDecalLift, z}, {{-0.3f, 0.2f}, {0.3f, 0.05f}, {0.3f, -0.2f}, {-0.3f, -0.15f}},
           paint.Shaded(0.9f));
  });
}

void TruckCab(MeshBuilder& b, float front, Color paint) {
  // The cab is 3 long, so its centre goes 1.5 behind the nose: a front of 5.75 puts it at 4.25.
  // All z values inside are relative to that centre.
  b.Place({.position = {0, 0, front - 1.5f}}, [&] {
    Hull(b, RoundedRectOutline({2 * kCarHalfWidth, 3}, 0.7f), paint);
    Cabin(b, -0.35f, {2.9f, 2.2f}, paint, 0.66f, 2.55f);
    Headlights(b, 0.85f, 1.08f);
    Mirrors(b, 0.3f, paint);
    Wheels(b, {-0.1f});
  });
}

SpriteRenderer& AddRoofArrow(Node& visual, float roofHeight, float z) {
  Node& arrow = visual.AddChild("Arrow").SetLocalPosition({0, roofHeight + 0.12f, z}).SetLocalEuler({90, 0, 0});
  return arrow.Add<SpriteRenderer>("arrows/straight", kArrowSize);
}

}  // namespace lark::gameplay
