/*
 * Turns the names and numbers that clips and callers carry into sounds, lengths, tweens and
 * callbacks. The table of lengths is read from JSON once, on first use, and SaveAnimatorsInfo
 * writes the same shape that ParseAnimatorsInfo reads, so a key changed in one must change in the
 * other. DoPlay does not use that table: it asks the animator itself.
 */
#include "framework/screens/anim_helpers.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/assets.h"
#include "engine/core/enum_names.h"
#include "engine/render/particle_system.h"
#include "framework/audio/audio_manager.h"
#include "framework/logging/log.h"
#include "platform/files.h"

namespace lark::inline framework {
namespace {

AnimatorsInfo ParseAnimatorsInfo(const Json& json) {
  AnimatorsInfo info;
  for (const Json& animator : json.at("AnimatorInfos")) {
    // The reference stays good through the inner loop, since info grows only at the next turn of
    // the outer one.
    auto& states = info.emplace_back(animator.at("ControllerName").get<std::string>()).animationStates;
    for (const Json& state : animator.at("AnimationStates")) {
      states.push_back({state.at("StateName"), state.at("AnimationName"), state.at("AnimationLength")});
    }
  }
  return info;
}

}  // namespace

void AnimHelper::PlayAudio(std::string_view audioName) {
  const auto type = ParseEnum<AudioType>(audioName);
  Require(type, "There is no sound named {}", audioName);
  AudioManager::PlayAudio(*type);
}

const AnimatorsInfo& AnimHelper::GetAnimatorsInfo() {
  // Kept until the process ends, so a file saved later does not show up here. If reading throws,
  // the next call tries again.
  static const AnimatorsInfo info = ParseAnimatorsInfo(Assets::ReadJson("data/AnimatorInfo.json"));
  return info;
}

void AnimHelper::SaveAnimatorsInfo(const AnimatorsInfo& info, const std::filesystem::path& file) {
  Json animators = Json::array();
  for (const AnimatorInfo& animator : info) {
    Json states = Json::array();
    for (const auto& [state, animation, length] : animator.animationStates) {
      states.push_back({{"StateName", state}, {"AnimationName", animation}, {"AnimationLength", length}});
    }
    animators.push_back({{"ControllerName", animator.controllerName}, {"AnimationStates", states}});
  }
  platform::ReplaceFile(file, Json{{"AnimatorInfos", animators}}.dump(2));
}

float AnimHelper::GetAnimDuration(std::string animatorName, std::string_view stateName, const AnimatorsInfo& info) {
  constexpr std::string_view kCopySuffix = "(Clone)";
  // Removes every copy mark, so "Car(Clone)(Clone)" is looked up as "Car". The name is taken by
  // value because it is edited here.
  for (std::size_t at; (at = animatorName.find(kCopySuffix)) != std::string::npos;) {
    animatorName.erase(at, kCopySuffix.size());
  }
  const auto animator = std::ranges::find(info, animatorName, &AnimatorInfo::controllerName);
  if (animator == info.end()) return 0;
  const auto state = std::ranges::find(animator->animationStates, stateName, &AnimationInfo::stateName);
  return state == animator->animationStates.end() ? 0 : state->animationLength;
}

Tween DoPlay(Animator& animator, std::string animName, float normalizedTimeOffset, float normalizedTransitionDuration) {
  const float length = animator.LengthOf(animName);
  // The name and numbers are copied, as the tween runs this after DoPlay has returned. The fade
  // becomes seconds, so a share of 0.1 in a state of 2 seconds gives 0.2, while the offset stays a
  // share.
  const auto play = [=, &animator] {
    animator.CrossFade(animName, length * normalizedTransitionDuration, normalizedTimeOffset);
  };
  return Tween(animator).Then(animator.Bind(play)).Wait(length);
}

AnimParticleHelper::AnimParticleHelper(ParticleSystem& particleSystem) : _particleSystem(particleSystem) {}

void AnimParticleHelper::Play() const { _particleSystem->Play(); }

void AnimMultipleTriggerHelper::Trigger(int index) const {
  // The size is signed here, so a negative index compares properly. A list of three takes 0 to 2.
  if (index < 0 || index >= std::ssize(onAnimTriggers)) {
    Log::Error("Anim trigger index {} is out of range", index);
    return;
  }
  Call(onAnimTriggers[index]);
}

}  // namespace lark::inline framework
