// Copies of a reward's icon fly one after another, on a curved path, to whatever counts them. For the usual flights
// see reward_flights.h; this is what they are made with.
//
//   CurvedCollect::NewCollect(from, to, 0.6f).SetMultipleMove(FlyingIcon("icons/star"), 0.1f, 5)
//       .SetDestroyOnComplete(true).SetOnSingleComplete(Bind(&StarBar::Bump)).Play();
//
// A flight outlives the screen that started it, so Bind its callbacks. Unless the scene unloads first, the arrival
// callbacks run exactly once for each copy and the end callbacks exactly once, even when nothing can fly.
#pragma once

#include <memory>

#include "framework/rewards/curved_collect_parameters.h"

namespace lark::inline framework {

using FlyingCallback = std::function<void(Node& flying)>;

// One flight, set up and then played once. It is a handle: keep a copy in order to Kill it.
class CurvedCollectData {
 public:
  explicit CurvedCollectData(CurvedCollectParameters parameters);

  CurvedCollectParameters& Parameters();

  CurvedCollectData& SetMultipleMove(FlyTemplate prefab, float cooldown, int count);
  CurvedCollectData& SetMultipleMove(std::vector<CurvedCollectSpawnPrefab> prefabs, float cooldown, int count);
  CurvedCollectData& SetSelfMove();
  CurvedCollectData& SetDestroyOnComplete(bool destroy);

  CurvedCollectData& SetMovementCurve(Curve curve);
  CurvedCollectData& SetSpeedCurve(Curve curve);
  CurvedCollectData& SetSizeCurve(Curve curve, SizeCurveType type);
  CurvedCollectData& SetStartRandom(float amount);
  CurvedCollectData& SetMovementRandom(float amount);
  CurvedCollectData& SetSpawnDelay(float delay, float randomness);
  CurvedCollectData& SetVelocity(bool constantTime, float velocity, float minimumTime, float maximumTime);

  CurvedCollectData& SetSpawnSpawnAnimation(bool enabled);
  CurvedCollectData& SetSpawnAnimationDurations(float innerRadius, float outerRadius, float minimum, float maximum);
  CurvedCollectData& SetSpawnAnimationAngle(float minimum, float maximum);
  CurvedCollectData& SetSpawnSpeedCurve(Curve curve);
  CurvedCollectData& SetSpawnSizeCurve(Curve curve);

  // Each adds a callback. The end follows the arrival of the last copy made, which need not be the last to land.
  CurvedCollectData& SetOnSingleComplete(Action onArrival);
  CurvedCollectData& SetOnSequenceComplete(Action onEnd);
  CurvedCollectData& SetOnSingleCreate(FlyingCallback callback);
  CurvedCollectData& SetOnSingleMoveStart(FlyingCallback callback);
  CurvedCollectData& SetOnFirstMoveStart(FlyingCallback callback);

  CurvedCollectData& Play();
  // Runs the callbacks still owed, now. No more copies are made, and those in the air land silently.
  void Kill();

 private:
  class Run;

  std::shared_ptr<Run> _run;
};

class CurvedCollect {
 public:
  // Flies `start` itself until told otherwise.
  static CurvedCollectData NewCollect(Ref<RectTransform> start, Ref<RectTransform> target, float time);
  static CurvedCollectData Build(CurvedCollectParameters parameters, Action onSingleComplete = {},
                                 Action onSequenceComplete = {}, FlyingCallback onSingleCreate = {},
                                 FlyingCallback onSingleMoveStart = {}, FlyingCallback onFirstMoveStart = {});
};

}  // namespace lark::inline framework
