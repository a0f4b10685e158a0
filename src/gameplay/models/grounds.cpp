/*
 * Models the flat grounds that lie under the boards and registers them as pool rows. A land is a
 * set of colours, a speck outline and a function that draws its patches, and Terrain strews these
 * over a grid of squares above one wide floor of soil. The random numbers come from a fixed seed,
 * so a ground looks the same whenever it is built. Everything is modelled in world units inside a
 * placement that cancels the scene's own scaling.
 */
#include "engine/core/random.h"
#include "gameplay/models/model.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/scenery.h"

namespace lark::gameplay {
namespace {

// The game scene sinks a ground by 0.2 and scales it by (100, 0.1, 100). This undoes both, to model in world units.
const Placement kWorldUnits{.position = {0, 2, 0}, .scale = {0.01f, 10, 0.01f}};

constexpr float kReach = 1200;
// From the bottom up, 0.04 apart so that the layers do not flicker, and all below height 0.
constexpr float kSoilHeight = -0.12f, kPatchHeight = -0.08f, kSpeckHeight = -0.04f;

// What tells a land from the others, besides its colours. It lies around `at`, within about five units.
using Patch = void (*)(MeshBuilder&, Vec3 at, Color, Rng&);

void Blot(MeshBuilder& b, Vec3 at, Color color, Rng& rng) { b.Disc(at, rng.Range(1.7f, 4.0f), color, 14); }

// Five strips 0.7 wide and 1.3 apart, which leaves 0.6 of soil between them, turned a quarter half
// of the time.
void Furrows(MeshBuilder& b, Vec3 at, Color color, Rng& rng) {
  const float length = rng.Range(6.0f, 9.0f);
  b.Place({.position = at, .angles = {0, rng.Chance(0.5f) ? 90 : 0, 0}}, [&] {
    for (int row = -2; row <= 2; ++row) b.Rect({1.3f * row, 0, 0}, {0.7f, length}, color);
  });
}

// Seven places in rows of two, three and two. About one stone in five is missing, so that the
// paving looks worn.
void Cobbles(MeshBuilder& b, Vec3 at, Color color, Rng& rng) {
  const Outline stone = EllipseOutline({2.3f, 1.7f}, 6);
  for (const Vec2& offset :
       {Vec2(-1.2f, 1.8f), {1.2f, 1.8f}, {-2.4f, 0}, {0, 0}, {2.4f, 0}, {-1.2f, -1.8f}, {1.2f, -1.8f}}) {
    if (rng.Chance(0.8f)) b.Flat(at + Vec3(offset.x, 0, offset.y), stone, color);
  }
}

// Two long, thin ellipses side by side, set apart along a slant. Length, thickness and distance
// all follow the one random size.
void Drift(MeshBuilder& b, Vec3 at, Color color, Rng& rng) {
  const float size = rng.Range(1.4f, 2.4f);
  for (const float shift : {-0.5f, 0.5f}) {
    b.Flat(at + Vec3(1.6f, 0, 1) * shift * size, EllipseOutline({4 * size, 0.6f * size}, 10), color);
  }
}

void Blossom(MeshBuilder& b, Vec3 at, Color color, Rng& rng) {
  const float size = rng.Range(0.8f, 1.5f);
  // The outline is not drawn: its five corners serve as the centres of the petals.
  for (const Vec2& petal : EllipseOutline(Vec2(2.6f * size), 5)) b.Disc(at + Vec3(petal.x, 0, petal.y), size, color, 7);
}

void Fissure(MeshBuilder& b, Vec3 at, Color color, Rng& rng) {
  static const Outline kCrack = {{-5, -0.8f}, {-2, -0.5f},  {-0.2f, -1.3f}, {2.2f, 0},      {5, 0.6f},
                                 {2, 0.8f},   {1.2f, 2.6f}, {1.1f, 0.5f},   {-0.3f, -0.3f}, {-2, 0.4f}};
  b.Place({.position = at, .angles = {0, rng.Range(0.0f, 360.0f), 0}}, [&] { b.Flat(Vec3(0), kCrack, color); });
}

struct Land {
  Color soil;
  Color patches;
  std::array<Color, 3> specks;
  Outline speck;
  // Lands that name no patch, such as the meadow, get blots.
  Patch patch = Blot;
};

// Strewn over `min` to `max`: one patch and one speck somewhere in each square of the given side.
void Terrain(MeshBuilder& b, const Land& land, Vec2 min, Vec2 max, float side) {
  // Patches and specks draw from this one sequence, so adding or removing a draw in a patch
  // function shifts everything that is placed after it.
  Rng rng(7);
  const auto within = [&](float x, float z, float height) {
    // The braces matter: they make the draw for x come before the one for z, where a call in
    // parentheses would leave the order open.
    return Vec3{x + rng.Range(0.0f, side), height, z + rng.Range(0.0f, side)};
  };
  // Squares start while still short of `max`, so the last ones may reach past it. The default area
  // gives 8 by 13 squares, or 104 patches.
  for (float z = min.y; z < max.y; z += side) {
    for (float x = min.x; x < max.x; x += side) {
      const Vec3 patch = within(x, z, kPatchHeight), speck = within(x, z, kSpeckHeight);
      land.patch(b, patch, land.patches, rng);
      b.Flat(speck, land.speck, rng.Pick(land.specks));
    }
  }
  b.Floor(kSoilHeight, 2 * kReach, land.soil);
}

NodeBuilder GroundOf(const Land& land, Vec2 min = {-22, -48}, Vec2 max = {90, 134}, float side = 14) {
  // Copies the land into the builder, which outlives the locals of AddGroundRows.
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

  // A colour listed twice among the specks is picked twice as often.
  const Land meadow{kGrass, Rgb(0x9ce076), {kLawn, kLawn, Rgb(0xbdf09a)}, tuft};
  const Land cobbled{Rgb(0xf5d58d), Rgb(0xe3c285), {Rgb(0xddb46c), Rgb(0xe8a877), Rgb(0xfff0cd)}, pebble, Cobbles};
  const Land snow{Rgb(0xd3e6fa), Rgb(0xf0f7ff), {kWhite, kWhite, Rgb(0xaccff2)}, twinkle, Drift};
  const Land fields{Rgb(0xe3b457), Rgb(0xd19d42), {Rgb(0xe2692f), Rgb(0xc94c32), kLemon}, leaf, Furrows};
  const Land lava{Rgb(0x6b3a4d), Rgb(0xe0602f), {kOrange, kLemon, kRed}, ember, Fissure};
  const Land garden{Rgb(0x2e7a80), Rgb(0x3d9690), {kLemon, kMint, kLemon}, twinkle, Blossom};
  int index = 0;
  // This order, not that of the definitions above, sets the numbers: the meadow is Environment0
  // and the lava Environment0 + 5.
  for (const Land* land : {&meadow, &fields, &cobbled, &snow, &garden, &lava}) {
    rows.push_back({PoolObjectType::Environment0 + index++, GroundOf(*land)});
  }

  // The districts' grounds are the meadow's kin, so that every other environment still reads as a choice.
  const Land square{Rgb(0xa9d97a), Rgb(0xe8dcc0), {Rgb(0xd8cba8), kLawn, Rgb(0xf3ead2)}, pebble, Cobbles};
  const Land parkland{Rgb(0x6fcf5c), Rgb(0x86db6d), {kLemon, kWhite, Rgb(0xbdf09a)}, twinkle, Blossom};
  const Land yards{Rgb(0xa7c07a), Rgb(0xb8bba8), {Rgb(0x8e9a86), Rgb(0x9aa77e), kSand}, pebble, Fissure};
  rows.push_back({PoolObjectType::GroundCentre, GroundOf(square)});
  rows.push_back({PoolObjectType::GroundParkland, GroundOf(parkland)});
  rows.push_back({PoolObjectType::GroundWorks, GroundOf(yards)});

  const Land prairie{Rgb(0xc6d66b), Rgb(0xd3de7c), {Rgb(0xa3ba50), Rgb(0xa3ba50), kSand}, tuft};
  // A far longer strip, so the squares are larger: 5 by 32 makes 160, where a side of 14 would
  // need 486.
  rows.push_back({PoolObjectType::GroundSurvivor, GroundOf(prairie, {-30, -50}, {90, 700}, 24)});
}

}  // namespace lark::gameplay
