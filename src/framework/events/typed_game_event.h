// A typed value that rides on an event of the game-event hub. Its raiser hands the value over with the event, and its
// listeners read the value where they would otherwise read keys back out of the event's parameters. The hub keeps its
// order, its one set of parameters and its analytics event, so typed and plain listeners of one event mix freely.
//
//   TypedGameEvent<Answer>::Register(this, GameEventType::EndGameOfferUsed, {.distribute = OnAnswer});
//   TypedGameEvent<Answer>::Trigger(GameEventType::EndGameOfferUsed, answer, answer.ToParameters());
//
// A hub event that a typed listener hears without its value fails where it was raised, and so does a value raised from
// inside the listeners of another value of the same type.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/app_run.h"
#include "engine/core/enum_names.h"
#include "engine/core/error.h"
#include "framework/events/game_event_hub.h"

namespace lark::inline framework {

template <typename T>
class TypedGameEvent {
 public:
  using Handler = std::function<void(const T&, Parameters&)>;
  struct Listener {
    Handler gather;      // adds values, before anyone reacts
    Handler distribute;  // reacts to the complete set
    AnalyticsKeyList analyticsKeys;
  };

  // A registration ends with its owner.
  static void Register(Owner owner, GameEventType type, Listener listener) {
    GameEventHubHelper::Register(std::move(owner), type,
                                 {.gather = Typed(std::move(listener.gather)),
                                  .distribute = Typed(std::move(listener.distribute)),
                                  .analyticsKeys = std::move(listener.analyticsKeys)});
  }

  // The arguments after the value are the hub's.
  static void Trigger(GameEventType type, const T& value, Parameters parameters = {},
                      const std::optional<AnalyticsKeyList>& analyticsKeys = std::nullopt,
                      Parameters customParameters = {}, bool sendAnalytics = true) {
    std::optional<T>& raising = RunState<State>().raising;
    Require(!raising, "{} was raised while another one was under way", EnumName(type));
    raising = value;
    struct Done {
      ~Done() { RunState<State>().raising.reset(); }
    } done;
    GameEventHubHelper::TriggerEvent(type, std::move(parameters), analyticsKeys, std::move(customParameters),
                                     sendAnalytics);
  }

 private:
  struct State {
    std::optional<T> raising;  // while its hub event runs
  };

  static std::function<void(Parameters&)> Typed(Handler handler) {
    if (!handler) return {};
    return [handler = std::move(handler)](Parameters& parameters) {
      const std::optional<T>& value = RunState<State>().raising;
      Require(value.has_value(), "A typed listener heard its event raised without its value");
      handler(*value, parameters);
    };
  }
};

}  // namespace lark::inline framework
