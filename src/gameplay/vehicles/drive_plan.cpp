/*
 * Turns a route into timed legs and answers the pose at a given moment from them. The constructor
 * adds a straight and a turn for each inner node, then a last straight to the exit point. Every
 * leg goes through Add, which moves _end to the leg's final pose and lengthens _duration, so the
 * next leg begins where and when this one stops. Legs must therefore be added in driving order.
 */
#include "gameplay/vehicles/drive_plan.h"

#include <algorithm>
#include <cmath>

namespace lark::gameplay {
namespace {

constexpr float kTurnAngleThreshold = 10;
constexpr float kShortTurnCells = 2;
constexpr float kLongTurnCells = 6;

// The yaw is 0 along +y and 90 along +x, so a positive sweep is a turn to the right.
float YawAlong(Coord step) { return glm::degrees(std::atan2(static_cast<float>(step.x), static_cast<float>(step.y))); }

TurnDirection DirectionOf(float degrees) {
  if (std::abs(degrees) <= kTurnAngleThreshold) return TurnDirection::Straight;
  return degrees > 0 ? TurnDirection::Right : TurnDirection::Left;
}

}  // namespace

DrivePlan::DrivePlan(const DriveStyle& style, float speed, const LevelGenerationData& board, const Route& route,
                     Pose start, const ExitPoint& exitPoint)
    : _end(start) {
  // One step past the end, so that a turn on the route's last cell is driven like any other.
  std::vector<Coord> nodes = route.coordsSimplified;
  nodes.push_back(nodes.back() + route.straightDirection);
  nodes = GenerateSimplifiedRoute(nodes);

  bool isBlocked = false;
  for (size_t i = 1; i + 1 < nodes.size(); ++i) {
    const Cell& cell = board.grid.At(nodes[i]);
    const Vec3 corner = board.GetSpawnPos(nodes[i]);
    const Vec3 entry = corner - Normalized(corner - _end.position) * style.bezierCurvePointOffset;
    // Stays true from the first occupied corner on, so later approaches add nothing to the
    // distance.
    isBlocked = isBlocked || cell.hasVehicle;
    if (!isBlocked) _distanceTillFirstCrash += 2 * glm::distance(_end.position, entry);

    // The first straight takes the first curve, and later ones move along the list and stay on its
    // last: with two curves, i = 1 gives index 0, and i = 2 or 5 gives index 1. The list must not
    // be empty.
    AddStraight(entry, speed, style.straightSpeedCurves.at(std::min(i, style.straightSpeedCurves.size()) - 1));
    AddTurn(style, corner, nodes[i] - nodes[i - 1], nodes[i + 1] - nodes[i],
            cell.IsRoundabout() ? style.roundAboutDuration : style.turnDuration);
  }
  AddStraight(exitPoint(_end.position), speed, style.straightLastSpeedCurve);
}

Pose DrivePlan::PoseAt(float time) const {
  for (const Leg& leg : _legs) {
    // A moment on the border of two legs belongs to the later one. Past the last leg the vehicle
    // rests at _end.
    if (time < leg.start + leg.duration) return leg.poseAt(Clamp01((time - leg.start) / leg.duration));
  }
  return _end;
}

void DrivePlan::AddStraight(Vec3 to, float speed, const Curve& curve) {
  Add(glm::distance(_end.position, to) / speed,
      [from = _end, to, curve](float t) { return Pose{Lerp(from.position, to, curve.Evaluate(t)), from.rotation}; });
}

void DrivePlan::AddTurn(const DriveStyle& style, Vec3 corner, Coord in, Coord out, float duration) {
  const Vec3 entry = corner - Normalized(in.ToVector3()) * style.bezierCurvePointOffset;
  const Vec3 exit = corner + Normalized(out.ToVector3()) * style.bezierCurvePointOffset;
  const float yaw = YawAlong(in);
  const float sweep = DeltaAngle(yaw, YawAlong(out));
  // Blends the two heading curves by the distance to the next node: 0 at 2 cells, 0.5 at 4 and 1
  // at 6.
  const float longness = InverseLerp(kShortTurnCells, kLongTurnCells, glm::length(out.ToVector3()));
  // Recorded before Add lengthens _duration, so the time is that of the turn's beginning.
  _turns.push_back({_duration, DirectionOf(sweep)});
  Add(duration, [=](float t) {
    const float progress = style.turnPositionAnimationCurve.Evaluate(t);
    const float heading = Lerp(style.turnRotationSingleTileAnimationCurve.Evaluate(progress),
                               style.turnRotationFiveTileAnimationCurve.Evaluate(progress), longness);
    return Pose{QuadraticBezier(entry, corner, exit, progress), FromYaw(yaw + heading * sweep)};
  });
}

void DrivePlan::Add(float duration, std::function<Pose(float)> poseAt) {
  _end = poseAt(1);
  _legs.push_back({_duration, duration, std::move(poseAt)});
  _duration += duration;
}

}  // namespace lark::gameplay
