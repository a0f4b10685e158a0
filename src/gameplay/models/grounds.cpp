#include "engine/core/random.h"
#include "gameplay/models/model.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/scenery.h"

namespace lark::gameplay {
namespace {

// The game scene sinks a ground by 0.2 and scales it by (100, 0.1, 100). This undoes both, to model in world units.
const Placement kWorldUnits{.position = {0, 2, 0}, .scale = {0.01f, 10, 0.01f}};

constexpr float kReach = 1200;
constexpr float kSoilHeight = -0.12f, kPatchHeight = -0.08f, kSpeckHeight = -0.04f;

struct Land {
  Color soil;
  Color patches;
  std::array<Color, 3> specks;
  Outline speck;
};

// Strewn over `min` to `max`: one patch and one speck somewhere in each square of the given side.
void Terrain(MeshBuilder& b, const Land& land, Vec2 min, Vec2 max, float side) {
  Rng rng(7);
  const auto within = [&](float x, float z, float height) {
    return Vec3{x + rng.Range(0.0f, side), height, z + rng.Range(0.0f, side)};
  };
  for (float z = min.y; z < max.y; z += side) {
    for (float x = min.x; x < max.x; x += side) {
      const Vec3 patch = within(x, z, kPatchHeight), speck = within(x, z, kSpeckHeight);
      b.Disc(patch, rng.Range(1.7f, 4.0f), land.patches, 14);
      b.Flat(speck, land.speck, rng.Pick(land.specks));
    }
  }
  // Last, so that the depth test spares what the patches cover.
  b.Rect({0, kSoilHeight, 0}, Vec2(2 * kReach), land.soil);
}

NodeBuilder GroundOf(const Land& land, Vec2 min = {-22, -48}, Vec2 max = {90, 134}, float side = 14) {
  return ModelTemplate([=](MeshBuilder& b) { b.Place(kWorldUnits, [&] { Terrain(b, land, min, max, side); }); });
}

}  // namespace

void AddGroundRows(PoolData& rows) {
  using namespace palette;
  const Outline tuft = {{-0.3f, 0}, {0.3f, 0}, {0.55f, 0.6f}, {0.15f, 0.3f}, {0, 0.8f}, {-0.15f, 0.3f}, {-0.55f, 0.6f}};
  const Outline pebble = EllipseOutline({0.9f, 0.65f}, 6);
  const Outline leaf = {{-0.45f, -0.35f}, {0.2f, -0.3f}, {0.45f, 0.35f}, {-0.2f, 0.3f}};
  const Outline ember = {{-0.55f, -0.2f}, {-0.4f, -0.42f}, {0.55f, 0.2f}, {0.4f, 0.42f}};
  const Outline twinkle = StarOutline(0.6f, 0.2f, 4);

  const Land meadow{kGrass, Rgb(0x9ce076), {kLawn, kLawn, Rgb(0xbdf09a)}, tuft};
  const Land desert{Rgb(0xf5d58d), Rgb(0xf9e0a6), {Rgb(0xddb46c), Rgb(0xe8a877), Rgb(0xfff0cd)}, pebble};
  const Land snow{Rgb(0xd3e6fa), Rgb(0xe4f1ff), {kWhite, kWhite, Rgb(0xaccff2)}, twinkle};
  const Land autumn{Rgb(0xe3b457), Rgb(0xebc26a), {Rgb(0xe2692f), Rgb(0xc94c32), kLemon}, leaf};
  const Land lava{Rgb(0x6b3a4d), Rgb(0x84424d), {kOrange, kLemon, kRed}, ember};
  const Land twilight{Rgb(0x2e7a80), Rgb(0x368a8b), {kLemon, kMint, kLemon}, twinkle};
  int index = 0;
  for (const Land* land : {&meadow, &autumn, &desert, &snow, &twilight, &lava}) {
    rows.push_back({PoolObjectType::Environment0 + index++, GroundOf(*land)});
  }

  const Land prairie{Rgb(0xc6d66b), Rgb(0xd3de7c), {Rgb(0xa3ba50), Rgb(0xa3ba50), kSand}, tuft};
  rows.push_back({PoolObjectType::GroundSurvivor, GroundOf(prairie, {-30, -50}, {90, 700}, 24)});
}

}  // namespace lark::gameplay
