// The way of one flying copy; only curved_collect.cpp needs this.
#pragma once

#include "engine/tween/tween.h"
#include "framework/rewards/curved_collect_parameters.h"

namespace lark::inline framework {

// Moves the time and value of the first key by up to `startRandom`, and of the second by up to `movementRandom`.
Curve CreateRandomisedAnimationCurve(const Curve& curve, float startRandom, float movementRandom);

class CurvedCollectSequence {
 public:
  // Draws the copy's share of chance and puts it at its start. Both rectangles of `parameters` must exist.
  CurvedCollectSequence(const CurvedCollectParameters& parameters, RectTransform& flying);

  float SpawnDelay() const { return _spawnDelay; }
  // The jump, the wait and the flight, as one tween that completes on landing.
  Tween Play(Owner owner) const;

 private:
  void AddFlight(const Tween& tween, float startTime) const;

  const CurvedCollectParameters& _parameters;
  RectTransform& _flying;
  Curve _path;
  Vec3 _start, _target, _jumpEnd, _jumpScale;
  Vec2 _targetSize;
  float _spawnDelay, _jumpDuration, _flightDuration;
};

}  // namespace lark::inline framework
