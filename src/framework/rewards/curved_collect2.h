// The showier kind of reward flight: an object, or a burst of copies of it, winds up, crosses the screen on a path that
// bends because x and y are eased apart, and settles, with particles and sounds on the way. ShowyFlight in
// reward_flights.h gives settings to start from.
//
//   CurvedCollect2Manager::Play(ShowyFlight(_badge->GetRect(), target))
//       ->onSequenceComplete.Subscribe(this, &IntroScreen::Finish);
#pragma once

#include <memory>
#include <optional>

#include "engine/core/event.h"
#include "engine/render/particle_system.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio/audio_type.h"

namespace lark::inline framework {

// Marks an object that can fly. Copies keep the subscribers, which are told which copy it is. A phase's late event
// comes when the phase begins to move, after its delay.
class CurvedCollect2Instance final : public Component {
 public:
  struct Actions {
    Event<Node&> preMovementStart, preMovementLateStart;
    Event<Node&> movementStart, movementLateStart;
    Event<Node&> postMovementStart, postMovementLateStart;
  };

  Actions actions;

 private:
  void CloneTo(Node& copy) const override { copy.Add<CurvedCollect2Instance>().actions = actions; }
};

// Scale curves give factors and rotation curves degrees. Those of the pre and post phases run over seconds, those of
// the movement from 0 to 1.
struct CurvedCollect2Bucket {
  // Both are read once, when a flight starts.
  Ref<RectTransform> startingFrom;
  Ref<RectTransform> goingTo;

  Ref<CurvedCollect2Instance> movementObject;
  bool spawnInstance = false;  // On, copies fly and the object, which may be inactive, stays.
  bool autoDestroyOnComplete = false;
  int spawnCount = 1;
  float spawnDelay = 0;  // Between two copies.

  float preMovementStartDelay = 0;  // Also waited when the phase is off.
  bool preMovementEnabled = false;
  Curve preScaleCurve, preRotationCurve;

  float movementStartDelay = 0;
  Curve movementCurveX = Curve::Linear(), movementCurveY = Curve::Linear();
  Curve scaleCurve, rotationCurve;
  float movementDuration = 0, scaleDuration = 0, rotationDuration = 0;
  float randomnessMultiplier = 0;  // How far chance moves the inner keys of the movement curves.

  float postMovementStartDelay = 0;
  bool postMovementEnabled = false;
  Curve postScaleCurve, postRotationCurve;

  std::optional<ParticleSettings> particleOnSpawn, particleOnHit, particleOnDestroy;
  AudioType onSpawnAudioType = AudioType::None, onMoveAudioType = AudioType::None;
  AudioType onHitAudioType = AudioType::None, onDestroyAudioType = AudioType::None;
};

// What one Play reports. Nothing is raised before Play returns, and it ends in exactly one of onSequenceComplete and
// onForceDestroy, even when nothing can fly.
struct CurvedCollect2OutBucket {
  Event<> onTargetHit;       // One object has reached the target.
  Event<> onSingleComplete;  // One has finished its post phase.
  Event<> onSequenceComplete;
  Event<> onForceDestroy;  // The scene is unloading.
  int completedCounts = 0;
};

class CurvedCollect2Manager {
 public:
  // Start-up hook.
  static void Init();

  // Throws without a movement object.
  static std::shared_ptr<CurvedCollect2OutBucket> Play(const CurvedCollect2Bucket& bucket);
};

// Settings kept on a node.
class CurvedCollect2ParametersMono final : public Component {
 public:
  void Play() const { CurvedCollect2Manager::Play(bucket); }

  CurvedCollect2Bucket bucket;
};

// The curve with flat ends and its inner keys moved by up to `randomness`; one with only two keys gains a third.
Curve GetModifiedCurve(const Curve& curve, float randomness);

}  // namespace lark::inline framework
