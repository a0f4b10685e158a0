// One drive as a value: where a vehicle is at each moment. It goes straight to every corner of its route, rounds the
// corner in a fixed time, and ends with a straight leg to a point off the board.
#pragma once

#include <functional>
#include <vector>

#include "engine/tween/ease.h"
#include "gameplay/board/level_generation.h"

namespace lark::gameplay {

enum class TurnDirection { Left = 0, Right = 1, Straight = 2 };

struct Pose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
};

// How a kind of vehicle drives. Crashes rely on the body staying in its lanes, so the heading changes during a turn and
// not ahead of it.
struct DriveStyle {
  float speed = 45;
  float stopAfterSpeed = 100;        // Once it has been in a stop.
  float bezierCurvePointOffset = 2;  // From a corner's centre to where the turn begins and ends.
  float turnDuration = 0.2f;
  float roundAboutDuration = 0.1f;
  float rotationPreAnimStartDuration = 0.2f;  // How long before a turn the vehicle is told of it.
  float additionalCameraExitOffset = 25;      // Keeps the end of the drive out of sight on tall screens.

  // A turn is slower than a straight, so the straights brake into it and speed up out of it.
  std::vector<Curve> straightSpeedCurves = {Curve({{0, 0, 0.2f}, {1, 1, 0.5f}}), Curve({{0, 0, 0.5f}, {1, 1, 0.5f}})};
  Curve straightLastSpeedCurve = Curve({{0, 0, 0.4f}, {0.12f, 0.095f, 1}, {1, 1, 1.05f}});
  Curve turnPositionAnimationCurve = Curve::Linear();
  // The heading through a turn when the next corner is 2 cells away or less, and 6 or more.
  Curve turnRotationSingleTileAnimationCurve = Curve({{0, 0, 0.8f}, {1, 1, 0.8f}});
  Curve turnRotationFiveTileAnimationCurve = Curve({{0, 0, 0.8f}, {1, 1, 0.4f}});
};

class DrivePlan {
 public:
  struct Turn {
    float time;
    TurnDirection direction;
  };
  // Given where the last leg starts, where it ends.
  using ExitPoint = std::function<Vec3(Vec3)>;

  DrivePlan(const DriveStyle& style, float speed, const LevelGenerationData& board, const Route& route, Pose start,
            const ExitPoint& exitPoint);

  float Duration() const { return _duration; }
  Pose PoseAt(float time) const;
  const std::vector<Turn>& Turns() const { return _turns; }
  // A measure of the way before the first corner that holds a vehicle. Each approach to a corner counts twice, and the
  // last leg not at all.
  float DistanceTillFirstCrash() const { return _distanceTillFirstCrash; }

 private:
  struct Leg {
    float start;
    float duration;
    std::function<Pose(float)> poseAt;  // From 0 to 1.
  };

  void AddStraight(Vec3 to, float speed, const Curve& curve);
  void AddTurn(const DriveStyle& style, Vec3 corner, Coord in, Coord out, float duration);
  void Add(float duration, std::function<Pose(float)> poseAt);

  std::vector<Leg> _legs;
  std::vector<Turn> _turns;
  Pose _end;
  float _duration = 0;
  float _distanceTillFirstCrash = 0;
};

inline Vec3 QuadraticBezier(Vec3 from, Vec3 control, Vec3 to, float t) {
  return Lerp(Lerp(from, control, t), Lerp(control, to, t), t);
}

}  // namespace lark::gameplay
