/*
 * Draws the houses, gardens and other props of a level and ties them to pool types. Each shape is
 * a function that fills a MeshBuilder around the prop's origin. AddPropRows lists these functions
 * in the order of the enum, and AddProps turns each into a Model and a row whose template hangs
 * the mesh on a child node. FitPropToFootprint turns that child, and DistrictGround looks for the
 * same enum values among a level's tiles, so the lists, the child and the marks have to change
 * together.
 */
#include "gameplay/models/props.h"

#include "engine/render/mesh_renderer.h"
#include "gameplay/models/model.h"
#include "gameplay/models/scenery.h"
#include "gameplay/models/town_parts.h"

// A prop keeps 0.7 inside its cells, where a kerb may run: one cell leaves 3.1, two 7.6 and three 12.1.
namespace lark::gameplay {
namespace {

using namespace palette;

constexpr Color kPaving = Rgb(0xe6dfcf);
constexpr Color kBlossom = Rgb(0xff9fcb);
constexpr Color kYoungLeaf = Rgb(0x5cc84e);

// ---- One cell ----

void OneTree(MeshBuilder& b) { Tree(b, {0, 0}, 1.45f); }

void TwoTrees(MeshBuilder& b) {
  Tree(b, {-0.55f, -0.5f}, 1.1f, kYoungLeaf);
  Tree(b, {0.8f, 0.8f}, 0.8f);
}

void OnePine(MeshBuilder& b) { Pine(b, {0, 0}, 1.55f); }

void FloweringBush(MeshBuilder& b) {
  Bush(b, {0.35f, -0.35f}, 1.05f, kYoungLeaf);
  Flower(b, {-1.1f, 0.3f}, kWhite);
  Flower(b, {-0.5f, 1.1f}, kLemon);
  Flower(b, {0.7f, 1.2f}, kWhite);
}

void RedCottage(MeshBuilder& b) { House(b, {0, 0}, {3.1f, 3}, Rgb(0xf5705f)); }

void BlueCottage(MeshBuilder& b) { House(b, {0, 0}, {3.1f, 3}, Rgb(0x55aef5)); }

void Fountain(MeshBuilder& b) {
  b.Cylinder({0, 0, 0}, 1.5f, 0.4f, kKerb, 12);
  // Sits 0.03 above the rim's top at 0.4, since faces at one height would flicker, and leaves 0.33
  // of the rim showing.
  b.Disc({0, 0.43f, 0}, 1.17f, kWater, 12);
  b.Cone({0, 0.43f, 0}, 0.48f, 0.8f, Unlit(Rgb(0xdff5ff)), 7);
  b.RoundShadow({0, 0.3f, 0}, 1.5f);
}

void Kiosk(MeshBuilder& b) {
  Building(b, {0, -0.35f}, {3, 2.4f}, 1.6f, kLemon);
  Awning(b, {0, 1.65f, 0.55f}, 2.7f, kRed);
}

void FlowerBed(MeshBuilder& b) {
  Yard(b, {0, 0}, {2.8f, 2.8f}, Rgb(0x58b451));
  constexpr Color kPetals[] = {kRose, kLemon, kWhite, kCoral};
  // Remainder and integer division lay out three rows of three: i = 5 gives (1, 0), so that flower
  // stands at (0.8, 0) in kPetals[1]. Four colours over rows of three shift the pattern in each
  // row.
  for (int i = 0; i < 9; ++i) Flower(b, Vec2(i % 3 - 1, i / 3 - 1) * 0.8f, kPetals[i % 4]);
}

void CherryTree(MeshBuilder& b) {
  Tree(b, {0.1f, -0.1f}, 1.35f, kBlossom);
  Flower(b, {-1.25f, 1.1f}, kRose);
}

void CafeTable(MeshBuilder& b) {
  b.Disc(OnGround({0, 0}), 1.55f, kPaving, 12);
  Parasol(b, {0, 0}, 1.2f, kTeal);
}

void Puddle(MeshBuilder& b) { Pond(b, {0, 0}, RoundedRectOutline({3, 2.8f}, 1.2f, 3)); }

// Tall and narrow, with a shop on the ground floor: the town centre's.
void TownHouse(MeshBuilder& b) {
  // Building returns the middle of its roof, so what stands on top follows a change of height.
  const Vec3 roof = Building(b, {0, -0.4f}, {2.9f, 2.2f}, 3.6f, kLilac);
  b.Box(roof, {1.1f, 0.6f, 1.1f}, kSlate);
  Awning(b, {0, 1.5f, 0.7f}, 2.6f, kGold);
}

// Shipping containers, two stacked and one beside them: the works'.
void Containers(MeshBuilder& b) {
  b.Box({-0.75f, 0, 0}, {1.3f, 1.2f, 2.9f}, kBlue);
  b.Box({-0.75f, 1.2f, 0}, {1.3f, 1.2f, 2.9f}, kOrange);
  b.Box({0.8f, 0, -0.1f}, {1.3f, 1.2f, 2.7f}, kTeal);
}

// ---- One by two ----

void HouseAndTree(MeshBuilder& b) {
  House(b, {0, -1.9f}, {3.1f, 3.6f}, Rgb(0xff9d54));
  Tree(b, {0, 2.2f}, 1.3f);
}

void TwoHouses(MeshBuilder& b) {
  House(b, {0, -2.1f}, {3.1f, 3.1f}, Rgb(0xb07ff7));
  House(b, {0, 2.1f}, {3.1f, 3.1f}, Rgb(0x3fd3bf));
}

void Avenue(MeshBuilder& b) {
  Tree(b, {-0.3f, -2.5f}, 1.2f);
  Tree(b, {0.35f, 0}, 1.1f, kYoungLeaf);
  Tree(b, {-0.3f, 2.5f}, 1.2f);
}

void SwimmingPool(MeshBuilder& b) {
  Yard(b, {0, 0}, {3.1f, 7.4f}, kSand);
  Pond(b, {0, -1.1f}, RoundedRectOutline({2.8f, 4.8f}, 0.6f), kWhite);
  Parasol(b, {0, 2.5f}, 1.1f, kCoral);
}

void Cafe(MeshBuilder& b) {
  Yard(b, {0, 1.5f}, {3.1f, 4.4f}, kPaving);
  Building(b, {0, -2}, {3.1f, 3.5f}, 1.9f, kCoral);
  Awning(b, {0, 1.8f, -0.55f}, 2.7f, kTeal);
  Parasol(b, {0, 2.3f}, 1.15f, kGold);
}

void Allotment(MeshBuilder& b) {
  Yard(b, {0, 1.4f}, {2.9f, 4.5f}, Rgb(0xb98a58));
  for (int i = 0; i < 8; ++i) {
    // i % 2 picks the column at -0.65 or 0.65 and i / 2, rounded down, the row: i = 5 stands at
    // (0.65, 1.9). Every third plant is orange.
    b.Cone({i % 2 * 1.3f - 0.65f, 0, i / 2 - 0.1f}, 0.44f, 0.35f, i % 3 == 0 ? kOrange : kLime, 6);
  }
  House(b, {0, -2.45f}, {2.8f, 2.5f}, Rgb(0xffcf4d), 1.2f);
}

void TennisCourt(MeshBuilder& b) {
  Yard(b, {0, 0}, {3.1f, 7.2f}, Rgb(0xe89a6c));
  b.Stroke(OnGround({0, 0}, 1), RoundedRectOutline({2.3f, 6.2f}, 0), 0.13f, kPaper, true);
  b.Rect(OnGround({0, 0}, 1), {0.12f, 3.4f}, kPaper);
  for (const float z : {-1.7f, 1.7f}) b.Rect(OnGround({0, z}, 1), {2.3f, 0.12f}, kPaper);
  b.Box({0, 0, 0}, {2.9f, 0.6f, 0.16f}, kWhite);
}

// A long shed with a sawtooth roof and a loading door.
void Warehouse(MeshBuilder& b) {
  const Vec3 roof = Building(b, {0, 0}, {3.1f, 7.4f}, 2.2f, kSteel);
  for (const float z : {-2.4f, 0.0f, 2.4f}) {
    // The taper narrows the box along z alone, from 1.8 to 0.36, which makes each block a ridge
    // across the shed.
    b.Box(roof + Vec3(0, 0, z), {2.6f, 0.8f, 1.8f}, kSlate, {.taper = Vec2(1, 0.2f)});
  }
  b.Box({1.5f, 0, 0}, {0.2f, 1.5f, 2.2f}, kGold);
}

// Two shop fronts under their awnings.
void Shops(MeshBuilder& b) {
  for (const float z : {-1.9f, 1.9f}) {
    Building(b, {-0.5f, z}, {2.4f, 3.4f}, 2.4f, z < 0 ? kSky : kPeach);
  }
  // A yaw of 90 makes the awnings face +x and takes (x, z) to (z, -x): the red one ends up at x =
  // 0.7, z = 1.9, on the wall of the peach shop, whose front is at -0.5 + 1.2 = 0.7.
  b.Place({.angles = {0, 90, 0}}, [&] {
    Awning(b, {-1.9f, 1.6f, 0.7f}, 3, kRed);
    Awning(b, {1.9f, 1.6f, 0.7f}, 3, kGreen);
  });
}

void Copse(MeshBuilder& b) {
  Pine(b, {0, -2.2f}, 1.5f);
  Pine(b, {-0.3f, 0.7f}, 1.2f);
  Bush(b, {0.55f, 2.8f}, 0.85f, kYoungLeaf);
}

// ---- Larger ----

void Villa(MeshBuilder& b) {
  b.Rect(OnGround({-0.9f, 2.2f}), {1.1f, 3.1f}, kPaving);
  House(b, {-0.7f, -1.3f}, {5.8f, 4.6f}, Rgb(0xf5705f), 2.2f);
  Tree(b, {2.2f, 2.4f}, 1.3f);
  Bush(b, {-2.8f, 2.5f}, 0.8f, kYoungLeaf);
  Flower(b, {3.1f, -0.2f}, kWhite);
  Flower(b, {3.2f, -1.6f}, kLemon);
}

void DuckPond(MeshBuilder& b) {
  Pond(b, {-0.6f, 0.6f}, RoundedRectOutline({6, 5.8f}, 2.5f, 4));
  b.Disc(OnGround({-2, 1.7f}, 3), 0.45f, kLeaf, 7);
  b.Dome({0.6f, 0.05f, 1.8f}, {0.9f, 0.45f, 0.62f}, kLemon, 6);
  b.Cone({1.05f, 0.3f, 1.8f}, 0.22f, 0.3f, kOrange, 4);
  Tree(b, {2.5f, -2.5f}, 1.25f);
  Bush(b, {-2.9f, -3}, 0.7f, kYoungLeaf);
}

// A block of flats with a garden on its roof.
void Flats(MeshBuilder& b) {
  b.Rect(OnGround({0, 0}), {7.4f, 7.4f}, kPaving);
  const Vec3 roof = Building(b, {0, 0}, {6.4f, 6.4f}, 4.6f, kPeach);
  Yard(b, {roof.x, roof.z}, {3.4f, 3.4f}, kLawn);
  b.Place({.position = {0, roof.y, 0}}, [&] {
    Bush(b, {-1, -1}, 0.7f, kYoungLeaf);
    Bush(b, {1, 0.9f}, 0.6f);
  });
}

// Two round tanks and a pipe between them on a yard of concrete.
void Tanks(MeshBuilder& b) {
  Yard(b, {0, 0}, {7.4f, 7.4f}, kSteel);
  for (const float x : {-1.7f, 1.7f}) {
    b.Cylinder({x, 0, -0.8f}, 1.5f, 2.6f, kPaper, 12);
    b.Cylinder({x, 2.6f, -0.8f}, 1.2f, 0.3f, kSlate, 12);
  }
  b.Box({0, 1.6f, -0.8f}, {2, 0.35f, 0.35f}, kGold);
  b.Box({0, 0, 2.4f}, {5.4f, 1, 1.4f}, kBlue);
}

void School(MeshBuilder& b) {
  const Vec3 roof = Building(b, {0, -3.7f}, {7.4f, 4.4f}, 2.8f, kPeach);
  b.Box(roof, {1.9f, 0.9f, 1.9f}, kPaper);
  b.Box(roof + kUp * 0.9f, {2.2f, 1, 2.2f}, kCoral, {.taper = Vec2(0.05f)});
  b.Mirrored([&] { b.Rect(roof + kRight * 2.1f, {1, 1.8f}, kSky); });
  Yard(b, {0, 2.5f}, {7.2f, 6.6f}, Rgb(0x5fbf57));
  b.Stroke(OnGround({0, 2.5f}, 1), RoundedRectOutline({6.2f, 5.4f}, 0), 0.14f, kPaper, true);
  b.Stroke(OnGround({0, 2.5f}, 1), EllipseOutline(Vec2(1.9f), 10), 0.14f, kPaper, true);
  b.Rect(OnGround({0, 2.5f}, 1), {0.14f, 5.4f}, kPaper);
  b.Mirrored([&] { b.Box({3.1f, 0, 2.5f}, {0.5f, 0.7f, 1.9f}, kWhite); });
}

void Playground(MeshBuilder& b) {
  Yard(b, {0, 0}, {7.4f, 11.8f}, Rgb(0x5fbf57));
  b.Stroke(OnGround({0, 0}, 1), RoundedRectOutline({6.4f, 10.8f}, 1.2f), 0.14f, kPaper, true);
  // A sand pit with a slide.
  Yard(b, {-1, -2.7f}, {4, 4}, kSand, 2);
  b.Box({-2, 0, -3.6f}, {1.2f, 1.9f, 1.2f}, kSky);
  b.Box({-2, 1.9f, -3.6f}, {1.5f, 0.9f, 1.5f}, kRed, {.taper = Vec2(0.05f)});
  // Tilted down towards +x about its middle: the high end reaches x = -1.68, y = 1.68, inside the
  // tower, and the low end stops about 0.22 above the ground.
  b.Place({.position = {-0.6f, 0.95f, -3.6f}, .angles = {0, 0, -34}},
          [&] { b.Box({0, 0, 0}, {2.6f, 0.16f, 1}, kLemon); });
  // Swings.
  b.Mirrored([&] { b.Box({2.4f, 0, 1.6f}, {0.22f, 2.2f, 0.22f}, kCoral); });
  b.Box({0, 2.2f, 1.6f}, {5, 0.22f, 0.22f}, kCoral);
  for (const float x : {-1.1f, 1.1f}) b.Box({x, 0.6f, 1.6f}, {0.9f, 0.12f, 0.5f}, kWood);
  Tree(b, {2, -2.8f}, 1.3f, kYoungLeaf);
  Tree(b, {-2.2f, 4.4f}, 1.15f);
  Bush(b, {2.4f, 4.6f}, 0.8f, kYoungLeaf);
}

void TownSquare(MeshBuilder& b) {
  b.Disc(OnGround({0, 2.3f}), 3, kPaving, 16);
  b.Rect(OnGround({0, 2.3f}), {12, 1.4f}, kPaving);
  b.Rect(OnGround({0, 2}), {1.6f, 8}, kPaving);
  b.Place({.position = {0, 0, 2.3f}, .scale = Vec3(1.2f)}, [&] { Fountain(b); });
  House(b, {0, -3.7f}, {10.6f, 4.4f}, Rgb(0x55aef5), 2.4f);
  b.Box({0, 0, -2.7f}, {2.8f, 4.2f, 2.8f}, Unlit(kPaper), {.taper = Vec2(0.86f)});
  b.Box({0, 4.2f, -2.7f}, {2.6f, 1.4f, 2.6f}, kGold, {.taper = Vec2(0.05f)});
  b.Mirrored([&] {
    Tree(b, {4.5f, 4.6f}, 1.35f);
    Bush(b, {4.4f, 0.2f}, 0.85f, kBlossom);
  });
}

void Park(MeshBuilder& b) {
  Yard(b, {0, 0}, {11.8f, 11.8f}, kLawn);
  b.Stroke(OnGround({0, 0}, 1), EllipseOutline(Vec2(8.2f), 16), 0.9f, kPaving, true);
  b.Rect(OnGround({0, -5}, 1), {1, 2.2f}, kPaving);
  Pond(b, {0, 0}, EllipseOutline({5, 4.2f}, 12));
  b.Dome({0.7f, 0.05f, 0.4f}, {0.9f, 0.45f, 0.62f}, kPaper, 6);
  b.Mirrored([&] {
    Tree(b, {4.4f, 4.3f}, 1.4f);
    Pine(b, {4.9f, -0.4f}, 0.95f);
    Bush(b, {4.3f, -4.4f}, 0.8f, kBlossom);
    Flower(b, {2.2f, 5}, kLemon);
  });
  // On the centre line, hence outside Mirrored, which would draw it twice in one place.
  Tree(b, {0, 4.6f}, 1.25f, kBlossom);
  for (const float x : {-1.6f, 1.6f}) b.Box({x, 0, -4.6f}, {1.4f, 0.45f, 0.4f}, kWood);
}

// A works with two chimneys, a shed and a yard.
void Factory(MeshBuilder& b) {
  Yard(b, {0, 0}, {11.8f, 11.8f}, kSteel);
  const Vec3 roof = Building(b, {-1.2f, -2}, {8.6f, 6.4f}, 3, kCoral);
  b.Box(roof, {3, 0.8f, 2}, kSlate);
  for (const float x : {2.2f, 4.2f}) {
    // Both chimneys rise from the ground: the first passes through the main building, whose roof
    // at 3 hides its foot, and the second stands clear of the wall at x = 3.1.
    b.Cylinder({x, 0, -3.6f}, 0.75f, 6.5f, kPaper, 10);
    b.Cylinder({x, 6.5f, -3.6f}, 0.8f, 0.5f, kRed, 10);
  }
  Building(b, {-2.5f, 3.8f}, {6.4f, 3}, 1.8f, kSky);
  b.Box({3.2f, 0, 3.6f}, {2.6f, 1.2f, 1.4f}, kOrange);
  b.Box({3.2f, 1.2f, 3.6f}, {2.6f, 1.2f, 1.4f}, kTeal);
}

using Recipe = void (*)(MeshBuilder&);

// A run of consecutive types.
void AddProps(PoolData& rows, PoolObjectType first, std::initializer_list<Recipe> recipes) {
  int index = 0;
  for (const Recipe recipe : recipes) {
    // The type is counted on from first, so the third recipe in the list that starts at
    // LevelProps2x2VAR1 becomes LevelProps2x2VAR3. One Model is captured per row, so props of a
    // type share a mesh. It goes on a child, which can be turned without touching the rotation of
    // the prop itself.
    rows.push_back({first + index++, [model = Model(recipe)](Node& node) { AddMesh(node, "Model", model.Get()); }});
  }
}

}  // namespace

void FitPropToFootprint(Node& prop, bool isWiderAlongX) {
  // Requires a node made by an AddProps template, whose first child carries the mesh.
  Node& model = prop.Child(0);
  const Mesh& mesh = *model.Get<MeshRenderer>().mesh;
  const Vec3 size = mesh.boundsMax - mesh.boundsMin;
  // The margin of 1.3 lets nearly square props be: cells of two by three leave 12.1 / 7.6 = 1.59
  // and one by two 7.6 / 3.1 = 2.45, while a square footprint gives about 1.
  const bool isOblong = size.z > 1.3f * size.x;
  // At quarter turns this is near 1 or 0, and 0.5 parts the two despite rounding. The sign does
  // not matter, because an oblong lies the same way after a half turn.
  const bool liesAlongX = std::abs(prop.Forward().x) > 0.5f;
  // The rotation is set, not added, so a second call with the same arguments does not turn the
  // model back.
  if (isOblong && liesAlongX != isWiderAlongX) model.SetLocalRotation(FromYaw(90));
}

std::optional<PoolObjectType> DistrictGround(const LevelFile& level) {
  using enum PoolObjectType;
  // The numbers are positions in the lists of AddPropRows: LevelProps1x1VAR13 is TownHouse,
  // LevelProps2x2VAR4 is Tanks. Moving a shape there without its mark here would send a level to
  // the wrong ground.
  constexpr std::pair<PoolObjectType, PoolObjectType> kMarks[] = {
      {LevelProps1x1VAR13, GroundCentre},  {LevelProps1x2VAR10, GroundCentre},  {LevelProps2x2VAR3, GroundCentre},
      {LevelProps1x1VAR14, GroundWorks},   {LevelProps1x2VAR9, GroundWorks},    {LevelProps2x2VAR4, GroundWorks},
      {LevelProps3x3VAR3, GroundWorks},    {LevelProps1x2VAR8, GroundParkland}, {LevelProps2x2VAR2, GroundParkland},
      {LevelProps2x3VAR3, GroundParkland}, {LevelProps3x3VAR2, GroundParkland},
  };
  for (const Tile& tile : level.tiles) {
    const std::optional<PoolObjectType> prop = FindProp(tile.code);
    // An empty prop equals none of the marked types, so the search then stops at the end of the
    // table.
    const auto mark = std::ranges::find(kMarks, prop, &std::pair<PoolObjectType, PoolObjectType>::first);
    // The first marked prop in tile order decides, even if later tiles carry the mark of another
    // district.
    if (prop && mark != std::end(kMarks)) return mark->second;
  }
  return std::nullopt;
}

void AddPropRows(PoolData& rows) {
  using enum PoolObjectType;
  AddProps(rows, LevelProps1x1VAR1,
           {OneTree, TwoTrees, OnePine, FloweringBush, RedCottage, BlueCottage, Fountain, Kiosk, FlowerBed, CherryTree,
            CafeTable, Puddle, TownHouse, Containers});
  // The numbers come from this list, not from the order of the definitions above: Copse is defined
  // after Shops but is eighth here.
  AddProps(rows, LevelProps1x2VAR1,
           {HouseAndTree, TwoHouses, Avenue, SwimmingPool, Cafe, Allotment, TennisCourt, Copse, Warehouse, Shops});
  AddProps(rows, LevelProps2x2VAR1, {Villa, DuckPond, Flats, Tanks});
  // Starts at VAR2, which makes School VAR2 and Playground VAR3.
  AddProps(rows, LevelProps2x3VAR2, {School, Playground});
  AddProps(rows, LevelProps3x3VAR1, {TownSquare, Park, Factory});
}

}  // namespace lark::gameplay
