/*
 * Gathers the settings of the reward flights and starts the curved ones. The functions that answer
 * settings play nothing, so a caller can still change a field before handing them on. FlyReward is
 * the step that sets things moving: it looks up the target, puts its rectangle into the settings,
 * builds the flight, hooks up the callbacks and plays it. The coin and button flights are the
 * burst and showy ones with a few values filled in.
 */
#include "framework/rewards/reward_flights.h"

#include "engine/ui/image.h"
#include "framework/rewards/reward_target.h"

namespace lark::inline framework {

FlyTemplate FlyingIcon(Sprite sprite, float size) {
  return [sprite, size](Node& parent) -> RectTransform& {
    return AddImage(parent, sprite, {.size = Vec2(size)}).GetRect();
  };
}

FlyTemplate FlyingCopyOf(RectTransform& original) {
  // The reference is followed each time the template runs, so the original has to be alive then,
  // and a copy shows it as it is at that moment.
  return [original = Ref(original)](Node& parent) -> RectTransform& {
    return original->GetNode().Clone(parent).Get<RectTransform>();
  };
}

// The two size curves meet at 1: a copy grows from 0 through 1.25 to 1 in the burst, and the
// flight takes over from 1. Change one end and the other must follow, or the size jumps. The
// movement starts slowly: at 0.45 of its time only 0.14 of the way is done.
CurvedCollectParameters BurstFlight(Sprite sprite, Ref<RectTransform> from, Ref<RectTransform> to, int count) {
  return {
      .startingFrom = from,
      .goingTo = to,
      .spawnPrefab = FlyingIcon(sprite),
      .count = count,
      .cooldown = 0.045f,
      .destroyOnComplete = true,
      .isSpawnAnimationEnabled = true,
      .innerRadius = 90,
      .outerRadius = 260,
      // One duration for all, so that the last copy made is the last to land.
      .minimumSpawnDuration = 0.3f,
      .maximumSpawnDuration = 0.3f,
      .spawnSpeedCurve = Curve({{0, 0, 3}, {1, 1, 0}}),
      .spawnSizeCurve = Curve::Smooth({{0, 0}, {0.6f, 1.25f}, {1, 1}}),
      .spawnDelay = 0.12f,
      .movementDuration = 0.6f,
      .movementCurve = Curve({{0, 0, -0.4f}, {0.45f, 0.14f, 0.9f}, {1, 1, 2.1f}}),
      .movementRandom = 0.05f,
      .speedCurve = Curve::Linear(0.7f, 2.2f),
      .sizeCurve = Curve::Smooth({{0, 1}, {0.35f, 1.15f}, {1, 0.75f}}),
      .sizeCurveType = SizeCurveType::Independent,
  };
}

CurvedCollectParameters CoinFlight(Ref<RectTransform> from, Ref<RectTransform> to, int count) {
  return BurstFlight("icons/coin", from, to, count);
}

// The icon's size is read here and not at take-off, so `from` must already have its final size.
// The shorter side counts: a start of 200 by 120 gives an icon of 120.
CurvedCollectParameters ItemFlight(Sprite sprite, RectTransform& from, Ref<RectTransform> to) {
  return {
      .startingFrom = from,
      .goingTo = to,
      .spawnPrefab = FlyingIcon(sprite, std::min(from.Width(), from.Height())),
      .destroyOnComplete = true,
      .movementDuration = 0.75f,
      .movementCurve = Curve({{0, 0, -0.9f}, {1, 1, 2.6f}}),
      .speedCurve = Curve::Linear(0.5f, 2.4f),
      .sizeCurve = Curve::Smooth({{0, 1}, {0.3f, 1.3f}, {1, 0.4f}}),
      .sizeCurveType = SizeCurveType::Independent,
  };
}

CurvedCollectData FlyReward(InventoryItemType type, CurvedCollectParameters flight, Action onArrival, Action onEnd) {
  const auto [target, rect] = RewardTargetHelper::TryGetTarget(type);
  // Replaces any destination the caller set, even with null when no active target takes this item.
  // That is why the makers above can leave `to` empty for this use.
  flight.goingTo = rect;
  CurvedCollectData data = CurvedCollect::Build(std::move(flight));
  if (target) {
    data.SetOnSingleComplete(target->Bind([target, type] { target->OnSingleComplete(type); }));
    data.SetOnSequenceComplete(target->Bind([target, type] { target->OnSequenceComplete(type); }));
  }
  return data.SetOnSingleComplete(std::move(onArrival)).SetOnSequenceComplete(std::move(onEnd)).Play();
}

// X and Y follow different curves, which bends the path: X has 0.6 of its way done at half time,
// while Y has only 0.08 at 0.4. The shared duration lets moving, scaling and turning end together.
CurvedCollect2Bucket ShowyFlight(RectTransform& object, Ref<RectTransform> to) {
  constexpr float kSeconds = 0.65f;
  return {
      .startingFrom = object,
      .goingTo = to,
      .movementObject = object.GetNode().GetOrAdd<CurvedCollect2Instance>(),
      .autoDestroyOnComplete = true,
      .spawnDelay = 0.08f,
      .preMovementEnabled = true,
      .preScaleCurve = Curve::Smooth({{0, 1}, {0.22f, 1.3f}, {0.3f, 1.2f}}),
      .preRotationCurve = Curve::Smooth({{0, 0}, {0.12f, 9}, {0.24f, -7}, {0.3f, 0}}),
      .movementCurveX = Curve({{0, 0}, {0.5f, 0.6f}, {1, 1}}),
      .movementCurveY = Curve({{0, 0}, {0.4f, 0.08f}, {1, 1}}),
      .scaleCurve = Curve::Smooth({{0, 1}, {0.6f, 0.9f}, {1, 0.45f}}),
      .rotationCurve = Curve::Smooth({{0, 0}, {0.7f, -14}, {1, 0}}),
      .movementDuration = kSeconds,
      .scaleDuration = kSeconds,
      .rotationDuration = kSeconds,
      .randomnessMultiplier = 0.1f,
      .postMovementEnabled = true,
      .postScaleCurve = Curve::Smooth({{0, 1}, {0.08f, 1.25f}, {0.18f, 0}}),
      .particleOnHit = LandingSparkles(),
  };
}

// The original still gets the CurvedCollect2Instance component from ShowyFlight, and a second call
// finds that one again.
CurvedCollect2Bucket ButtonFlight(RectTransform& object, Ref<RectTransform> to) {
  CurvedCollect2Bucket flight = ShowyFlight(object, to);
  flight.spawnInstance = true;
  flight.onMoveAudioType = AudioType::x2Fly;
  flight.onHitAudioType = AudioType::RewardBoostersHitToButton;
  return flight;
}

ParticleSettings LandingSparkles() {
  return {.sprite = "particles/sparkle",
          .colors = {kWhite, Rgb(0xffe066)},
          .burst = 12,
          .duration = 0.1f,
          .lifetime = {0.35f, 0.6f},
          .axes = {1, 1, 0},
          .speed = {600, 1200},
          .drag = 5,
          .size = {50, 100},
          .endSize = 0.3f};
}

}  // namespace lark::inline framework
