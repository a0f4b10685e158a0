/*
 * Draws a roundabout from meshes that are made once for each of two road styles. Build lays out a
 * fixed tree of four sides with a sign each, and Initialize then fits it to a board: it hides the
 * plain roads underneath, picks the paving, closes sides without a road and colours the signs.
 * Initialize finds the nodes by their index, so the two must agree on the order of children.
 */
#include "gameplay/elements/all_roundabout.h"

#include "engine/render/mesh_renderer.h"
#include "gameplay/models/emblems.h"
#include "gameplay/models/model.h"
#include "gameplay/models/road_pieces.h"
#include "gameplay/rules/survivor_adapter.h"

namespace lark::gameplay {
namespace {

using enum VehicleAlignment;

// Half of three cells, as the ring covers a square of three by three.
constexpr float kReach = 1.5f * kCellOffset;
constexpr float kHalfLane = kCellOffset / 2;
constexpr float kSignDistance = 4.7f;
// In the order of a layout's colours.
constexpr std::array kSides = {Up, Down, Left, Right};

// Runs the parts four times, a quarter turn apart, so they need to describe one quarter only.
void EachQuarter(MeshBuilder& b, const std::function<void()>& parts) {
  for (const float yaw : {0.f, 90.f, 180.f, 270.f}) b.Place({.angles = {0, yaw, 0}}, parts);
}

// The paint is stacked in steps of kMarkingHeight, from kerb at 1 to the orange disc at 4, because
// flat shapes at one height would flicker.
Model Ring(const RoadStyle& style) {
  return Model([=](MeshBuilder& b) {
    b.Flat(Vec3(0), RoundedRectOutline(Vec2(2 * kReach), kCellOffset, 6), style.asphalt);
    b.Disc(kUp * kMarkingHeight, 2.5f, style.kerb, 20);
    b.Disc(kUp * (2 * kMarkingHeight), 2.1f, palette::kLawn, 20);
    b.Flat(kUp * (3 * kMarkingHeight), StarOutline(1.3f, 0.8f, 8), palette::kLemon);
    b.Disc(kUp * (4 * kMarkingHeight), 0.55f, palette::kOrange);
    EachQuarter(b, [&] {
      // With h for kHalfLane, the arc about (h, h) with radius 2h runs from (3h, h) to (h, 3h).
      // Its ends lie on the ring's edge and leave a gap of one lane.
      Kerb(b, ArcOutline(Vec2(kHalfLane), kCellOffset, 0, 90, 6), style);
      // Dashes from 27 to 41 and from 49 to 63 degrees lie evenly about the quarter's middle at
      // 45.
      for (const float from : {27.f, 49.f}) {
        b.Stroke(kUp * kMarkingHeight, ArcOutline(Vec2(0), 5, from, from + 14, 2), 0.22f, style.dashes);
      }
    });
  });
}

// Across a side that no road meets.
Model ShutSide(const RoadStyle& style) {
  // Spans exactly the gap between two corner kerbs.
  return Model([=](MeshBuilder& b) { Kerb(b, {{kHalfLane, kReach}, {-kHalfLane, kReach}}, style); });
}

struct Paving {
  explicit Paving(const RoadStyle& style) : ring(Ring(style)), shutSide(ShutSide(style)) {}
  Model ring, shutSide;
};
const Paving kTownPaving(kTownRoad), kSurvivorPaving(kSurvivorRoad);

// A broad arrow that points out of the ring; white, to be tinted.
const Outline kSignShape = {{0, 2.1f}, {-1.6f, 0.6f}, {-1.6f, -1.5f}, {1.6f, -1.5f}, {1.6f, 0.6f}};
const Model kSign([](MeshBuilder& b) { b.Flat(kUp * (2 * kMarkingHeight), kSignShape, Unlit(kWhite)); });
const Model kSignEdge([](MeshBuilder& b) { b.Stroke(kUp * kMarkingHeight, kSignShape, 0.44f, Unlit(kWhite), true); });

void ShowSign(Node& sign, std::optional<int> emblem) {
  sign.SetActive(emblem.has_value());
  if (!emblem) return;
  sign.Get<MeshRenderer>().tint = EmblemColor(*emblem);
  // A world rotation, so the emblem stays upright although its sign is turned with the side.
  sign.FindChild("Emblem")->SetRotation(FromYaw(0)).Get<MeshRenderer>().mesh = EmblemMesh(*emblem);
}

}  // namespace

void AllRoundabout::Build(Node& root) {
  root.Add<AllRoundabout>();
  root.Add<MeshRenderer>();
  for (const VehicleAlignment direction : kSides) {
    Node& side = root.AddChild("Side").SetLocalRotation(FromYaw(YawOf(direction)));
    side.Add<MeshRenderer>();
    // The sign has to be the side's first child, and the sides have to follow kSides.
    Node& sign = AddMesh(side, "Sign", kSign.Get(), kForward * kSignDistance).GetNode();
    AddMesh(sign, "Edge", kSignEdge.Get());
    AddMesh(sign, "Emblem", nullptr, kUp * (3 * kMarkingHeight));
  }
}

void AllRoundabout::Initialize(LevelGenerationData& board, const RoundaboutLayout& layout) {
  for (const auto& [coord, road] : board.roads) {
    if (coord == layout.center || layout.IsOnRing(coord)) road->SetActive(false);
  }
  const Paving& paving = SurvivorAdapter::IsRunning() ? kSurvivorPaving : kTownPaving;
  GetNode().Get<MeshRenderer>().mesh = paving.ring.Get();
  for (size_t i = 0; i < kSides.size(); ++i) {
    Node& side = GetNode().Child(static_cast<int>(i));
    // One step from the centre is still on the ring; the second reaches the cell beyond it.
    const Coord outside = layout.center + StepOf(kSides[i]) * 2;
    // A side that faces the edge of the board counts as open.
    const bool isShut = board.grid.Contains(outside) && !board.grid.IsRoad(outside);
    // The null clears a kerb that an earlier use of this pooled object may have left.
    side.Get<MeshRenderer>().mesh = isShut ? paving.shutSide.Get() : nullptr;
    ShowSign(side.Child(0), FindEmblem(layout.sideColors[i]));
  }
}

}  // namespace lark::gameplay
