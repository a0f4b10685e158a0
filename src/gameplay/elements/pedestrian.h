// Walks to and fro across the road, with a pause at each end. Its trigger is tagged "Pedestrian", and a vehicle that
// touches it loses the level.
#pragma once

#include "gameplay/elements/bezier_spline.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class Pedestrian : public PoolObject {
 public:
  static void Build(Node& root);

  void Init(Vec3 start, Vec3 end);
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
  void Advance(float distance);

  BezierSpline _spline;
  float _progress = 0;
  bool _isGoingForward = true;  // Also during the pause at the far end.
  Routine _walk;
};

}  // namespace lark::gameplay
