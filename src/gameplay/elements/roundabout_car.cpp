/*
 * Dresses the roundabout's car in the colour and emblem of its exit and sends an arrow with a
 * trail ahead along its route. A tap that leads to a free drive over a roundabout calls
 * PrepareArrow, which rounds the route's corners and tweens the arrow along the curve. For that
 * time the arrow is the car's sibling, so ResetArrow has to bring it back whenever the car is
 * reset, disabled or done with a crash.
 */
#include "gameplay/elements/roundabout_car.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "framework/logging/log.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/models/emblems.h"
#include "gameplay/models/model.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/vehicle_parts.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/drive_plan.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {
namespace {

using namespace palette;

// Time counts per segment, not per distance, so the arrow is faster where points lie far apart.
constexpr float kDurationPerSegment = 0.05f;
constexpr float kAdditionalArrowLength = 20;
constexpr float kTrailYPosition = 0.4f;
constexpr float kCornerDegrees = 25;
constexpr int kSubdivision = 2;
constexpr float kMinDeviation = 0.05f;

// A bumper car: an oval body, white to be tinted, inside a ring. The emblem takes up its long bonnet.
constexpr float kCabinZ = -0.95f;
const Model kBody([](MeshBuilder& b) {
  Hull(b, RoundedRectOutline({3.15f, 6.3f}, 1.55f, 3), kWhite);
  Cabin(b, kCabinZ, {2.45f, 3.5f}, kWhite, 0.78f);
});
const Model kBumper([](MeshBuilder& b) {
  b.Extrude({0, 0.2f, 0}, RoundedRectOutline({3.8f, 7}, 1.88f, 3), 0.7f, kPaper);
});
const Model kArrowHead([](MeshBuilder& b) {
  b.Flat(Vec3(0), {{0, 2.4f}, {-1.9f, -0.6f}, {1.9f, -0.6f}}, Unlit(kWhite));
});

}  // namespace

// Keeps the ends and the points where the route turns by less than 25 degrees. A sharper corner
// gives way to two points of a curve that has it as its control point: (0, 0), (9, 0), (9, 9)
// becomes (0, 0), (5, 1), (8, 4), (9, 9).
std::vector<Vec3> SmoothCorners(std::span<const Vec3> points) {
  std::vector<Vec3> smooth;
  for (size_t i = 0; i < points.size(); ++i) {
    const bool isEnd = i == 0 || i + 1 == points.size();
    if (isEnd || glm::dot(Normalized(points[i] - points[i - 1]), Normalized(points[i + 1] - points[i])) >
                     std::cos(glm::radians(kCornerDegrees))) {
      smooth.push_back(points[i]);
      continue;
    }
    for (int step = 1; step <= kSubdivision; ++step) {
      const float t = static_cast<float>(step) / (kSubdivision + 1);
      const Vec3 point = QuadraticBezier(points[i - 1], points[i], points[i + 1], t);
      // Skips points that hardly leave the straight line between the neighbours. At 1/3 and 2/3
      // the deviation is equal, so a tight corner between very close points loses both and
      // vanishes.
      if (glm::distance(point, Lerp(points[i - 1], points[i + 1], t)) > kMinDeviation) smooth.push_back(point);
    }
  }
  return smooth;
}

void RoundaboutCar::Build(Node& root) {
  RoundaboutCar& car = root.Add<RoundaboutCar>();
  Node& visual = BuildVehicle(car, ArrowPlace{kCarRoofHeight, kCabinZ - 0.2f});
  AddMesh(visual, "Bumper", kBumper.Get());
  car._paint = &AddMesh(visual, "Body", kBody.Get());
  car._emblem = &AddMesh(visual, "Emblem", nullptr, {0, kDeckHeight + 0.03f, 1.85f});
  car._emblem->GetNode().SetLocalScale(0.88f);

  car._arrowTrail = AddMesh(root, "ArrowTrail", kArrowHead.Get()).GetNode();
  car._arrowTrail->Add<TrailRenderer>(TrailSettings{.seconds = 0.45f, .width = 1.7f, .endWidth = 1.2f});
  car._arrowTrail->SetActive(false);
}

