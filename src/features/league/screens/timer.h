#pragma once

#include <functional>
#include <string>

#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/ui/place.h"
#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::features {

// A countdown label, refreshed every second while it is enabled. It goes on the node that holds the label's looks.
class Timer : public Component {
 public:
  enum class TimerType { Leaderboard = 0, Result = 1, HudLeague = 2, PVP = 3, SeasonalEvent = 4, LimitedTimeOffer = 5 };

  Timer(TimerType type, Text& timeLeftText) : _type(type), _timeLeftText(timeLeftText) {}

  // What a LimitedTimeOffer label says; the offer sets it from its start-up hook.
  static std::function<std::string()>& OfferTimeLeft();

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { _refresh.Stop(); }
  void OnFirstStart();
  // Shown, it also refreshes.
  void SetShown(bool shown);
  Task TimerRoutine();
  std::string TimeLeft() const;

  TimerType _type;
  Text& _timeLeftText;
  Animator* _animator = nullptr;
  Routine _refresh;
};

// A dark pill with a clock.
Timer& AddTimer(UiParent parent, Timer::TimerType type, const Place& place = {});

}  // namespace lark::features
