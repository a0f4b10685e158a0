#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"

namespace lark::inline framework {

// Makes one flying copy under `parent`. See FlyingIcon and FlyingCopyOf in reward_flights.h.
using FlyTemplate = std::function<RectTransform&(Node& parent)>;

struct CurvedCollectSpawnPrefab {
  int weight = 1;
  FlyTemplate prefab;
};

enum class SizeCurveType {
  StaticStart = 0,   // It keeps its size.
  StaticTarget = 1,  // It takes the target's at once.
  Dependent = 2,     // It goes from its own to the target's, times the curve.
  Independent = 3,   // Its own, times the curve.
};

// Everything about a flight but its callbacks. Lengths are canvas units, and curves run from time 0 to 1.
struct CurvedCollectParameters {
  Ref<RectTransform> startingFrom;
  Ref<RectTransform> goingTo;

  // ---- What flies ----
  bool spawnInstance = true;  // Off, the start rectangle itself flies.
  FlyTemplate spawnPrefab;
  std::optional<std::vector<CurvedCollectSpawnPrefab>> spawnPrefabs;  // When set, each copy is drawn from these.
  int count = 1;
  float cooldown = 0;  // Between two copies.
  bool destroyOnComplete = false;

  // ---- The jump out of the start, to a point on a ring around it ----
  bool isSpawnAnimationEnabled = false;
  float innerRadius = 0, outerRadius = 0;
  float minimumSpawnDuration = 0, maximumSpawnDuration = 0;
  float minimumAngle = 0, maximumAngle = 360;
  Curve spawnSpeedCurve = Curve::Constant(1);  // Eases the jump.
  Curve spawnSizeCurve = Curve::Constant(1);   // Eases the scale, from its first key's value to its last's.

  // ---- The flight ----
  float spawnDelay = 0, spawnDelayRandomness = 0;  // The wait before it, and the most that chance adds.
  bool constantTime = true;                        // Off, the time follows from the distance.
  float movementDuration = 0;
  float movementVelocity = 0, minimumDuration = 0, maximumDuration = 0;
  Curve movementCurve = Curve::Linear();      // Vertical progress over horizontal progress.
  float startRandom = 0, movementRandom = 0;  // How far chance moves that curve's first and second key.
  Curve speedCurve = Curve::Constant(1);      // Relative: it does not change the duration.
  std::optional<Curve> sizeCurve;             // Without one the size is left alone.
  SizeCurveType sizeCurveType = SizeCurveType::StaticStart;
};

}  // namespace lark::inline framework
