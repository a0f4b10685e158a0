// The wheel's animation states: what the turntable plays for each value of its stage, how it shows x2, and the clip
// events that lift the current figure and play the wheel's sounds.
//
// Layer 0 holds the stage. The wheel rests in one of four idle states, one for each look of the ladder (before the
// first band, in the first band, in the second, on the last stage), or waits for a fall that it was built with, and
// leaves that for a rise, an intro or a fall only while "BreakIdle" is set. Each rise and intro plays once and ends in
// the idle state of its band; the fall picks one of three clips by "FailStage" and ends before the first band. Layer 1
// holds x2: off, on, and the flourish that "X2Interaction" plays over either.
//
// The callbacks that report the end sit on the states: entering an idle state ends what the wheel was asked to play,
// and so does leaving a rise, an intro or a fall. Both may report one ending twice, which the wheel takes calmly.
#pragma once

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/object.h"

namespace lark::inline engine {
class MeshRenderer;
}  // namespace lark::inline engine

namespace lark::features {

class MultiplierPlatformAnimatorController;
class CircularCoverMaterialFill;

namespace wheel_states {
// Parameters.
inline constexpr const char* kStage = "Stage";
inline constexpr const char* kBreakIdle = "BreakIdle";
inline constexpr const char* kX2Interaction = "X2Interaction";
inline constexpr const char* kX2Active = "X2Active";
inline constexpr const char* kFailStage = "FailStage";

// Layer 0: where the wheel starts, before it knows its stage.
inline constexpr std::string_view kRest = "Rest", kFallWaiting = "FallWaiting";
inline constexpr std::string_view kIdleBeforeFirstBand = "IdleBeforeFirstBand", kIdleBand0 = "IdleBand0",
                                  kIdleBand1 = "IdleBand1", kIdleLast = "IdleLast";
inline constexpr std::string_view kAppear = "Appear", kFirstBandIntro = "FirstBandIntro",
                                  kProgressBand0 = "ProgressBand0", kEnterBand1 = "EnterBand1",
                                  kProgressBand1 = "ProgressBand1", kLastIntro = "LastIntro",
                                  kProgressLast = "ProgressLast";
inline constexpr std::string_view kFail = "Fail", kFailBand0 = "FailBand0", kFailBand1 = "FailBand1",
                                  kFailLast = "FailLast";
// Layer 1.
inline constexpr int kX2Layer = 1;
inline constexpr std::string_view kX2Off = "X2Off", kX2On = "X2On", kX2Flourish = "X2Flourish";

// Clip events, heard through Animator::On.
inline constexpr const char* kScaleUpEvent = "ScaleUpAnimationToCurrentText";
inline constexpr const char* kTextLayerEvent = "SetTextLayer";
inline constexpr const char* kStage1SoundEvent = "Stage1Sound";
inline constexpr const char* kStage2SoundEvent = "Stage2Sound";
inline constexpr const char* kStage3SoundEvent = "Stage3Sound";
inline constexpr const char* kPumpSoundEvent = "PumpSound";
inline constexpr const char* kProgressSoundEvent = "ProgressSound";
inline constexpr const char* kFailSoundEvent = "FailSound";
}  // namespace wheel_states

// What the clips move besides the figures.
struct WheelStageParts {
  Ref<Node> wheel;                       // all of it: the first appearance, pumps and shakes
  Ref<Node> indicator;                   // the pin, which bobs while the wheel rests
  Ref<MeshRenderer> lamp;                // the hub's cap, in the colour of the band
  Ref<Node> crown;                       // over the cap on the last stage
  Ref<MeshRenderer> x2Ring;              // round the hub while x2 runs
  Ref<CircularCoverMaterialFill> cover;  // drawn round by the first appearance
};

// Puts the cap, the crown and the x2 ring on the wheel's hub, on the wheel's drawing layer; the caller adds the
// indicator and the cover.
WheelStageParts BuildWheelStageParts(Node& wheel, int layer, float hubTop);

// Gives the animator the wheel's states, and has the controller beside it and the wheel's sounds hear its clip events.
void AddWheelStates(Animator& animator, const WheelStageParts& parts);

// The state callbacks. Each finds the controller on the animator's node; the idle and the fail ones keep what they
// found.
class KeptControllerLookup {
 protected:
  MultiplierPlatformAnimatorController* Find(Animator& animator);

 private:
  Ref<MultiplierPlatformAnimatorController> _controller;
  bool _looked = false;
};

class MultiplierPlatformAnimationIdleBehaviour : KeptControllerLookup {
 public:
  void OnStateEnter(Animator& animator);
};

class MultiplierPlatformAnimationProgressBehaviour {
 public:
  void OnStateExit(Animator& animator);
};

class MultiplierPlatformAnimationFailStageBehaviour : KeptControllerLookup {
 public:
  void OnStateEnter(Animator& animator);
};

}  // namespace lark::features
