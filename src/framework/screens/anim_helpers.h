// Hooks through which clips reach sounds, particles and callbacks by name or number, and a bridge from clips to tweens.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/tween/tween.h"

namespace lark::inline engine {
class Animator;
class ParticleSystem;
}  // namespace lark::inline engine

namespace lark::inline framework {

struct AnimationInfo {
  std::string stateName, animationName;
  float animationLength = 0;
};

struct AnimatorInfo {
  std::string controllerName;
  std::vector<AnimationInfo> animationStates;
};

using AnimatorsInfo = std::vector<AnimatorInfo>;

class AnimHelper {
 public:
  // Throws unless it is exactly the name of an AudioType.
  static void PlayAudio(std::string_view audioName);

  // The lengths in data/AnimatorInfo.json, for code that has no animator at hand to ask.
  static const AnimatorsInfo& GetAnimatorsInfo();
  static void SaveAnimatorsInfo(const AnimatorsInfo& info, const std::filesystem::path& file);
  // 0 when either name is unknown.
  static float GetAnimDuration(std::string animatorName, std::string_view stateName,
                               const AnimatorsInfo& info = GetAnimatorsInfo());
};

// A tween as long as the state, which cross-fades to it as it starts. The offset and the fade are shares of the state.
Tween DoPlay(Animator& animator, std::string animName, float normalizedTimeOffset = 0,
             float normalizedTransitionDuration = 0);

class AnimParticleHelper : public Component {
 public:
  explicit AnimParticleHelper(ParticleSystem& particleSystem);

  void Play() const;

 private:
  Ref<ParticleSystem> _particleSystem;
};

class AnimTriggerHelper : public Component {
 public:
  void Trigger() const { onAnimTrigger.Raise(); }

  Event<> onAnimTrigger;
};

// An index outside the list is logged.
class AnimMultipleTriggerHelper : public Component {
 public:
  void Trigger(int index) const;

  std::vector<Action> onAnimTriggers;
};

// An index outside the list throws.
class MultipleAnimTriggerHelper : public Component {
 public:
  void Trigger(int index) const { Call(onAnimTrigger.at(index)); }

  std::vector<Action> onAnimTrigger;
};

}  // namespace lark::inline framework
