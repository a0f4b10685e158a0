/*
 * Holds a list of callbacks for each event type in the run's state and runs them when the event is
 * triggered. Fetching a list first drops the entries whose owner is gone, so no separate clean-up
 * is needed. A trigger makes two passes over the list with one shared set of parameters, then
 * picks values from that set for the analytics event, if the type has one.
 */
#include "framework/events/game_event_hub.h"

#include <map>
#include <memory>

#include "engine/core/app_run.h"
#include "framework/analytics/analytics_manager.h"

namespace lark::inline framework {
namespace {

// Held through a shared pointer, so the copied list of a running event keeps an entry alive even
// when its own callback unregisters it.
struct Registration {
  Owner owner;
  GameEventParameters parameters;
};
using Registrations = std::vector<std::shared_ptr<const Registration>>;

struct State {
  std::map<GameEventType, Registrations> events;
};

// May erase entries, so an iterator into a list must not be kept across another call for the same
// type.
Registrations& RegistrationsOf(GameEventType type) {
  Registrations& registrations = RunState<State>().events[type];
  std::erase_if(registrations, [](const auto& registration) { return !registration->owner.IsAlive(); });
  return registrations;
}

// On a copy of the list, since callbacks may register and unregister.
void RunPhase(GameEventType type, std::function<void(Parameters&)> GameEventParameters::* phase, Parameters& values) {
  // Each phase takes its own copy: a listener added while values are gathered already takes part
  // in distributing, but one added while distributing waits for the next event.
  for (const auto& registration : Registrations(RegistrationsOf(type))) {
    // Asked again here, since an earlier callback of this pass may have ended the owner.
    if (registration->owner.IsAlive()) Call(registration->parameters.*phase, values);
  }
}

Parameters SelectForAnalytics(GameEventType type, const Parameters& values, const AnalyticsKeyList& givenKeys) {
  Parameters selected;
  const auto select = [&](const AnalyticsKeyList& keys) {
    for (const std::string& key : keys) selected.Add(key, values.At(key));
  };
  // Runs after both phases, so an owner that ended during them no longer contributes its keys.
  for (const auto& registration : RegistrationsOf(type)) select(registration->parameters.analyticsKeys);
  select(givenKeys);
  return selected;
}

}  // namespace

// A type not listed here, such as MoveCountUpdate, gets an empty name, and TriggerEvent then stops
// before analytics. A new type therefore stays out of analytics until it has a case.
std::string_view ToAnalyticsName(GameEventType type) {
  switch (type) {
    case GameEventType::LevelStart:
      return AnalyticsEventTypes::LevelStarted;
    case GameEventType::LevelSuccess:
      return AnalyticsEventTypes::LevelSucceeded;
    case GameEventType::LevelFail:
      return AnalyticsEventTypes::LevelFailed;
    case GameEventType::LevelStageStart:
      return AnalyticsEventTypes::LevelStageStart;
    case GameEventType::LevelStageSuccess:
      return AnalyticsEventTypes::LevelStageSuccess;
    case GameEventType::LevelStageFail:
      return AnalyticsEventTypes::LevelStageFail;
    case GameEventType::EndGameOfferUsed:
      return AnalyticsEventTypes::EgoUse;
    case GameEventType::Quit:
      return AnalyticsEventTypes::LevelQuit;
    default:
      return {};
  }
}

void GameEventHubHelper::Register(Owner owner, GameEventType type, GameEventParameters registration) {
  // Duplicates are not looked for: an owner that registers twice for a type is called twice at
  // each event.
  RegistrationsOf(type).emplace_back(new Registration{std::move(owner), std::move(registration)});
}

void GameEventHubHelper::Register(Owner owner, std::initializer_list<GameEventType> types,
                                  const GameEventParameters& registration) {
  for (const GameEventType type : types) Register(owner, type, registration);
}

void GameEventHubHelper::Unregister(Owner owner, GameEventType type) {
  Registrations& registrations = RegistrationsOf(type);
  const auto latest = std::find_if(registrations.rbegin(), registrations.rend(),
                                   [&](const auto& registration) { return registration->owner == owner; });
  // A reverse iterator's base() points one past its element, hence the step forward first. In a
  // list A, B, A, unregistering A erases the third entry.
  if (latest != registrations.rend()) registrations.erase(std::next(latest).base());
}

void GameEventHubHelper::Unregister(Owner owner, std::initializer_list<GameEventType> types) {
  for (const GameEventType type : types) Unregister(owner, type);
}

void GameEventHubHelper::TriggerEvent(GameEventType type, Parameters parameters,
                                      const std::optional<AnalyticsKeyList>& analyticsKeys, Parameters customParameters,
                                      bool sendAnalytics) {
  RunPhase(type, &GameEventParameters::gather, parameters);
  RunPhase(type, &GameEventParameters::distribute, parameters);

  const std::string_view name = ToAnalyticsName(type);
  // Checked only after both phases, so switching analytics off does not keep the listeners from
  // running.
  if (!sendAnalytics || name.empty()) return;
  Parameters selected = analyticsKeys ? SelectForAnalytics(type, parameters, *analyticsKeys) : Parameters();
  AnalyticsManager::SendEvent(name, std::move(selected), std::move(customParameters));
}

}  // namespace lark::inline framework
