#pragma once

#include "engine/scene/component.h"
#include "features/hub/feature_state_manager.h"

namespace lark::inline engine {
class Animator;
class Text;
}  // namespace lark::inline engine

namespace lark::features {

// Shows the time that is left of a feature that has an end. The animator needs the states "LeagueTimerAnimation" and
// "LeagueEndedAnim".
class TimerBase : public Component {
 public:
  TimerBase(KivoFeature feature, Text& timeLeftText, Animator& animator);

 protected:
  void OnStart() override;
  void OnEnable() override { _ticking = Start(Tick()); }
  void OnDisable() override { _ticking.Stop(); }

 private:
  Task Tick();

  KivoFeature _feature;
  Ref<Text> _timeLeftText;
  Ref<Animator> _animator;
  Routine _ticking;
};

}  // namespace lark::features
