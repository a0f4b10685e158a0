/*
 * Builds the scenery beside the long road, the places where the truck stops and the clouds, and
 * adds them to the pool's table by object type. Plain functions draw into a MeshBuilder, and
 * ModelTemplate turns them into the node builders that the rows hold. A roadside strip picks a lot
 * every 12 units, and the lot takes its sizes and colours from the same seeded Rng, so the order
 * of draws decides the look. The depot also gets a clip, which PlaySurvivorHouseAnimation later
 * finds by name.
 */
#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "gameplay/models/model.h"
#include "gameplay/models/road_pieces.h"
#include "gameplay/models/scenery.h"
#include "gameplay/models/town_parts.h"

namespace lark::gameplay {
namespace {

using namespace palette;

// The side of the long road between the two boards: it runs along x, with the road towards +z.
constexpr float kRoadsideReach = 96;
constexpr float kLotWidth = 12;
constexpr float kForecourtReach = 20;

using Lot = void (*)(MeshBuilder&, Rng&);

Color AnyRoof(Rng& rng) {
  constexpr Color kRoofs[] = {kCoral, kPeach, kSky, kLilac, kLemon, kTeal};
  return rng.Pick(kRoofs);
}

void HomeLot(MeshBuilder& b, Rng& rng) {
  House(b, {-1.5f, -7}, {6.4f, 5}, AnyRoof(rng), 2.6f);
  Tree(b, {4, rng.Range(-10.0f, -5.0f)}, 1.8f);
}

void ShopLot(MeshBuilder& b, Rng& rng) {
  Yard(b, {0, -6.5f}, {10.6f, 9}, Rgb(0xe6dfcf));
  // Drawn in a statement of its own: arguments are evaluated in no fixed order, so two draws in
  // one call could swap. For heights of 3 to 6 the leaning wall, 2.4 up, lies between z = -4.94
  // and -4.82, close to the awning's edge at -4.85.
  const float height = rng.Range(3.0f, 6.0f);
  Building(b, {0, -7.5f}, {8, 5.6f}, height, AnyRoof(rng));
  Awning(b, {0, 2.4f, -4.85f}, 6, AnyRoof(rng));
}

void WoodLot(MeshBuilder& b, Rng& rng) {
  Pine(b, {-3, rng.Range(-12.0f, -5.0f)}, 2.4f);
  Tree(b, {3, rng.Range(-12.0f, -5.0f)}, 2.1f);
}

void FieldLot(MeshBuilder& b, Rng& rng) {
  const Color crop = rng.Chance(0.5f) ? kLemon : kLawn;
  Yard(b, {0, -10}, {10.6f, 14}, Rgb(0xc39760));
  for (int row = -2; row <= 2; ++row) b.Box({row * 2.0f, 0, -10}, {1.2f, 0.6f, 12.6f}, crop, {.taper = {0.5f, 0.98f}});
}

// Lots within `gap` of the middle stay empty.
NodeBuilder Roadside(Lot first, Lot second, float gap = 0) {
  return ModelTemplate([=](MeshBuilder& b) {
    // Seeded inside the builder, so each build of a strip gives the same lots. The choice of a lot
    // and the lot itself share this sequence: one more draw in a lot changes those after it.
    // Skipped lots draw nothing.
    Rng rng(3);
    for (float x = -kRoadsideReach; x <= kRoadsideReach; x += kLotWidth) {
      if (std::abs(x) < gap) continue;
      b.Place({.position = {x, 0, 0}}, [&] { (rng.Chance(0.65f) ? first : second)(b, rng); });
    }
  });
}

// The post office that the run ends at. The road passes 18 to the left.
void Depot(MeshBuilder& b) {
  b.Rect({-2.5f, 0.005f, 0}, {26.5f, 30}, kSurvivorRoad.asphalt);
  Kerb(b, {{-15.1f, -15}, {10.75f, -15}, {10.75f, 15}, {-15.1f, 15}}, kSurvivorRoad);
  b.Rect({-15.4f, 0.11f, 0}, {1, 12}, kSurvivorRoad.asphalt);  // The way in, over the road's kerb.
  // Turned by 270, local +z faces -x, so the awning looks towards the way in and the building's 22
  // runs along z.
  b.Place({{4, 0, 0}, {0, 270, 0}}, [&] {
    const Vec3 roof = Building(b, {0, 0}, {22, 10}, 6, kBlue);
    Awning(b, {0, 4, 4.8f}, 16, kGold);
    b.Rect(roof, {7, 4.6f}, kPaper);
    b.Stroke(roof + kUp * 0.03f, {{-3.3f, -2.1f}, {0, 0.5f}, {3.3f, -2.1f}}, 0.35f, kRed);
  });
  for (const float z : {-9.0f, -3.0f, 3.0f, 9.0f}) b.Rect({-7, kMarkingHeight, z}, {8, 0.25f}, kLemon);
  // The third parcel rests on the first two: its base is at 1.6, their height, and it bridges the
  // 0.6 between them.
  for (const Vec3& parcel : {Vec3(-3, 0, 12.5f), Vec3(-0.8f, 0, 13), Vec3(-2, 1.6f, 12.7f), Vec3(-2, 0, -13)}) {
    b.Box(parcel, Vec3(1.6f), kWood, {.top = kPeach});
  }
  for (const float x : {-9.0f, -1.0f, 7.0f}) {
    Tree(b, {x, 19}, 2.2f);
    Tree(b, {x, -19}, 2.2f);
  }
}

constexpr const char* kHouseClip = "Receive";

// Stretches, squashes and settles. The first and last keys are both scale 1, so playing it again
// starts without a jump.
void AddReceiveClip(Node& node) {
  node.Add<ClipPlayer>()
      .Add(kHouseClip)
      .Scale(node,
             {{0, 1}, {0.12f, {1.03f, 1.3f, 1.03f}, Ease::OutQuad}, {0.3f, {1, 0.9f, 1}}, {0.55f, 1, Ease::OutBack}});
}

// The filling station where the post truck takes a break. The road passes 23 behind it.
NodeBuilder BreakArea(Color brand) {
  return ModelTemplate([=](MeshBuilder& b) {
    b.Rect({0, 0.11f, -8}, {2 * kForecourtReach - 8, 26.5f}, kSurvivorRoad.asphalt);
    b.Place({{0, 0, 1}, {0, 180, 0}}, [&] {
      Building(b, {0, 0}, {18, 7}, 4.5f, brand);
      Awning(b, {0, 3.2f, 3.4f}, 13, brand);
    });
    for (const float x : {-7.0f, 0.0f, 7.0f}) {
      b.Box({x, 0, -10}, {4.4f, 0.35f, 2.2f}, kKerb, {.round = 0.9f, .steps = 2});
      b.Box({x, 0.35f, -10}, {1.9f, 2.4f, 1.2f}, kPaper, {.top = Gloss(brand)});
    }
    b.Stroke(kUp * 0.14f, {{-13, -16}, {13, -16}}, 0.25f, kLemon);
    for (const float x : {-kForecourtReach, kForecourtReach}) Tree(b, {x, -4}, 2.2f);
  });
}

// They hang just under the camera, so they keep clear of the road beneath them, which runs along z.
void Clouds(MeshBuilder& b) {
  Rng rng(5);
  for (int i = -3; i <= 3; ++i) {
    // The outer domes reach up to 5.4 from the middle, so a middle at least 8 out leaves 2.6 or
    // more clear on either side of the road's centre line.
    const Vec3 middle{(i % 2 == 0 ? 1 : -1) * rng.Range(8.0f, 11.0f), rng.Range(-4.0f, 0.0f), i * 22.0f};
    b.Dome(middle, {6, 2.4f, 5.5f}, kWhite, 12);
    b.Dome(middle + Vec3(-3, 0, -0.8f), {4, 1.6f, 3.6f}, kWhite, 10);
    b.Dome(middle + Vec3(3.2f, 0, -0.6f), {4.4f, 1.8f, 4}, kWhite, 10);
  }
}

}  // namespace

void AddSurvivorSceneryRows(PoolData& rows) {
  using enum PoolObjectType;
  rows.push_back({SurvivorConnectionRoad1, Roadside(HomeLot, WoodLot)});
  rows.push_back({SurvivorConnectionRoad2, Roadside(ShopLot, HomeLot)});
  rows.push_back({SurvivorConnectionRoad3, Roadside(WoodLot, FieldLot)});
  rows.push_back({SurvivorConnectionRoad4, Roadside(FieldLot, HomeLot)});
  // The gap is 26, which drops the lots at 0, 12 and 24 on both sides; the nearest ones left are
  // centred on 36 and begin at 30.
  rows.push_back({SurvivorConnectionRoadGasStation, Roadside(WoodLot, FieldLot, kForecourtReach + kLotWidth / 2)});
  rows.push_back({AdBreakArea, BreakArea(kCoral)});
  rows.push_back({AdBreakArea2, BreakArea(kSky)});
  rows.push_back({AdBreakArea3, BreakArea(kLemon)});
  rows.push_back({SurvivorSuccessArea5, [depot = ModelTemplate(Depot)](Node& node) {
                    depot(node);
                    AddReceiveClip(node);
                  }});
  rows.push_back({CloudsVertical, ModelTemplate(Clouds)});
  rows.push_back(
      {CloudsHorizontal, ModelTemplate([](MeshBuilder& b) { b.Place({.angles = {0, 90, 0}}, [&] { Clouds(b); }); })});
}

// A house without a player, or whose player lacks this clip, is left as it is.
void PlaySurvivorHouseAnimation(Node& house) {
  if (auto* player = house.Find<ClipPlayer>(); player && player->Has(kHouseClip)) player->Play(kHouseClip);
}

}  // namespace lark::gameplay
