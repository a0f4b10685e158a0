/*
 * Plays the flight of an energy bolt from one marked place to another. Locators enter and leave a
 * list in the run's state as their nodes are enabled and disabled, and Find searches that list
 * from its newest end. PlayAnimationFromTo copies both positions onto a canvas of its own, then
 * sends a trail of sparks and a bolt between the copies. When the bolt lands, the target is looked
 * up again for its bump and the caller is called back. A gain and a spend share this path but
 * differ in sizes, timing, text and sound.
 */
#include "features/energy/energy_animation.h"

#include "engine/core/app_run.h"
#include "engine/scene/scene.h"
#include "framework/audio/audio_manager.h"
#include "framework/rewards/reward_flights.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

constexpr float kSpendSeconds = 0.45f;
constexpr float kSpentBoltSize = 170;
constexpr float kGainedBoltSize = 300;
constexpr int kSparkCount = 6;
constexpr float kStageSeconds = 3;  // Longer than any flight.

struct State {
  std::vector<Ref<EnergyRectTransformLocator>> locators;
};

// A small rectangle on the stage, where that place is now: the flight outlives a screen that closes under it.
RectTransform& AddMark(Canvas& stage, EnergyAnimationSource source) {
  RectTransform& mark = AddRect(stage, EnumName(source), {.size = Vec2(kSpentBoltSize)});
  // The position is taken once, so the flight does not follow a locator that moves later. Without
  // a locator the mark stays where AddRect put it.
  if (const auto* locator = EnergyRectTransformLocator::Find(source)) {
    mark.GetNode().SetPosition(locator->GetNode().Get<RectTransform>().WorldCenter());
  }
  return mark;
}

void AddFloatingText(RectTransform& mark, const std::string& words, float size, Vec2 from, Vec2 to) {
  Text& text = AddText(mark, words, kit::Outlined(size), {.at = from});
  kit::PopIn(text);
  // The fade starts at 0.6 seconds and takes 0.3, so it ends together with the slide at 0.9.
  Tween(&text).Slide(text.GetRect(), to, 0.9f).At(0.6f).Fade(text, 0, 0.3f);
}

CurvedCollect2Bucket Flight(RectTransform& object, RectTransform& from, RectTransform& to, bool isCollect) {
  CurvedCollect2Bucket flight = ShowyFlight(object, to);
  flight.startingFrom = from;
  // Sparks should land without a burst of their own. The bolt sets its burst again after this
  // call.
  flight.particleOnHit.reset();
  if (!isCollect) {
    // The player is waiting for the level, so a spend leaves at once and is quick.
    flight.preMovementEnabled = false;
    flight.scaleCurve = Curve::Smooth({{0, 0.8f}, {0.5f, 1.4f}, {1, 0.9f}});
    // Height lags behind at first, with 0.35 of the way done at half time, which bends the path.
    flight.movementCurveY = Curve({{0, 0}, {0.5f, 0.35f}, {1, 1}});
    // All three share one length, so that the bolt stops growing, turning and moving at the same
    // moment.
    flight.movementDuration = flight.scaleDuration = flight.rotationDuration = kSpendSeconds;
  }
  flight.randomnessMultiplier = 0;  // So that the sparks follow the bolt.
  return flight;
}

void PlayTrail(Canvas& stage, RectTransform& from, RectTransform& to, bool isCollect) {
  Image& spark = AddImage(stage, "icons/energy", {.size = Vec2(isCollect ? 110 : 64)});
  // This image is just the pattern for the spawned sparks, so it stays hidden itself.
  spark.GetNode().SetActive(false);
  CurvedCollect2Bucket trail = Flight(spark.GetRect(), from, to, isCollect);
  trail.spawnInstance = true;
  trail.spawnCount = kSparkCount;
  trail.spawnDelay = trail.preMovementStartDelay = 0.025f;
  CurvedCollect2Manager::Play(trail);
}

ParticleSettings Impact() {
  ParticleSettings impact = LandingSparkles();
  impact.colors = {kWhite, kit::PaletteOf(kit::Tone::Teal).light};
  return impact;
}

}  // namespace

EnergyRectTransformLocator* EnergyRectTransformLocator::Find(EnergyAnimationSource source) {
  const auto& locators = RunState<State>().locators;
  // Searched backwards, as the newest is at the end. The test of the reference comes first, so
  // that an entry whose component is gone is skipped and not read.
  const auto found = std::find_if(locators.rbegin(), locators.rend(),
                                  [source](const auto& locator) { return locator && locator->source == source; });
  return found == locators.rend() ? nullptr : found->Get();
}

// A node that is hidden and shown again goes to the end of the list, and so wins over others with
// the same source.
void EnergyRectTransformLocator::OnEnable() { RunState<State>().locators.emplace_back(this); }

void EnergyRectTransformLocator::OnDisable() { std::erase(RunState<State>().locators, this); }

void EnergyAnimation::PlayAnimationFromTo(EnergyAnimationSource from, EnergyAnimationSource to, int amount,
                                          bool isCollect, Action onCompleted) {
  Canvas& stage = AddCanvas(Scene::Root(), "EnergyFlight", SortingLayer::Collect);
  // The canvas lies over the screen for three seconds, and touches have to reach what is under it.
  stage.receivesTouches = false;
  // The caller's callback hangs on the landing and not on this delay, so a flight made longer must
  // still end before the stage does.
  Delay(&stage, kStageSeconds, [&stage] { stage.GetNode().Destroy(); });
  RectTransform& start = AddMark(stage, from);
  RectTransform& target = AddMark(stage, to);

  if (isCollect) {
    AddFloatingText(start, fmt::format("+{}", amount), 150, {0, -230}, {0, -170});
  } else {
    AddFloatingText(start, fmt::format("-{}", amount), 84, {140, -150}, {140, -240});
  }
  PlayTrail(stage, start, target, isCollect);

  Image& bolt = AddImage(stage, "icons/energy", {.size = Vec2(isCollect ? kGainedBoltSize : kSpentBoltSize)});
  CurvedCollect2Bucket flight = Flight(bolt.GetRect(), start, target, isCollect);
  flight.particleOnHit = Impact();
  flight.onMoveAudioType = AudioType::RewardScreenItemFlow;
  flight.onHitAudioType = isCollect ? AudioType::ChargerCollect : AudioType::RewardBoostersHitToButton;
  // Keeps the source and not a locator, because the screen that held the target may close during
  // the flight. The callback runs whether or not a target is found to bump.
  CurvedCollect2Manager::Play(flight)->onTargetHit.Subscribe(&stage, [to, onCompleted = std::move(onCompleted)] {
    if (const auto* locator = EnergyRectTransformLocator::Find(to)) kit::Bump(locator->GetNode());
    Call(onCompleted);
  });
}

}  // namespace lark::features
