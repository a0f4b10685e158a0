/*
 * Completes an event with the user identifier and the gathered values, then passes it to Analytics
 * or keeps it in a list. The optional list in the run state is the switch: HoldUntilConsent
 * creates it, ReleaseAfterConsent takes it away, and without it events go straight through.
 * Changes to the list are written out at once as one JSON text, which HoldUntilConsent reads back
 * in the next run.
 */
#include "framework/analytics/analytics_manager.h"

#include <optional>
#include <vector>

#include "engine/core/app_run.h"
#include "engine/core/error.h"
#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_ftue.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/persistence/stored_json.h"

namespace lark::inline framework {
namespace {

struct HeldEvent {
  std::string name;
  Parameters parameters, customParameters;
};

const PersistedItem<std::string> kHeldEvents{"AnalyticsHeldEvents", ""};
// Runs that never reach the answer, offline at every start, each add theirs; past this the oldest go.
constexpr std::size_t kMaxHeld = 500;

void StoreHeld(const std::vector<HeldEvent>& held) {
  Json stored = Json::array();
  for (const HeldEvent& event : held) {
    // ParseHeld reads these three by position, so both must change together.
    stored.push_back({event.name, ToStored(event.parameters), ToStored(event.customParameters)});
  }
  PersistenceManager::Set(kHeldEvents, held.empty() ? "" : stored.dump());
}

std::vector<HeldEvent> ParseHeld(const Json& stored) {
  std::vector<HeldEvent> held;
  for (const Json& event : stored) {
    held.push_back(
        {event.at(0).get<std::string>(), ParametersFromStored(event.at(1)), ParametersFromStored(event.at(2))});
  }
  return held;
}

struct State {
  Event<const std::string&, Parameters&> gatherParameters;
  Event<Parameters&> gatherCustomParameters;
  std::optional<std::vector<HeldEvent>> held;  // until consent
};

enum class Consent { Awaited, NotNeeded };

void Send(std::string_view eventName, Parameters parameters, Parameters customParameters, Consent consent) {
  std::string name(eventName);
  // Before the copy on the next line, so that the identifier reaches both sets.
  parameters.TryAdd("user_id", KivoIdHelper::GetID());
  for (const auto& [key, value] : parameters) customParameters.TryAdd(key, value);
  // Events go out from inside grants and spends, which must not be cut short after their count has changed.
  const bool gathered = Guard([&] {
    AnalyticsManager::GatherAnyEventParameters().Raise(name, parameters);
    AnalyticsManager::GatherAnyEventCustomParameters().Raise(customParameters);
  });
  if (!gathered) return;
  if (auto& held = RunState<State>().held; held && consent == Consent::Awaited) {
    // Kept with its gathered values, so the release goes to Analytics directly and does not gather
    // a second time.
    held->push_back({std::move(name), std::move(parameters), std::move(customParameters)});
    // With 500 held, a new event makes 501 and the oldest one goes.
    if (held->size() > kMaxHeld) held->erase(held->begin());
    StoreHeld(*held);
  } else {
    Analytics::SendEvent(name, parameters, customParameters);
  }
}

}  // namespace

void AnalyticsManager::SendEvent(std::string_view eventName, Parameters parameters, Parameters customParameters) {
  Send(eventName, std::move(parameters), std::move(customParameters), Consent::Awaited);
}

void AnalyticsManager::HoldUntilConsent() {
  auto& held = RunState<State>().held;
  // Storage is read only while no list is in memory; otherwise the one in memory is the newer.
  if (!held) held = ReadStoredRecord(kHeldEvents, &ParseHeld).value_or(std::vector<HeldEvent>());
  StoreHeld(*held);
}

void AnalyticsManager::ReleaseAfterConsent() {
  // Taken out of the state first, so an event raised during the loop below goes straight out and
  // not back into the list.
  auto held = std::exchange(RunState<State>().held, std::nullopt);
  if (!held) return;
  // Cleared before the sending, so a run that ends midway does not repeat at the next start what
  // it has already sent.
  StoreHeld({});
  for (const HeldEvent& event : *held) {
    // Guarded one by one: a platform's exception costs its own event, and the later ones still go.
    Guard([&] { Analytics::SendEvent(event.name, event.parameters, event.customParameters); });
  }
}

void AnalyticsManager::SendBeforeConsent(std::string_view eventName, Parameters parameters) {
  Send(eventName, std::move(parameters), {}, Consent::NotNeeded);
}

void AnalyticsManager::SendFTUEEvent(AnalyticsFTUEType type) {
  const AnalyticsFTUEItem item = AnalyticsFTUEHelper::Get(type);
  Analytics::SendFTUEEvent(item.name, item.index);
}

Event<const std::string&, Parameters&>& AnalyticsManager::GatherAnyEventParameters() {
  return RunState<State>().gatherParameters;
}

Event<Parameters&>& AnalyticsManager::GatherAnyEventCustomParameters() {
  return RunState<State>().gatherCustomParameters;
}

}  // namespace lark::inline framework
