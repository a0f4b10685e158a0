#pragma once

#include <string>

#include "engine/scene/component.h"

namespace lark::inline engine {
class Text;
}

namespace lark::inline framework {

// The base of an event's countdown label: while active, it asks its subclass once a second what to show.
class GenericTimer : public Component {
 public:
  enum class EventTimeState { NotStarted = 0, Active = 1, Ended = 2 };

  struct Decision {
    EventTimeState state = EventTimeState::NotStarted;
    std::string remainingTime;
    bool shouldShowTime = false;  // before and after the event, in place of "START" and "ENDED"
  };

  explicit GenericTimer(Text& timeText);

 protected:
  virtual Decision Decide() = 0;
  void OnEnable() override;
  void OnDisable() override { _ticking.Stop(); }

 private:
  Task Tick();

  Ref<Text> _timeText;
  Routine _ticking;
};

}  // namespace lark::inline framework
