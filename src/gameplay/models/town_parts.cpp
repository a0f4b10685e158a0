/*
 * Draws the houses, plants and ground patches that scenery is put together from, straight into the
 * caller's MeshBuilder. House and Building both start from Walls, which leans each wall in by
 * kWallLean and lays a WindowRow on it. Their roofs are sized from the same lean, so changing it
 * moves walls, windows and roofs together.
 */
#include "gameplay/models/town_parts.h"

namespace lark::gameplay {
namespace {

using namespace palette;

constexpr float kWallLean = 0.3f;

Vec3 Above(Vec2 at, float height) { return {at.x, height, at.y}; }

// On the wall that faces +z.
void WindowRow(MeshBuilder& b, Vec2 size, float height) {
  // A wall 6.4 wide gets 5 windows, 1.16 apart. The pitch comes from the narrower top, so the
  // outer windows stay inside the leaning corners.
  const int count = std::max(2, static_cast<int>(size.x / 1.2f));
  const float pitch = (size.x - 2 * kWallLean) / count;
  // `rise` runs from 0 at the foot to 1 at the top. The wall moves in with it, and the extra 0.03
  // keeps the panes in front.
  const auto onWall = [&](float x, float rise) {
    return Vec3(x, rise * height, size.y / 2 - rise * kWallLean + 0.03f);
  };
  for (int i = 0; i < count; ++i) {
    const float middle = (i - (count - 1) / 2.0f) * pitch, left = middle - pitch * 0.3f, right = middle + pitch * 0.3f;
    b.Face({onWall(left, 0.25f), onWall(right, 0.25f), onWall(right, 0.72f), onWall(left, 0.72f)}, kForward,
           Unlit(Rgb(0x4fb0f2)));
  }
}

}  // namespace

void Yard(MeshBuilder& b, Vec2 at, Vec2 size, Color color, int layer) {
  b.Flat(OnGround(at, layer), RoundedRectOutline(size, 0.55f), color);
}

void Pond(MeshBuilder& b, Vec2 at, const Outline& shape, Color rim) {
  b.Flat(OnGround(at, 1), shape, rim);
  // The winding is settled first, so that the offset goes the same way however the caller listed
  // the points.
  b.Flat(OnGround(at, 2), OffsetOutline(CounterClockwise(shape), 0.3f, true), kWater);
  for (const Vec2& place : {Vec2(-0.25f, 0.35f), Vec2(0.25f, -0.35f)}) {
    b.Stroke(OnGround(at + place, 3), {{-0.5f, 0}, {-0.17f, 0.12f}, {0.17f, -0.06f}, {0.5f, 0.06f}}, 0.13f,
             Rgb(0xd4f1ff));
  }
}

void Tree(MeshBuilder& b, Vec2 at, float radius, Color leaves) {
  b.Cone(Above(at, 0), radius * 0.25f, radius * 1.6f, kWood, 4);
  // The crown starts at half the trunk's height and ends above it, so the trunk's top is hidden
  // inside.
  b.Lathe(Above(at, radius * 0.8f), {{radius, 0}, {radius * 0.66f, radius * 0.8f}, {0, radius * 1.05f}}, Gloss(leaves),
          10);
  b.RoundShadow(Above(at, radius * 0.6f), radius);
}

void Pine(MeshBuilder& b, Vec2 at, float radius) {
  b.Extrude(Above(at, 0.2f), StarOutline(radius, radius * 0.78f, 7), radius * 1.1f, kPine, {.taper = Vec2(0.4f)});
  // Starts 0.2 below the top of the lower tier, so no gap shows between them.
  b.Cone(Above(at, radius * 1.1f), radius * 0.6f, radius * 1.1f, Gloss(kPine.Shaded(1.22f)), 7);
  b.RoundShadow(Above(at, radius * 0.6f), radius * 0.9f);
}

void Bush(MeshBuilder& b, Vec2 at, float radius, Color leaves) {
  b.Dome(Above(at, 0), {2 * radius, 1.1f * radius, 2 * radius}, Gloss(leaves), 7);
  b.RoundShadow(Above(at, radius * 0.45f), radius);
}

void Flower(MeshBuilder& b, Vec2 at, Color petals) { b.Disc(Above(at, 0.2f), 0.27f, petals, 5); }

void Parasol(MeshBuilder& b, Vec2 at, float radius, Color color) {
  const Outline rim = EllipseOutline(Vec2(2 * radius), 8);
  // Eight sides, an even number, let the two colours alternate all the way round; the remainder
  // joins the last side to the first.
  for (std::size_t i = 0; i < rim.size(); ++i) {
    b.Face({Above(at, 1.9f), Above(at + rim[i], 1.5f), Above(at + rim[(i + 1) % rim.size()], 1.5f)}, kUp,
           i % 2 == 0 ? color : kWhite);
  }
  b.RoundShadow(Above(at, 0.7f), radius * 0.9f);
}

void Walls(MeshBuilder& b, Vec2 at, Vec2 size, float height, Color color) {
  b.Box(Above(at, 0), {size.x, height, size.y}, Unlit(color), {.taper = (size - 2 * kWallLean) / size});
  // WindowRow knows only the wall that faces +z, so each side is turned there, and sides 1 and 3
  // swap width and depth.
  for (int side = 0; side < 4; ++side) {
    b.Place({Above(at, 0), {0, 90.0f * side, 0}},
            [&] { WindowRow(b, side % 2 == 0 ? size : Vec2(size.y, size.x), height); });
  }
  b.Shadow(Above(at, 0.6f + height * 0.35f), size);
}

void House(MeshBuilder& b, Vec2 at, Vec2 size, Color roof, float wallHeight) {
  Walls(b, at, size, wallHeight, kPaper);
  // For a depth of 5, z is 2.25, just 0.05 beyond the wall's top, and the ridge rises about 1.4.
  const float x = size.x / 2 - 0.04f, z = size.y / 2 - kWallLean + 0.05f, rise = z * 0.62f;
  b.Place({Above(at, wallHeight)}, [&] {
    for (const float side : {-1.0f, 1.0f}) {
      b.Face({{-x, 0, side * z}, {x, 0, side * z}, {x, rise, 0}, {-x, rise, 0}}, kUp, roof);
      b.Face({{side * x, 0, -z}, {side * x, 0, z}, {side * x, rise, 0}}, kRight * side, roof.Shaded(0.8f));
    }
    b.Rect({0, rise + 0.02f, 0}, {2 * x, 0.18f}, Lerp(roof, kWhite, 0.4f));
    b.Box({x * 0.55f, 0, -z * 0.5f}, {0.46f, rise + 0.2f, 0.46f}, kPaper);
  });
}

Vec3 Building(MeshBuilder& b, Vec2 at, Vec2 size, float height, Color color) {
  Walls(b, at, size, height, kPaper);
  const Vec2 top = size - 2 * kWallLean + 0.12f;
  b.Box(Above(at, height), {top.x, 0.25f, top.y}, color.Shaded(0.88f));
  b.Rect(Above(at, height + 0.27f), top - 0.5f, Lerp(color, kWhite, 0.2f));
  // This is 0.03 above the roof's face, so what a caller lays here does not share its plane.
  return Above(at, height + 0.3f);
}

void Awning(MeshBuilder& b, Vec3 top, float width, Color color) {
  constexpr Vec3 kFall{0, -0.3f, 0.95f};
  // Setting the low bit makes the count odd, so both ends get `color`: a width of 6 gives 12, then
  // 13 stripes. It also keeps a very narrow awning from having none.
  const int stripes = static_cast<int>(width / 0.5f) | 1;
  const Vec3 step = kRight * (width / stripes);
  for (int i = 0; i < stripes; ++i) {
    const Vec3 left = top + step * (i - stripes / 2.0f);
    b.Face({left, left + step, left + step + kFall, left + kFall}, kUp, Unlit(i % 2 == 0 ? color : kWhite));
  }
}

}  // namespace lark::gameplay
