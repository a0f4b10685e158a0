// Walks to and fro across the road, with a pause at each end. Its trigger is tagged "Pedestrian", and a vehicle that
// touches it loses the level.
//
// It never steps off the pavement in front of a vehicle that is driving across its way or will, and goes back to the
// end of its walk from the kerb: what a player sees as a clear crossing at a tap stays clear for that vehicle, even for
// one that swings wide in a turn.
#pragma once

#include <vector>

#include "gameplay/board/coord.h"
#include "gameplay/elements/bezier_spline.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class LevelHandler;
struct LevelGenerationData;
struct PedestrianData;

class Pedestrian : public PoolObject {
 public:
  static void Build(Node& root);

  // From either end of its walk to where a vehicle can reach it.
  static constexpr float kPavementDepth = 2.4f;

  void Init(const LevelGenerationData& board, const PedestrianData& walk);
  // Out on the road, where a vehicle would hit it.
  bool IsCrossing() const;
  // A pedestrian that stands cannot be hit.
  void StopWalking();
  // Also steps off the road, out of the way of a pretended crash.
  void StopWalkSetInitialPosition();
  // From where it had got to, in the direction it had.
  void KeepWalking();
  void PlayHit(Vec3 bounceDirection);

 private:
  Task WalkToAndFro();
  bool IsAtEnd() const { return _isGoingForward ? _progress >= 1 : _progress <= 0; }
  bool IsOnTheRoad(Vec3 point) const;
  bool IsAnyVehicleOnItsWay() const;
  // Along the walk towards the progress `toward`, 0 or 1. Answers whether it got anywhere.
  bool Advance(float distance, float toward);

  Ref<LevelHandler> _board;
  std::vector<Coord> _crossing;
  BezierSpline _spline;
  float _progress = 0;
  bool _isGoingForward = true;  // Also during the pause at the far end.
  Routine _walk;
};

}  // namespace lark::gameplay
