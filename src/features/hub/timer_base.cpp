/*
 * Picks the animation once, at the start, from whether the user is in the feature, while a routine
 * keeps rewriting the text.
 */
#include "features/hub/timer_base.h"

#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "features/hub/kivo_feature_hub.h"

namespace lark::features {

TimerBase::TimerBase(KivoFeature feature, Text& timeLeftText, Animator& animator)
    : _feature(feature), _timeLeftText(timeLeftText), _animator(animator) {}

void TimerBase::OnStart() {
  const bool isRunning = KivoFeatureHubHelper::GetFeatureManager(_feature).IsUserInFeature();
  _animator->Play(isRunning ? "LeagueTimerAnimation" : "LeagueEndedAnim");
}

Task TimerBase::Tick() {
  const BaseKivoFeature& feature = KivoFeatureHubHelper::GetFeatureManager(_feature);
  // The loop has no end of its own: OnDisable stops it. The text is set before the wait.
  while (true) {
    _timeLeftText->SetText(feature.IsUserInFeature() ? feature.GetRemainingTimeString() : "ENDED");
    co_await Wait(1);
  }
}

}  // namespace lark::features