void RoundaboutCar::OnPlaced() {
  Vehicle::OnPlaced();
  // The cell must have an exit colour, or value() throws. A colour without an emblem gives a steel
  // car with a bare bonnet.
  const std::optional<int> emblem = FindEmblem(GetCell().routeRules.exitColor.value());
  const Color color = emblem ? EmblemColor(*emblem) : kSteel;
  _emblem->mesh = emblem ? EmblemMesh(*emblem) : nullptr;
  _paint->tint = _arrowTrail->Get<MeshRenderer>().tint = color;
  _arrowTrail->Get<TrailRenderer>().settings.colors = {color, color, color.WithAlpha(0)};
}

void RoundaboutCar::Disable() {
  // Before the base disables the car, since an arrow under way hangs beside it in the tree and
  // would stay behind.
  ResetArrow();
  Vehicle::Disable();
}

void RoundaboutCar::Reset(bool isNewLevel) {
  Vehicle::Reset(isNewLevel);
  ResetArrow();
}

void RoundaboutCar::OnThisVehicleClicked(bool crashPredicted) {
  Vehicle::OnThisVehicleClicked(crashPredicted);
  // Checked after the base has handled the tap. A car that is picked up, will crash or only moves
  // to a stop does not follow its route to the exit, so no arrow shows the way.
  if (isBeingPickedUp || crashPredicted || isMovingToStop) return;
  if (Oracle::CheckTileTypeInRoute(*this, TileType::AllRoundabout)) PrepareArrow();
}

void RoundaboutCar::OnAnyCrashEnded() {
  Vehicle::OnAnyCrashEnded();
  ResetArrow();
}

void RoundaboutCar::PrepareArrow() {
  std::vector<Vec3> points;
  for (const Coord coord : GetRoute().coords)
    points.push_back(Board().Data().GetSpawnPos(coord) + kUp * kTrailYPosition);
  if (points.size() < 2) Log::Warn("Route has too few points for arrow animation.");
  // Two points are a straight hop and get no arrow, without a warning.
  if (points.size() <= 2) return;
  points = SmoothCorners(points);
  // Sends the arrow 20 units past the end of the route. Done after the smoothing, as a far end
  // point would stretch the curve of the last corner.
  points.back() += GetRoute().straightDirection.ToVector3() * kAdditionalArrowLength;

  const Path path(points, PathShape::CatmullRom);
  // The path is copied, because the tween goes on calling this after the method has returned.
  const auto moveTo = [&arrow = *_arrowTrail, path](float share) {
    arrow.SetPosition(path.At(share)).SetRotation(LookRotation(path.DirectionAt(share)));
  };
  // It travels on its own, beside the car in the tree.
  _arrowTrail->SetParent(*GetNode().Parent());
  // Puts the arrow at the start before it becomes visible, so it does not show where it was last.
  moveTo(0);
  _arrowTrail->SetActive(true);
  // Eleven points make ten segments and half a second. The arrow then shrinks in 0.2 seconds, and
  // ResetArrow restores its scale.
  Tween(*_arrowTrail)
      .Value(0.f, 1.f, kDurationPerSegment * static_cast<float>(points.size() - 1), moveTo)
      .Ease(Ease::Linear)
      .Then()
      .Scale(_arrowTrail, 0.01f, 0.2f);
}

void RoundaboutCar::ResetArrow() {
  // The tween goes first, or it would keep moving and scaling an arrow that is back under the car.
  Tweens::Kill(*_arrowTrail);
  _arrowTrail->SetActive(false);
  _arrowTrail->SetLocalScale(1).SetParent(GetNode());
}

}  // namespace lark::gameplay
