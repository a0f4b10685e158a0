// The hyperstrike's electric gun in the corner of the HUD, while the power-up is on. Every move that gets somewhere
// fills its combo bar; a full bar fires a bolt at one of the targets over the board, which shakes the camera and the
// phone, and now and then a lucky strike fires several. A drain bar empties while no move comes, and a combo that it
// runs out on starts again. It is only a show: nothing on the board hears of it.
//
// Strikes completed while the gun is still shooting wait in a queue and are fired one after the other.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "framework/events/game_event_hub.h"
#include "kit/views.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::gameplay {

enum class HyperstrikeType { Normal = 0, LuckyStrike = 1 };

class HyperstrikeIngame : public Component {
 public:
  // Adds the gun to the HUD.
  static HyperstrikeIngame& Build(Node& hud);

  // The designer's values.
  float gunTurnTime = 0.3f;
  float gunSwitchTargetTime = 0.2f;
  float electricSpeed = 4200;  // canvas units a second
  float comboBarFillFactor = 9;
  float screenShakeStrength = 0.9f;
  int screenShakeVibrato = 26;
  float screenShakeDuration = 0.35f;
  float screenShakeRandomness = 70;

  // Called by the shoot clip at the moment of firing.
  void ShootElectric();

  // For tests: the state of the combo and of the gun.
  int CurrentCombo() const { return _currentCombo; }
  bool IsAnimationPlaying() const { return _isAnimationPlaying; }
  int QueuedStrikes() const { return static_cast<int>(_hyperstrikeQueue.size()); }
  int BoltsFired() const { return _boltsFired; }
  int HitFeedbacks() const { return _hitFeedbacks; }
  bool IsShowingActive() const;
  float DrainFill() const;
  float ComboFill() const;

 private:
  void OnCreate() override;
  void BuildActiveLooks();
  void BuildRestingLooks();
  void BuildLuckyBadge();
  void EnsureActiveLooks();
  void BuildGun(Node& gun);
  void BuildAnimator(Node& art);
  void BuildTargets(Node& hud);

  void GradualComboBar(float seconds);
  void DrainCombo(float seconds);
  void UpdateDrainBars(float amount);
  void UpdateComboBars(float amount);
  void SetAnimatorTriggers(const char* trigger);
  void PlayAnimatorClips(const char* clip);
  void OnDrainBarEmpty();
  void TryTriggerHyperstrikeComboMove(Parameters& parameters);
  void SetLuckyStrikeForCurrentCombo();
  void TriggerHyperstrike();
  void OnAnimationOver();
  void ActivateHyperstrikeSequence(bool isSequenceStart);
  void OnElectricArriveAtTarget(Node& target, HyperstrikeType hyperstrikeType);
  void OnShootOver();
  Node& GetObjectToHit();
  void ShowAimEffects(HyperstrikeType type, bool isShown);
  void FlashArc(Vec3 from, Node& target, HyperstrikeType type);

  int _comboRequired = 6;
  float _comboDrainTime = 10;
  float _luckyStrikeRatio = 0.1f;
  int _luckyStrikeShootCount = 3;
  bool _isLuckyStrikeTriggeredAtStart = false;

  int _currentCombo = 0;
  float _remainingComboTime = 0;
  bool _isLuckyStrikePending = false;
  bool _isAnimationPlaying = false;
  bool _isElectricHitFeedbackPlaying = false;
  std::vector<HyperstrikeType> _hyperstrikeQueue;
  Ref<Node> _currentShootTarget;
  float _comboBarTarget = 0;
  int _boltsFired = 0;
  int _hitFeedbacks = 0;

  kit::BarView* _drainBar = nullptr;
  kit::BarView* _comboBar = nullptr;
  Animator* _gunAnimator = nullptr;
  Node* _gunTransform = nullptr;
  Node* _shadowContainerTransform = nullptr;
  Node* _shootSourceT = nullptr;
  Node* _canvasT = nullptr;
  std::vector<Ref<Node>> _testTargets;
  std::vector<Node*> _gunReadyParticlesNormal, _gunReadyParticlesLuckyStrike;
  std::vector<Node*> _shootParticles;
  Node* _luckyStrikeBadge = nullptr;
  Node* _restingLooks = nullptr;
  std::vector<Node*> _hyperstrikeActiveContainers, _hyperstrikeNotActiveContainers;
  Text* _progressText = nullptr;
  Tween _gunTurn;
};

// Sits on the gun's animated drawing, so that its shoot clip can fire the gun.
class HyperstrikeIngameAnimationHelper : public Component {
 public:
  explicit HyperstrikeIngameAnimationHelper(HyperstrikeIngame& gun) : _hyperstrikeIngame(gun) {}
  void ShootElectric() {
    if (_hyperstrikeIngame) _hyperstrikeIngame->ShootElectric();
  }

 private:
  Ref<HyperstrikeIngame> _hyperstrikeIngame;
};

}  // namespace lark::gameplay
