/*
 * Walks a pedestrian to and fro over a crossing, and lets it give way to vehicles as long as it
 * has not left the pavement. One coroutine drives it: each frame it picks the end to head for,
 * moves along the spline and turns the figure to match. The progress along the spline outlives the
 * coroutine, so a walk that was stopped can go on from the same place. Stopping also switches the
 * collider off, and KeepWalking undoes both.
 */
#include "gameplay/elements/pedestrian.h"

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/models/model.h"
#include "gameplay/models/palette.h"
#include "gameplay/vehicles/vehicle.h"
#include "gameplay/vehicles/vehicle_movement.h"

namespace lark::gameplay {
namespace {

using namespace palette;

constexpr float kSpeed = 3.6f;
constexpr float kWaitDuration = 1.5f;
constexpr float kSampleRate = 0.001f;
constexpr float kBounceAmount = 5;
constexpr float kBounceSeconds = 0.5f;
// Also used by IsAnyVehicleOnItsWay as the room that the walker needs, so resizing it changes when
// it gives way.
constexpr Box kTrigger{{0, 1, 0}, {1.4f, 2, 1.4f}};

constexpr Color kSkin = Rgb(0xffcf9e);
constexpr float kFigureScale = 1.6f;
constexpr float kSpotRadius = 2.2f;
constexpr float kSpotRim = 0.5f;
constexpr float kStrideSeconds = 0.6f;

// Far larger than life, with a bright coat and cap, so that it is noticed from above.
const Model kBody([](MeshBuilder& b) {
  b.Box({0, 0.9f, 0}, {2.1f, 1.2f, 1.2f}, kGold, {.round = 0.45f, .steps = 1, .bevel = 0.25f});
  b.Box({0, 1.1f, -0.85f}, {1.3f, 0.9f, 0.7f}, kPurple, {.round = 0.2f, .steps = 1});
  b.Sphere({0, 2.7f, 0.1f}, 0.8f, kSkin);
  b.Dome({0, 2.95f, 0}, {1.6f, 0.7f, 1.6f}, Gloss(kRed));
  b.Flat({0, 3, 0.8f}, EllipseOutline({1.15f, 0.9f}, 8), kWhite);
  b.RoundShadow({0, 0.4f, 0}, 1.2f);
});

// Both hang from their pivot.
const Model kArm([](MeshBuilder& b) {
  b.Rod(Vec3(0), {0, -0.9f, 0}, 0.3f, kGold, 5);
  b.Sphere({0, -1.05f, 0}, 0.33f, kSkin, 5);
});
const Model kLeg([](MeshBuilder& b) {
  b.Box({0, -1, 0}, {0.6f, 1, 0.6f}, kBlue);
  b.Box({0, -1.15f, 0.2f}, {0.65f, 0.3f, 1}, kWhite);
});

// A white disc with a dark rim, which the walker carries with it: it stands out on asphalt and on grass alike.
const Model kSpot([](MeshBuilder& b) {
  b.Disc({0, 0.04f, 0}, kSpotRadius, kInk, 16);
  // A little higher than the dark disc, so that the two do not fight for the same depth.
  b.Disc({0, 0.06f, 0}, kSpotRadius - kSpotRim, Unlit(kWhite), 16);
});

const Model kHeadStars([](MeshBuilder& b) {
  for (const Vec2& at : EllipseOutline(Vec2(2.8f), 4)) b.Flat({at.x, 0, at.y}, StarOutline(0.6f, 0.28f), Unlit(kLemon));
});

void AddFigure(Node& root, Animator& animator) {
  AddMesh(root, "Spot", kSpot.Get());
  Node& figure = AddMesh(root, "Figure", kBody.Get()).GetNode().SetLocalScale(kFigureScale);
  Clip& walk = animator.AddDefault("Pedestrian").Loop();
  Clip& jump = animator.Add("Pedestrian_Jump");
  animator.Add("Pedestrian_Wait").Rotate(figure, {{0.2f, 0}, {0.6f, {0, 40, 0}}, {1.1f, {0, -40, 0}}, {1.5f, 0}});

  const auto swing = [&](Node& limb, Vec3 angles) {
    // Ends in the pose it began with, so the loop has no jerk. Arm and leg of one side get
    // opposite signs, and so do the two sides, as in a real stride.
    walk.Rotate(limb, {{0, angles}, {kStrideSeconds / 2, -angles}, {kStrideSeconds, angles}});
  };
  swing(figure, {0, 9, 0});
  for (const float side : {-1.f, 1.f}) {
    Node& arm = AddMesh(figure, "Arm", kArm.Get(), {side * 1.25f, 1.9f, 0}).GetNode();
    swing(arm, {side * 55, 0, 0});
    swing(AddMesh(figure, "Leg", kLeg.Get(), {side * 0.45f, 1.15f, 0}).GetNode(), {side * -50, 0, 0});
    jump.Rotate(arm, {{0, 0}, {0.15f, {0, 0, side * 120}}});
  }

  // It lands on its back, seeing stars.
  Node& stars = AddMesh(root, "HeadStars", kHeadStars.Get(), {0, 3, -1.8f}).GetNode();
  stars.SetActive(false);
  // The figure flies up and over within the root, while PlayHit moves the root itself, so the two
  // motions add up. Turning by -440 degrees is one full somersault and another 80, which leaves it
  // lying down.
  jump.Move(figure, {{0, 0}, {0.25f, {0, 5, 0}, Ease::OutQuad}, {kBounceSeconds, {0, 0.7f, 1.3f}, Ease::InQuad}})
      .Rotate(figure, {{0, 0}, {kBounceSeconds, {-440, 0, 0}, Ease::Linear}})
      .Show(stars, {{0, false}, {kBounceSeconds, true}})
      .Rotate(stars, {{kBounceSeconds, 0}, {4, {0, 900, 0}, Ease::OutSine}});
}

}  // namespace

void Pedestrian::Build(Node& root) {
  root.tag = "Pedestrian";
  root.Add<Pedestrian>();
  root.Add<RigidBody>();
  root.Add<Collider>(kTrigger, Collider::Trigger);
  AddFigure(root, root.Add<Animator>());
}

void Pedestrian::Init(const LevelGenerationData& board, const PedestrianData& walk) {
  _board = board.levelHandler;
  _crossing = walk.Crossing();
  // The end points must be known before KeepWalking, which places the walker on the spline.
  _spline = BezierSpline::Straight(board.GetSpawnPos(walk.start), board.GetSpawnPos(walk.end));
  _progress = 0;
  _isGoingForward = true;
  KeepWalking();
}

void Pedestrian::StopWalking() {
  _walk.Stop();
  GetNode().Get<Collider>().SetEnabled(false);
  GetNode().Get<Animator>().Play("Pedestrian_Wait");
}

void Pedestrian::StopWalkSetInitialPosition() {
  StopWalking();
  // Moves only the node. The progress stays, so KeepWalking takes the walker back to where it had
  // stopped, not to the start.
  GetNode().SetPosition(_spline.GetPoint(0));
}

void Pedestrian::KeepWalking() {
  _walk.Stop();
  // A bounce that is still running would pull the walker off its path. Advance measures from the
  // node's position, so the node must be back on the spline before the walk starts.
  Tweens::Kill(GetNode());
  GetNode().SetPosition(_spline.GetPoint(_progress));
  GetNode().Get<Collider>().SetEnabled(true);
  _walk = Start(WalkToAndFro());
}

void Pedestrian::PlayHit(Vec3 bounceDirection) {
  GetNode().Get<Animator>().Play("Pedestrian_Jump");
  // Needs the walk to be stopped first, because the coroutine sets the position too and would
  // fight the bounce.
  Tween(this).Move(this, GetNode().Position() + bounceDirection * kBounceAmount, kBounceSeconds);
}

Task Pedestrian::WalkToAndFro() {
  Animator& animator = GetNode().Get<Animator>();
  // The direction flips only after the pause at the far end. A walk resumed at that end pauses
  // there and then turns back.
  for (;; _isGoingForward = !_isGoingForward) {
    animator.Play("Pedestrian");
    for (bool waits = false; !IsAtEnd();) {
      co_await NextFrame();
      // Not yet out on the road, it gives way: back to the end that it left, and it waits there.
      const Vec3 left = _spline.GetPoint(_isGoingForward ? 0.f : 1.f);
      // The distance is checked first, so vehicles are looked at only while the walker is near the
      // end it left. Farther out it keeps going, whatever comes.
      const bool givesWay = glm::distance(GetNode().Position(), left) <= kPavementDepth && IsAnyVehicleOnItsWay();
      // Giving way reverses the goal: going forward it heads for 1, or for 0 if it gives way;
      // going back it is the other way round.
      const float toward = _isGoingForward != givesWay ? 1.f : 0.f;
      // No movement means that it is back at the end and waiting. The clip is started only when
      // this changes, or it would restart on each frame.
      const bool waited = std::exchange(waits, !Advance(kSpeed * Time::Delta(), toward));
      if (waits != waited) animator.Play(waits ? "Pedestrian_Wait" : "Pedestrian");
      // While waiting it looks across the road that it wants to cross; while walking it looks
      // where it goes, which is backward along the spline when heading for 0.
      const float facing = waits ? (_isGoingForward ? 1.f : -1.f) : toward * 2 - 1;
      GetNode().SetRotation(LookRotation(_spline.GetDirection(_progress) * facing));
    }
    animator.Play("Pedestrian_Wait");
    co_await WaitUnscaled(kWaitDuration);
  }
}

bool Pedestrian::IsCrossing() const { return IsOnTheRoad(GetNode().Position()); }

bool Pedestrian::IsOnTheRoad(Vec3 point) const {
  // Must be away from both ends, so the pavement on either side does not count.
  return glm::distance(point, _spline.GetPoint(0)) > kPavementDepth &&
         glm::distance(point, _spline.GetPoint(1)) > kPavementDepth;
}

// One that is still to reach the crossing, or is on it now. A crashed one backs up without harm.
bool Pedestrian::IsAnyVehicleOnItsWay() const {
  const Vec3 from = _spline.GetPoint(0), to = _spline.GetPoint(1);
  // Covers the road between the pavements, widened by half the walker's box. With ends 12 apart
  // and, say, 2 of pavement, half the length is 4, and 4.7 with the box.
  const float halfLength = glm::distance(from, to) / 2 - kPavementDepth;
  const Volume reach{.center = Lerp(from, to, 0.5f) + kTrigger.center,
                     .rotation = LookRotation(to - from),
                     .halfSize = kTrigger.size / 2.f + Vec3(0, 0, halfLength)};
  const auto isOnItsWay = [&](const Ref<Vehicle>& vehicle) {
    if (!vehicle || vehicle->onGoBackStarted || !vehicle->Movement().IsDriving()) return false;
    const auto crosses = [&](Coord coord) { return std::ranges::count(_crossing, coord) > 0; };
    // The cells ahead find a vehicle that is still to come. The overlap finds one whose route has
    // no crossing cell left but whose body is still on it.
    return std::ranges::any_of(vehicle->Movement().RemainingCoords(), crosses) ||
           Overlap(vehicle->parts.tapBox->Get<Collider>().WorldVolume(), reach);
  };
  return std::ranges::any_of(_board->Data().vehicles, isOnItsWay);
}

// By length along the curve, so that the pace is the same everywhere.
bool Pedestrian::Advance(float distance, float toward) {
  Vec3 at = GetNode().Position();
  const float before = _progress;
  const float step = toward > _progress ? kSampleRate : -kSampleRate;
  while (distance > 0 && _progress != toward) {
    // Stops exactly at the goal, which the comparison in the loop relies on: from 0.9995 a step of
    // 0.001 gives 1, not 1.0005.
    _progress = step > 0 ? std::min(_progress + step, toward) : std::max(_progress + step, toward);
    const Vec3 next = _spline.GetPoint(_progress);
    // The last sample may overshoot a little. At 60 frames a second the walker has 0.06 to go, so
    // samples 0.025 apart take three steps and cover 0.075.
    distance -= glm::distance(std::exchange(at, next), next);
  }
  GetNode().SetPosition(at);
  // False if the goal was already reached or there was no distance to cover, which the walk takes
  // as waiting.
  return _progress != before;
}

}  // namespace lark::gameplay
