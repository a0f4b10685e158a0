/*
 * Settles once where the player came from and completes the initializer item that waits for it.
 * OnSplashEnd chooses the mode and adds the item; Initialize then keeps the item's callback in the
 * run state. The SDK's report, its failure, the timer and the win of the limit level all lead to
 * Complete, which runs that callback. The SDK may answer before Initialize has run, so the state
 * also remembers that an outcome was handled.
 */
#include "framework/analytics/attribution_helper.h"

#include "framework/analytics/analytics_manager.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/level_helper.h"
#include "framework/levels/level_outcome.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/startup/initializer.h"
#include "framework/startup/splash_controller.h"
#include "framework/time/routine_helper.h"
#include "platform/clock.h"
#include "platform/preferences.h"

namespace lark::inline framework {
namespace {

constexpr float kConversionDataTimeout = 10;
constexpr int kConversionDataLevelLimit = 4;
constexpr const char* kEmptyMarker = "empty";

const PersistedItem<std::string> kCampaign{"conversion_data_af_campaign"};
const PersistedItem<std::string> kConversionData{"conversion_data_af"};
const PersistedItem<std::string> kMediaSource{"conversion_media_source_af"};

struct State {
  bool isOutcomeHandled = false;
  // The initializer's callback, while the item waits.
  Action done;
  std::optional<DateTime> initTime;
};

// The callback leaves the state before it runs, so no later outcome can run it a second time.
void Complete() { Call(std::exchange(RunState<State>().done, nullptr)); }

void HandleOutcome() {
  State& state = RunState<State>();
  // Sent before Complete, which clears done and would make isCallNull true every time. Without an
  // initTime the duration counts from a default DateTime, so it has a meaning only where
  // isCalledBeforeInit is false.
  AnalyticsManager::SendEvent("conversion_data_received",
                              {{"duration", platform::Clock().LocalNow() - state.initTime.value_or(DateTime{})},
                               {"isCalledBeforeInit", !state.initTime},
                               {"isCallNull", !state.done}});
  state.isOutcomeHandled = true;
  Complete();
}

void HandleTimeout() {
  // Nothing cancels the timer when an outcome arrives, so it has to find out here that it is no
  // longer needed.
  if (RunState<State>().isOutcomeHandled) return;
  AnalyticsManager::SendEvent("on_conversion_data_timeout");
  // isOutcomeHandled stays false here: a report that comes after the timeout is still taken, and
  // then finds no callback left.
  AttributionHelper::SetConversionDataToEmpty();
  Complete();
}

void HandleLevelSuccess(const LevelOutcome& won, Parameters&) {
  if (AttributionHelper::IsValueSet() || won.level != kConversionDataLevelLimit) return;
  AttributionHelper::SetConversionDataToEmpty();
  // Takes the same route as a failure of the SDK, which reports the event and completes the
  // waiting item.
  AttributionHelper::OnConversionDataFail("LEVEL_TIMEOUT");
}

void Initialize(InitializationMode mode, Action done) {
  State& state = RunState<State>();
  state.initTime = platform::Clock().LocalNow();
  // Nothing to wait for: the values are stored already, or the SDK answered before this item's
  // turn.
  if (AttributionHelper::IsValueSet() || state.isOutcomeHandled) return done();
  state.done = std::move(done);
  // In the other mode no timer runs, and HandleLevelSuccess sets the limit instead.
  if (mode == InitializationMode::HoldLoadingScreen) {
    RoutineHelper::RunAfterDelay(HandleTimeout, kConversionDataTimeout);
  }
}

// Empty when missing or null; throws for anything but a text.
std::string TextMember(const Json::object_t& data, const char* key) {
  const auto member = data.find(key);
  return member == data.end() || member->second.is_null() ? "" : member->second.get<std::string>();
}

ParameterValue ToParameter(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // Integers are asked for first, because is_number is true for them too. Arrays and objects fall
  // through to their JSON text.
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number()) return value.get<double>();
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// Answers whether the data settles the question.
bool StoreConversionData(const std::string& text) {
  const Json parsed = Json::parse(text);
  const auto& data = parsed.get_ref<const Json::object_t&>();
  const std::string campaign = TextMember(data, "campaign");
  // A campaign never stored is nullopt, which differs even from an empty text, so a first report
  // without a campaign gets past this line. A repeated campaign changes nothing and does not end
  // the wait.
  if (campaign == AttributionHelper::GetConversionDataCampaign()) return false;
  PersistenceManager::Set(kCampaign, campaign);
  PersistenceManager::Set(kConversionData, text);

  const std::string mediaSource = TextMember(data, "media_source");
  if (mediaSource.empty()) {
    Log::Info("Media source is empty");
    // The campaign and the text are stored by now, but the answer is no, so the item waits on for
    // another report or a limit.
    return false;
  }
  PersistenceManager::Set(kMediaSource, mediaSource);
  Parameters parameters;
  for (const auto& [key, value] : data) {
    if (!value.is_null()) parameters.Set(key, ToParameter(value));
  }
  AnalyticsManager::SendEvent("on_conversion_data_success", std::move(parameters));
  return true;
}

}  // namespace

void AttributionHelper::Init() { SplashController::OnSplashEnd().Subscribe(&OnSplashEnd); }

void AttributionHelper::OnSplashEnd() {
  auto mode = InitializationMode::HoldLoadingScreen;
  // With the values stored, Initialize completes at once in either mode, and no level needs
  // watching. Otherwise a level index of 3 waits in the background, while 4 holds the loading
  // screen.
  if (!IsValueSet()) {
    if (LevelHelper::GetLevelIndex() < kConversionDataLevelLimit) mode = InitializationMode::UnHoldLoadingScreen;
    LevelEnd::OnWon(Owner::App(), {.distribute = HandleLevelSuccess});
  }
  Initializer::AddToInitializables({.selfType = InitializableType::Attribution,
                                    .mode = mode,
                                    .awaitedTypes = {InitializableType::AnalyticsCore},
                                    .initialize = [mode](Action done) { Initialize(mode, std::move(done)); }});
}

void AttributionHelper::OnConversionDataSuccess(const std::string& conversionData) {
  // Data that settles nothing returns early and leaves the item waiting. An exception, as for a
  // text that is not a JSON object, is reported and then counts as an outcome, so bad data cannot
  // hold up the start.
  try {
    if (!StoreConversionData(conversionData)) return;
  } catch (const std::exception& error) {
    AnalyticsManager::SendEvent("on_conversion_data_exception", {{"error", error.what()}});
  }
  HandleOutcome();
}

void AttributionHelper::OnConversionDataFail(const std::string& error) {
  AnalyticsManager::SendEvent("on_conversion_data_fail", {{"error", error}});
  HandleOutcome();
}

bool AttributionHelper::IsValueSet() { return !GetConversionData().empty() && !GetConversionMediaSource().empty(); }
std::string AttributionHelper::GetConversionData() { return PersistenceManager::Get(kConversionData); }
std::string AttributionHelper::GetConversionMediaSource() { return PersistenceManager::Get(kMediaSource); }

std::optional<std::string> AttributionHelper::GetConversionDataCampaign() {
  if (!platform::Prefs().HasKey(kCampaign.key)) return std::nullopt;
  return PersistenceManager::Get(kCampaign);
}

void AttributionHelper::SetConversionDataCampaign(const std::string& campaign) {
  PersistenceManager::Set(kCampaign, campaign);
}

void AttributionHelper::SetConversionMediaSource(const std::string& mediaSource) {
  PersistenceManager::Set(kMediaSource, mediaSource);
}

void AttributionHelper::SetConversionDataToEmpty() {
  // The campaign gets the marker as well, so a late report with a real campaign still differs from
  // the stored one and replaces it.
  for (const auto* item : {&kCampaign, &kConversionData, &kMediaSource}) PersistenceManager::Set(*item, kEmptyMarker);
}

}  // namespace lark::inline framework
