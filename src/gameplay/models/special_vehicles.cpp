/*
 * Describes the special vehicles, their loads and the tram's track. Shapes with one look are
 * Models of their own, and loads or parts such as kBomb, kBlade and kTailgate are separate from
 * the vehicle's mesh, so they can be placed on their own. Transporters, their cars and trams come
 * in several looks, each a colour with a sign: ForEachLook pairs a shape function with a table of
 * looks, and the functions at the end pick a mesh by index. Signs lie a few hundredths above the
 * surface under them, since faces at the same height would flicker.
 */
#include "gameplay/models/special_vehicles.h"

#include <array>

#include "gameplay/board/coord.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/vehicle_parts.h"

namespace lark::gameplay::models {
namespace {

using namespace palette;

constexpr Color kIron = Rgb(0x2b3154);
constexpr Color kOlive = Rgb(0x6f9a3c);
constexpr Color kFrost = Rgb(0xbdeeff);
constexpr Color kYellow = Rgb(0xffcb1f);

// A snub cab over the front half, on a narrow chassis that leaves the outline to the load.
void WorkTruck(MeshBuilder& b, Color paint, Color bed) {
  // Moves the cab forward as a whole: its 3.7 deep hull then covers z = -0.2 to 3.5, overlapping
  // the chassis, which ends at -0.15.
  b.Place({.position = {0, 0, 1.65f}}, [&] {
    Hull(b, RoundedRectOutline({3.1f, 3.7f}, 0.6f, 1), paint);
    Cabin(b, -0.15f, {2.8f, 3.2f}, paint, 0.78f, kWorkCabHeight);
    Headlights(b, 0.9f, 1.55f);
  });
  b.Box({0, kSillHeight, -1.8f}, {2.5f, 0.6f, 3.3f}, bed);
  Wheels(b, {2, -2.1f}, 1.6f);
  b.Shadow({0, 0.6f, -1.8f}, {3.2f, 3.4f});
}

void HazardStripes(MeshBuilder& b, Vec3 centre, float width, float depth) {
  constexpr int kStripes = 4;
  const float pitch = width / kStripes, half = depth / 2;
  for (int i = 0; i < kStripes; ++i) {
    // Each stripe leans within its own pitch and stops at 0.9 of it, which keeps the strip inside
    // its width. A width of 2.1 gives a pitch of 0.525 and stripes starting at -1.05, -0.525, 0
    // and 0.525.
    b.Flat(centre + kRight * (pitch * i - width / 2),
           {{0, -half}, {pitch * 0.45f, -half}, {pitch * 0.9f, half}, {pitch * 0.45f, half}}, kIron);
  }
}

Outline Bolt() { return {{0.2f, 1}, {-0.55f, -0.15f}, {-0.08f, -0.15f}, {-0.2f, -1}, {0.55f, 0.2f}, {0.08f, 0.2f}}; }

void Sign(MeshBuilder& b, const GroupLook& look, Vec3 at, float size, Color color) {
  b.Place({.position = at, .scale = {size, 1, size}}, [&] { b.Flat(Vec3(0), look.sign, color); });
}

// Signs are centred on the origin and roughly one unit across, so that the size given to Sign
// works as a plain scale.
const Outline kDisc = EllipseOutline(Vec2(1), 8);
const Outline kDiamond = {{0, 0.6f}, {0.55f, 0}, {0, -0.6f}, {-0.55f, 0}};
const Outline kTriangle = {{0, 0.55f}, {0.58f, -0.42f}, {-0.58f, -0.42f}};
const Outline kSquare = RoundedRectOutline(Vec2(0.85f), 0);
const Outline kStar = StarOutline(0.62f, 0.29f);

// Objects in one file are set up from top to bottom, so the outlines have to stay above the looks
// that use them.
const std::array<GroupLook, 2> kTransporterLooks = {{{kOrange, kStar}, {kPurple, kDiamond}}};
// The last look shares its disc with the first and differs by colour; TramMesh falls back on it
// for higher groups.
const std::array<GroupLook, 6> kTramLooks = {
    {{kRed, kDisc}, {kSky, kTriangle}, {kGold, kSquare}, {kLime, kDiamond}, {kPink, kStar}, {kSteel, kDisc}}};

void Transporter(MeshBuilder& b, const GroupLook& look) {
  TruckCab(b, 5.5f, look.color);
  b.Box({0, kSillHeight, -1.7f}, {3.1f, kTransporterDeckHeight - kSillHeight, 8.5f}, kIron);
  b.Mirrored([&] {
    b.Box({1.65f, 0.8f, -1.7f}, {0.4f, 0.8f, 8.5f}, Gloss(look.color));
    b.Box({1, 0.3f, -6.2f}, {0.8f, 0.7f, 0.9f}, kSteel, {.taper = {1, 0.3f}, .lean = {0, 0.3f}});
  });
  for (const float z : kTransporterSlotZ) {
    b.Rect({0, kTransporterDeckHeight + 0.02f, z}, {2.5f, 2.45f}, kPaper);
    Sign(b, look, {0, kTransporterDeckHeight + 0.05f, z}, 1.6f, look.color);
  }
  Wheels(b, {0.6f, -4.4f}, 1.95f, 0.5f);
  b.Shadow({0, 0.6f, -1.8f}, {3.8f, 8.5f});
}

// A buggy with its wheels out in the open, as white as its slot so that it is not taken for a plain car of its colour.
void TransporterCar(MeshBuilder& b, const GroupLook& look) {
  Hull(b, Symmetric({{0.7f, 3.4f}, {1.05f, 2.9f}, {1.05f, 1.3f}, {1.5f, 0.7f}, {1.5f, -1.3f}, {1.05f, -3.1f}}), kPaper);
  Cabin(b, -0.75f, {2.4f, 3.9f}, look.color, 0.74f);
  // One thick rod per axle makes both wheels: it runs out to 1.9, where the hull reaches 1.05 in
  // front and about 1.25 behind, so its ends stand clear.
  for (const float z : {2.2f, -2.3f}) b.Rod({-1.9f, 0.55f, z}, {1.9f, 0.55f, z}, 0.74f, kTyre);
  Sign(b, look, {0, kDeckHeight + 0.05f, 2.2f}, 1.65f, look.color);
}

void Tram(MeshBuilder& b, const GroupLook& look) {
  // One outline serves hull, windows and roof, given by half width and half length. Its corners
  // are cut, and front and back are alike.
  const auto body = [](float half, float end) {
    return Symmetric({{0.45f, end}, {half, end - 1.15f}, {half, 1.15f - end}, {0.45f, -end}});
  };
  Hull(b, body(1.55f, 3.6f), kPaper);
  b.Extrude({0, kDeckHeight, 0}, body(1.36f, 3.3f), 0.85f, Gloss(kGlass), {.taper = Vec2(0.92f)});
  b.Extrude({0, 2.2f, 0}, body(1.24f, 2.95f), kTramRoofHeight - 2.2f, Gloss(look.color), {.bevel = 0.18f});
  for (const float z : {-1.6f, 0.0f, 1.6f}) b.Box({0, kDeckHeight, z}, {2.8f, 0.85f, 0.25f}, kPaper);
  Sign(b, look, {0, kTramRoofHeight + 0.03f, -1.75f}, 1.2f, kWhite);
  b.Box({0, 3.1f, -2.7f}, {3.7f, 0.15f, 0.26f}, kIron);
  b.Mirrored([&] { b.Rod({0.3f, 2.3f, -2.9f}, {1.2f, 3.1f, -2.7f}, 0.1f, kIron, 3); });
}

constexpr float kHalfCell = kCellOffset / 2;
constexpr float kHalfGauge = 1.1f;
constexpr float kRailWidth = 0.34f;
constexpr float kRailHeight = 0.02f;

void Sleeper(MeshBuilder& b, const GroupLook& look, Vec3 at, float yaw) {
  b.Place({at, {0, yaw, 0}}, [&] { b.Rect(Vec3(0), {3.1f, 0.42f}, Lerp(look.color, kIron, 0.62f)); });
}

// A cell's length of straight track, centred at z.
void Rails(MeshBuilder& b, const GroupLook& look, float z) {
  for (const float sleeper : {-1.5f, 1.5f}) Sleeper(b, look, {0, 0, z + sleeper}, 0);
  b.Mirrored([&] { b.Rect({kHalfGauge, kRailHeight, z}, {kRailWidth, kCellOffset}, look.color); });
}

void StraightTrack(MeshBuilder& b, const GroupLook& look) {
  Rails(b, look, 0);
  Sign(b, look, {0, kRailHeight, 0}, 0.95f, look.color);
}

void CornerTrack(MeshBuilder& b, const GroupLook& look) {
  // The curve turns about the cell's (+x, +z) corner. With a radius of half a cell it starts in
  // the middle of the +z side at 180 degrees and ends in the middle of the +x side at 270, where
  // straight track can join on.
  const Vec2 centre(kHalfCell);
  for (const float angle : {198.0f, 225.0f, 252.0f}) {
    const Vec2 at = centre + kHalfCell * Vec2(std::cos(glm::radians(angle)), std::sin(glm::radians(angle)));
    // Yaw turns against the angle in the x, z plane, hence the minus, which lays each sleeper
    // across the track.
    Sleeper(b, look, {at.x, 0, at.y}, -angle);
  }
  for (const float radius : {kHalfCell - kHalfGauge, kHalfCell + kHalfGauge}) {
    b.Stroke(kUp * kRailHeight, ArcOutline(centre, radius, 180, 270, 5), kRailWidth, look.color);
  }
}

// No buffer stop: a track that ended in sight would look cut off.
void StartOfTrack(MeshBuilder& b, const GroupLook& look) {
  StraightTrack(b, look);
  for (int cell = 1; cell <= kTrackCellsBeforeStart; ++cell) Rails(b, look, -kCellOffset * static_cast<float>(cell));
}

template <size_t N>
std::vector<Model> ForEachLook(const std::array<GroupLook, N>& looks, void (*shape)(MeshBuilder&, const GroupLook&)) {
  std::vector<Model> all;
  // The look is captured by reference and read when the mesh is first built, so the table must
  // outlive the Models. The tables here last as long as the program; a temporary one would dangle.
  for (const GroupLook& look : looks) all.emplace_back([shape, &look](MeshBuilder& b) { shape(b, look); });
  return all;
}

}  // namespace

const Model kBombTruck([](MeshBuilder& b) {
  WorkTruck(b, kRed, kYellow);
  b.Cylinder({0, 0.8f, -1.85f}, 2.02f, 0.3f, kYellow, 12);
  b.Disc({0, 1.13f, -1.85f}, 1.3f, kIron, 8);
});

const Model kBomb([](MeshBuilder& b) {
  b.Sphere({0, 1.3f, 0}, 1.75f, Gloss(kIron), 10);
  b.Rod({0.7f, 2.2f, -0.8f}, {1.1f, 2.75f, -1.2f}, 0.45f, kSteel, 5);
  b.Rod({1.1f, 2.75f, -1.2f}, kFuseTip, 0.15f, kSand, 3);
});

const Model kRocketTruck([](MeshBuilder& b) {
  WorkTruck(b, kOlive, kIron);
  b.Box({0, 0.95f, -1.85f}, {2.6f, 0.7f, 3}, kOlive.Shaded(0.8f), {.top = kIron});
});

const Model kMissile([](MeshBuilder& b) {
  // Built upright, then turned so that +y points to +z; moved back by 1.7, the nose tip comes to
  // 2.5 + 1.15 - 1.7 = 1.95.
  b.Place({.position = {0, 0, -1.7f}, .angles = {90, 0, 0}}, [&] {
    b.Cylinder(Vec3(0), 0.52f, 2.5f, Gloss(kPaper), 6);
    b.Cone({0, 2.5f, 0}, 0.54f, 1.15f, Gloss(kRed), 6);
  });
  b.Flat({0, 0.1f, 0}, Symmetric({{0.4f, -0.6f}, {1, -1.6f}, {1, -2.05f}, {0.3f, -1.7f}}), kRed);
});

const Model kIceTruck([](MeshBuilder& b) {
  WorkTruck(b, kSky, kBlue);
  b.Extrude({0, 0.8f, -1.85f}, EllipseOutline(Vec2(4.4f), 6), 0.35f, Gloss(kBlue));
});

const Model kSnowman([](MeshBuilder& b) {
  b.Dome(Vec3(0), {1.85f, 0.8f, 1.85f}, Unlit(Rgb(0xeef8ff)), 8);
  b.Sphere({0, 1, 0}, 0.6f, kWhite, 6);
  b.Place({.position = {0, 1, 0.5f}, .angles = {90, 0, 0}}, [&] { b.Cone(Vec3(0), 0.22f, 0.85f, kOrange, 4); });
});

const Model kIceCube([](MeshBuilder& b) {
  // Starting at -0.9 puts the middle of the cube on the origin, so it can turn about its centre.
  // The underside is asked for because it would show if the cube tipped over.
  b.Box({0, -0.9f, 0}, Vec3(1.8f), Gloss(kSky), {.bevel = 0.3f, .top = Gloss(kFrost), .bottom = true});
});

const Model kIceBlock([](MeshBuilder& b) {
  b.Box(Vec3(0), {4.2f, 2.9f, 7.6f}, Gloss(kSky), {.round = 0.7f, .steps = 1, .bevel = 0.5f, .top = Gloss(kFrost)});
  b.Flat({0, 2.93f, 0}, {{-1.55f, 1.3f}, {-1.55f, 2.3f}, {-0.7f, 3.15f}, {0.3f, 3.15f}}, Unlit(kWhite));
  b.Flat({0, 2.93f, 0}, {{1.55f, -1.9f}, {1.55f, -2.5f}, {0.9f, -3.15f}, {0.3f, -3.15f}}, Unlit(kWhite));
});

const Model kIceCracks([](MeshBuilder& b) {
  // Meant for the same origin as kIceBlock, whose top is at 2.9 and whose white streaks are at
  // 2.93, so cracks at 2.97 lie above both.
  const Vec3 top(0, 2.97f, 0);
  b.Stroke(top, {{-1.6f, 2.9f}, {-0.5f, 2}, {-0.9f, 1}, {0.4f, 0}, {-0.2f, -1.3f}, {0.9f, -2}, {0.6f, -3.2f}}, 0.2f,
           Unlit(kWhite));
  b.Stroke(top, {{0.4f, 0}, {1.1f, 0.7f}, {1.6f, 0.5f}}, 0.17f, Unlit(kWhite));
  b.Stroke(top, {{-0.2f, -1.3f}, {-1, -1.5f}, {-1.6f, -2.4f}}, 0.17f, Unlit(kWhite));
});

const Model kPostTruck([](MeshBuilder& b) {
  WorkTruck(b, kYellow, kBlue);
  b.Box({0, 0.8f, -1.85f}, {3.7f, 0.5f, 3.4f}, Gloss(kBlue));
  b.Mirrored([&] { b.Box({1.7f, 1.3f, -1.85f}, {0.3f, 0.55f, 3.4f}, Gloss(kBlue), {.top = kYellow}); });
  b.Mirrored([&] {
    b.Flat({1.5f, 1.4f, 1.4f}, {{0, 0.9f}, {0.65f, -0.2f}, {0.35f, -0.2f}, {0.55f, -0.9f}, {0, -0.6f}}, kWhite);
  });
});

// The flap at the back of the post truck's bed, hinged along its foot.
const Model kTailgate([](MeshBuilder& b) {
  // The origin is on the lower edge of the +z face, so a turn about x swings the flap on its
  // hinge.
  b.Box({0, 0, -0.15f}, {3.7f, 0.6f, 0.3f}, Gloss(kBlue), {.top = kYellow});
});

const Model kSmallParcel([](MeshBuilder& b) {
  b.Box(Vec3(0), Vec3(1.5f), kWood, {.top = kPeach});
  b.Box(Vec3(0), {0.3f, 1.53f, 1.53f}, kPaper);
});

const Model kParcel([](MeshBuilder& b) {
  b.Box(Vec3(0), {2.7f, 1.9f, 2.7f}, kRed, {.bevel = 0.15f});
  // The two ribbons cross on top at 1.95 and 1.94: the small step keeps the overlap from
  // flickering.
  b.Box(Vec3(0), {0.6f, 1.95f, 2.76f}, kLemon);
  b.Box(Vec3(0), {2.76f, 1.94f, 0.6f}, kLemon);
  b.Mirrored([&] { b.Dome({0.5f, 1.95f, 0}, {1.05f, 0.5f, 1.1f}, Gloss(kGold), 6); });
});

const Model kPostman([](MeshBuilder& b) {
  b.Cylinder(Vec3(0), 0.8f, 1.5f, kBlue, 7, {.taper = Vec2(0.75f)});
  b.Sphere({0, 2, 0}, 0.62f, kPeach, 6);
  b.Cylinder({0, 2.35f, -0.1f}, 0.62f, 0.35f, kYellow, 7);
  b.Rect({0, 2.4f, 0.65f}, {0.8f, 0.5f}, kInk);
  b.Rod({0.6f, 1.2f, 0}, {1.3f, 2.2f, 0}, 0.22f, kBlue, 4);
  b.RoundShadow({0, 0.5f, 0}, 0.9f);
});

const Model kBulldozer([](MeshBuilder& b) {
  b.Mirrored([&] {
    b.Box({1.5f, 0, -0.7f}, {0.85f, 1.1f, 5.2f}, kTyre, {.taper = {1, 0.9f}});
    for (int i = 0; i < 6; ++i) b.Rect({1.55f, 1.13f, 1.3f - 0.8f * i}, {0.7f, 0.26f}, kSlate);
  });
  b.Box({0, 0.5f, -0.6f}, {2.4f, kDeckHeight - 0.5f, 5.4f}, Gloss(kYellow), {.round = 0.4f, .steps = 1});
  Cabin(b, -0.6f, {2.4f, 3.7f}, kYellow, 0.84f, kWorkCabHeight);
  HazardStripes(b, {0, kDeckHeight + 0.03f, -2.9f}, 2.1f, 0.55f);
  b.Cylinder({0.7f, kDeckHeight, 1.65f}, 0.24f, 1.3f, kIron, 5);
  b.Shadow({0, 0.6f, -0.4f}, {3.9f, 6.2f});
});

const Model kBlade([](MeshBuilder& b) {
  // The arms span z = 1.6 to 2.8, from inside the bulldozer's hull, which ends at 2.1, to inside
  // the blade, so no gap shows when both models share an origin.
  b.Mirrored([&] { b.Box({0.85f, 0.6f, 2.2f}, {0.35f, 0.4f, 1.2f}, kIron); });
  b.Extrude({0, 0.1f, 0}, Symmetric({{1.5f, 3.1f}, {2.15f, 3.7f}, {2.15f, 2.95f}, {1.7f, 2.45f}}), 1.3f, Gloss(kSteel),
            {.top = Gloss(kOrange)});
  for (const float x : {-1.1f, 0.0f, 1.1f}) b.Flat({x, 0.3f, 3.05f}, {{-0.4f, 0}, {0, 0.75f}, {0.4f, 0}}, kSteel);
});

// A battery on wheels, with its terminal for a nose. No plain car is white, and its dark cells stand out.
const Model kChargeCar([](MeshBuilder& b) {
  b.Box({0, kSillHeight, -0.35f}, {3.7f, kChargeCarRoofHeight - kSillHeight, 6.3f}, Gloss(kWhite),
        {.round = 0.55f, .bevel = 0.25f});
  b.Box({0, 0.7f, 3.1f}, {1.5f, 0.9f, 0.85f}, Gloss(kGold), {.round = 0.2f, .steps = 1});
  b.Rect({0, kChargeCarRoofHeight + 0.02f, -0.35f}, {2.6f, 5.4f}, kIron);
  Wheels(b, {1.6f, -2.2f}, 1.9f);
  b.Shadow({0, 0.6f, -0.2f}, {3.5f, 6.6f});
});

const Model kChargeBar([](MeshBuilder& b) {
  b.Flat(Vec3(0), RoundedRectOutline({2.25f, 1.5f}, 0.2f, 1), Unlit(kWhite));
});

const Model kBattery([](MeshBuilder& b) {
  b.Box({0, 0.3f, -0.15f}, {1.9f, 0.9f, 2.8f}, kIron, {.round = 0.35f, .steps = 1, .bevel = 0.2f, .top = Gloss(kLime)});
  b.Box({0, 0.45f, 1.45f}, {0.85f, 0.6f, 0.45f}, Gloss(kGold));
  b.Flat({0, 1.23f, -0.15f}, Bolt(), kInk);
  b.Shadow({0, 0.4f, 0}, {1.9f, 3});
});

// All hips and wing.
const Model kThreeTurnCar([](MeshBuilder& b) {
  Hull(
      b,
      Symmetric({{1.5f, 3.4f}, {1.75f, 2.6f}, {1.7f, 1.5f}, {1.3f, 0.8f}, {1.3f, -0.7f}, {1.8f, -1.5f}, {1.6f, -2.7f}}),
      kPink);
  Cabin(b, 0, {2.35f, 4}, kIron, 0.72f);
  Wheels(b, {2.1f, -1.9f}, 1.75f);
  Headlights(b, 1, 2.85f);
  b.Box({0, 1.9f, -3.05f}, {4.1f, 0.2f, 0.95f}, Gloss(kPaper));
  b.Mirrored([&] { b.Box({2, 1.7f, -3.05f}, {0.26f, 0.6f, 1.35f}, kPink); });
  for (const float x : {-0.7f, 0.0f, 0.7f}) b.Rect({x, 2.13f, -3.05f}, {0.36f, 0.95f}, kPink);
});

// A dart with barbed flanks.
const Model kZigZagCar([](MeshBuilder& b) {
  // The first and last points are on the centre line, so the halves meet in a single nose point
  // and, behind, in a notch 0.7 deep.
  Hull(b, Symmetric({{0, 3.7f}, {1.7f, 1.3f}, {1.25f, 1.1f}, {1.95f, -1.1f}, {1.4f, -1.2f}, {2.1f, -3.4f}, {0, -2.7f}}),
       kLemon);
  Cabin(b, -0.3f, {2.2f, 4}, kTeal, 0.74f);
  Wheels(b, {0.6f, -1.7f}, 1.5f);
  b.Stroke({0, kDeckHeight + 0.03f, 0}, {{-0.7f, 2}, {0, 2.85f}, {0.7f, 2}}, 0.3f, kTeal);
});

// A look outside the table makes at throw; it is not limited as a tram's group is.
Color TransporterColor(int look) { return kTransporterLooks.at(look).color; }

MeshPtr TransporterMesh(int look) {
  // Set up on the first call and kept, while each look's mesh waits until it is asked for. Indexes
  // follow kTransporterLooks, so they match TransporterColor.
  static const std::vector<Model> all = ForEachLook(kTransporterLooks, Transporter);
  return all.at(look).Get();
}

MeshPtr TransporterCarMesh(int look) {
  static const std::vector<Model> all = ForEachLook(kTransporterLooks, TransporterCar);
  return all.at(look).Get();
}

MeshPtr TramMesh(TramPiece piece, int group) {
  // The order has to follow the values of TramPiece, which index this array.
  static const std::array all = {ForEachLook(kTramLooks, Tram), ForEachLook(kTramLooks, StraightTrack),
                                 ForEachLook(kTramLooks, CornerTrack), ForEachLook(kTramLooks, StartOfTrack)};
  // Groups past the table get the last look: with six looks, group 8 becomes 5. A negative group
  // turns into a huge unsigned number and ends up there too.
  return all.at(static_cast<size_t>(piece)).at(std::min(static_cast<size_t>(group), kTramLooks.size() - 1)).Get();
}

}  // namespace lark::gameplay::models
