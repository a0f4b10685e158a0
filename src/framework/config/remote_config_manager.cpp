/*
 * Asks the backend for the player's configuration and spreads the answer. Initialize builds the
 * request, waits for the response, stores it in RunState, derives the force update version and
 * hands the parameters to ConfigValueManager, then reports both sides in an analytics event. The
 * A/B texts and the debug summary are made from the stored response at each call, so they follow
 * whatever the latest fetch brought.
 */
#include "framework/config/remote_config_manager.h"

#include "engine/core/app_run.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/analytics/attribution_helper.h"
#include "framework/backend/kivo_client.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/config/config_value_manager.h"
#include "framework/levels/level_helper.h"
#include "framework/logging/log.h"
#include "framework/telemetry/retention_helper.h"
#include "framework/telemetry/segmentation_helper.h"
#include "framework/utility/system_info.h"
#include "platform/device.h"

namespace lark::inline framework {
namespace {

struct State {
  std::optional<GetConfigResponse> response;
  std::optional<Version> forceUpdateVersion;
  // Initialize swaps this to true and subscribes AddABTest when the old value was false, so a
  // second splash does not add the same parameters twice.
  bool isGathering = false;
};

struct ABTexts {
  std::string name;
  std::string variant;
  std::string version;
};

// What is missing reads as empty.
ABTexts GetABTexts() {
  const auto& response = RunState<State>().response;
  if (!response) return {};
  const ABTest& test = response->abTest;
  // With a response the version is a number even if the name and variant are missing; without one
  // all three texts are empty.
  return {test.name.value_or(""), test.variant.value_or(""), std::to_string(test.version)};
}

// Runs when an event gathers its parameters and reads the state at that moment, so an event sent
// before the answer carries empty texts and using_remote_config false.
void AddABTest(Parameters& customParameters) {
  const ABTexts test = GetABTexts();
  customParameters.Add("ab_name", test.name);
  customParameters.Add("ab_group", test.variant);
  customParameters.Add("ab_version", test.version);
  customParameters.Add("using_remote_config", RunState<State>().response.has_value());
}

GetConfigRequest MakeRequest() {
  const platform::AppFacts& app = platform::Device().App();
  // A version that parses is sent in the form that ToString gives it; one that does not is sent as
  // the device reports it.
  const std::optional<Version> version = Version::Parse(app.version);
  return {.bundle = app.packageId,
          .userId = KivoIdHelper::GetID(),
          .platform = KIVOSystemInfo::Platform(),
          .appVersion = version ? version->ToString() : app.version,
          .level = LevelHelper::GetLevelIndex(),
          .cohortDay = RetentionHelper::GetCohortDay(),
          .campaign = AttributionHelper::GetConversionDataCampaign(),
          .mediaSource = AttributionHelper::GetConversionMediaSource(),
          .payer = SegmentationHelper::IAPSegment() == PlayerSegment::Payer};
}

// An empty text means that no update is forced and passes silently. A text that does not parse
// gives the same empty result, but leaves an error in the log.
std::optional<Version> ReadForceUpdateVersion(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const std::optional<Version> version = Version::Parse(text);
  if (!version) Log::Error("Ignoring the force update version \"{}\": it is no version", text);
  return version;
}

std::string OnePerLine(const std::vector<std::string>& texts) {
  std::string lines;
  for (const std::string& text : texts) lines += text + "\n";
  return lines;
}

}  // namespace

Task RemoteConfigManager::Initialize() {
  State& state = RunState<State>();
  // The splash may run again after a lost connection.
  if (!std::exchange(state.isGathering, true)) AnalyticsManager::GatherAnyEventCustomParameters().Subscribe(AddABTest);

  const GetConfigRequest request = MakeRequest();
  // Replaces the earlier response even when nothing came, so a repeated splash without an answer
  // also clears the A/B test and the force update version.
  state.response = co_await KivoLiveOpsClient::GetConfigAsync(request);
  const GetConfigResponse answer = state.response.value_or(GetConfigResponse());
  state.forceUpdateVersion = ReadForceUpdateVersion(answer.forceUpdateVersion);
  ConfigValueManager::Initialize(answer.configParameters);

  // Sent after the installation because GetValuesJson reads the installed set: the event shows
  // what the game really uses, fallback included, beside the request that led to it.
  AnalyticsManager::SendEvent("config_receive",
                              {{"request", Json(request).dump()}, {"parameters", ConfigValueManager::GetValuesJson()}});
}

std::optional<Version> RemoteConfigManager::TryGetForceUpdateVersion() { return RunState<State>().forceUpdateVersion; }

std::string RemoteConfigManager::GetABTestValues() {
  const ABTexts test = GetABTexts();
  // Name "menu", variant "b" and version 3 give "menu :b :3 ", with the trailing space.
  return fmt::format("{} :{} :{} ", test.name, test.variant, test.version);
}

std::string RemoteConfigManager::GetDebug() {
  // Works on an empty response when there is none. The force update version printed below is the
  // served text, so one that failed to parse still shows up here.
  const GetConfigResponse answer = RunState<State>().response.value_or(GetConfigResponse());
  const ABTexts test = GetABTexts();
  return fmt::format(
      "===Overrides===\n{}\n===Segments===\n{}\n===AB Test===\nAB Name: {} \nAB Variant: {} \nAB Version: {} \n\n"
      "Force update Version: {} \n",
      OnePerLine(answer.overrides), OnePerLine(answer.segments), test.name, test.variant, test.version,
      answer.forceUpdateVersion);
}

}  // namespace lark::inline framework
