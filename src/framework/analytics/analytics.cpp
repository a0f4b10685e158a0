/*
 * Fans each analytics event out to a list of registered platforms, adding an envelope with the
 * user, device, app and level context. The list and the update routine live in one run state that
 * the functions here share. Platforms join through AddPlatform, and a routine wakes to update them
 * when one is due. InitInternal starts that routine and registers a later step that starts the
 * attribution SDK and hands out the user id. Platforms have to be added before that step runs to
 * receive the id from it.
 */
#include "framework/analytics/analytics.h"

#include "engine/core/task.h"
#include "engine/core/time.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/analytics/attribution_helper.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/backend/models.h"
#include "framework/config/country_helper.h"
#include "framework/config/sdk_key_manager.h"
#include "framework/inventory/inventory_analytics.h"
#include "framework/levels/level_helper.h"
#include "framework/lifecycle/version_helper.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/startup/initializer.h"
#include "framework/utility/system_info.h"
#include "platform/attribution.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/inspector.h"

namespace lark::inline framework {
namespace {

// A negative value means no timestamp has been stored yet.
const PersistedItem<int> kInstallTimestamp{"kivo_install_ts", -1};

struct State {
  std::vector<std::shared_ptr<IAnalyticsPlatform>> platforms;
  Routine update;
};

const std::vector<std::shared_ptr<IAnalyticsPlatform>>& Platforms() { return RunState<State>().platforms; }

// Merges the due times of the platforms. Never is the neutral start, so with an empty list the
// result stays Never.
Due NextPlatformDue() {
  Due due = Due::Never();
  for (const auto& each : Platforms()) due |= each->NextDue();
  return due;
}

Task UpdatePlatforms() {
  while (true) {
    co_await Waiting{.due = NextPlatformDue};
    // Guard wraps each platform's update separately, not the loop as a whole.
    for (const auto& each : Platforms()) Guard([&] { each->Update(Time::Delta()); });
  }
}

// Values carried by the event take precedence over the current level state. An event with
// main_level_index 12 is filed under level 12 even if the last started main level is 13. The
// localDate field holds UTC Unix seconds.
BackendEvent MakeEnvelope(const std::string& eventName, const Parameters& parameters) {
  const ParameterValue* levelIndex = parameters.Find("main_level_index");
  const ParameterValue* attemptNumber = parameters.Find("attempt_count");
  const ParameterValue* attemptId = parameters.Find("attempt_id");
  // Inventory parameters are gathered only for events that ask for them; the others carry an empty
  // string.
  const bool carriesInventory = InventoryAnalytics::ShouldSendInventoryEvent(eventName);
  return {.appId = platform::Device().App().packageId,
          .userId = KivoIdHelper::GetID(),
          .platform = KIVOSystemInfo::Platform(),
          .localDate = platform::Clock().UtcNow().UnixSeconds(),
          .appVersion = platform::Device().App().version,
          .eventName = eventName,
          .levelIndex = levelIndex ? levelIndex->As<int>() : LevelHelper::GetLastStartedMainLevelIndex(),
          .deviceBrand = KIVOSystemInfo::DeviceBrand(),
          .deviceModel = KIVOSystemInfo::DeviceModel(),
          .deviceOsVersion = KIVOSystemInfo::OperatingSystem(),
          .attemptId = attemptId ? attemptId->ToString() : LevelHelper::GetAttemptId(),
          .attemptNumber = attemptNumber ? attemptNumber->As<int>() : LevelHelper::GetLevelAttemptNumber(),
          .inventoryParameters = carriesInventory ? InventoryAnalytics::GetInventoryAnalyticsParameters() : "",
          .buildNumber = VersionHelper::Version()};
}

platform::ConversionListener MakeConversionListener() {
  // The tag is captured as a bare pointer, so it must outlive the listener; the string literals
  // passed below do.
  const auto onlyLog = [](const char* tag) {
    return [tag](const std::string& text) { platform::Attribution().Log(tag, text); };
  };
  const auto onSuccess = [](const std::string& data) {
    AnalyticsManager::SendEvent("on_conversion_callback", {}, {{"conversion_data", data}});
    platform::Attribution().Log("onConversionDataSuccess", data);
    AttributionHelper::OnConversionDataSuccess(data);
  };
  return {.onConversionDataSuccess = onSuccess,
          .onConversionDataFail = onlyLog("onConversionDataFail"),
          .onAppOpenAttribution = onlyLog("onAppOpenAttribution"),
          .onAppOpenAttributionFailure = onlyLog("onAppOpenAttributionFailure")};
}

// Calls done after the try block, so a standard exception from the SDK or an event is logged and
// start-up still goes on. Such an exception skips the remaining steps: if Start throws, no user id
// is set and account_link is not sent.
void Initialize(Action done) {
  Log::Info("[analytics] init");
  try {
    platform::AttributionSdk& attribution = platform::Attribution();
    attribution.AnonymizeUser(false);
    attribution.Start(SDKKeyManager::GetValueForKey(SDKSettingsKey::AppsFlyerSDKKey).value_or(""),
                      MakeConversionListener());
    const std::string userId = KivoIdHelper::GetID();
    // Platforms and the attribution SDK get the same id, both before account_link is sent.
    Analytics::SetUserId(userId);
    attribution.SetCustomerUserId(userId);
    AnalyticsManager::SendEvent("account_link", {{"user_id", userId},
                                                 {"appsflyer_id", attribution.InstallId()},
                                                 {"country_code", CountryHelper::GetCountryCode()}});
    attribution.SendEvent("kivo_af_init");
  } catch (const std::exception& error) {
    Log::Error(error, "Error while initalizing Analytics Core {}", error.what());
  }
  done();
}

}  // namespace

void Analytics::InitInternal() {
  Log::Info("[analytics] internal init");
  Routine& update = RunState<State>().update;
  // A repeated call leaves here while the routine runs, so neither a second routine nor a second
  // initializer is added.
  if (update.IsRunning()) return;
  update = Routines::Start(Owner::App(), UpdatePlatforms());
  Initializer::AddToInitializables({.selfType = InitializableType::AnalyticsCore, .initialize = Initialize});
}

// Keeps one platform per concrete class: a second instance of a class already in the list is
// dropped. The pointer must not be null, as the comparison dereferences it.
void Analytics::AddPlatform(std::shared_ptr<IAnalyticsPlatform> platform) {
  // Taking the interface by reference lets typeid report the runtime class.
  const auto classOf = [](const IAnalyticsPlatform& each) -> const std::type_info& { return typeid(each); };
  if (std::ranges::none_of(Platforms(), [&](const auto& added) { return classOf(*added) == classOf(*platform); })) {
    RunState<State>().platforms.push_back(std::move(platform));
  }
}

void Analytics::SendEvent(const std::string& eventName, const Parameters& parameters) {
  SendEvent(eventName, parameters, parameters);
}

void Analytics::SendEvent(const std::string& eventName, const Parameters& parameters,
                          const Parameters& customParameters) {
  // Built once, so the platforms all receive the same envelope for this event.
  BackendEvent event = MakeEnvelope(eventName, parameters);
  for (const auto& each : Platforms()) each->SendEvent(eventName, parameters, customParameters, event);
  Log::Info("[analytics] Event logged: {}", eventName);
  // The JSON copies are made only while the inspector is watching.
  if (platform::Inspector().IsWatching()) {
    platform::Inspector().RecordAnalyticsEvent(
        {{"name", eventName}, {"parameters", ToJson(parameters)}, {"custom_parameters", ToJson(customParameters)}});
  }
}

void Analytics::SendFTUEEvent(const std::string& step, int index) {
  SendEvent(AnalyticsEventTypes::FTUE_Step, {{"step_name", step}, {"index", index}});
}

void Analytics::SetUserId(const std::string& id) {
  for (const auto& each : Platforms()) each->SetUserId(id);
}

void Analytics::DeleteAnalyticsData() {
  for (const auto& each : Platforms()) each->DeletePlatformData();
}

void Analytics::OnExceptionCaught(const qlogger::ExceptionInfo& exception) {
  for (const auto& each : Platforms()) each->HandleException(exception);
}

// The date is fixed by the first call, which stores the current time; later calls return that
// moment. If 1700000000 is stored, a call a day later still yields it. The stored value is UTC and
// becomes local time only on return.
DateTime Analytics::GetInstallDate() {
  if (PersistenceManager::Get(kInstallTimestamp) < 0) {
    PersistenceManager::Set(kInstallTimestamp, static_cast<int>(platform::Clock().UtcNow().UnixSeconds()));
  }
  return platform::Clock().ToLocal(DateTime::FromUnixSeconds(PersistenceManager::Get(kInstallTimestamp)));
}

}  // namespace lark::inline framework
