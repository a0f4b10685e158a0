/*
 * Runs the backend start-up steps and then opens the loading screen. There are two halves:
 * RunSequence, a routine that Init starts on the app, and the controller in the scene, whose
 * Initialize waits. They meet in State: the sequence sets released, and the waiting controller
 * goes on. A missing country or an exception that reaches RunSequence offers a retry, which runs
 * the whole sequence again from the country step.
 */
#include "framework/startup/splash_controller.h"

#include "engine/core/app_run.h"
#include "engine/scene/scene.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/backend/inventory_sync_service.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/backend/user_data.h"
#include "framework/config/country_helper.h"
#include "framework/config/remote_config_manager.h"
#include "framework/logging/bugsnag_helper.h"
#include "framework/logging/log.h"
#include "framework/privacy/consent_helper.h"
#include "framework/privacy/user_block_manager.h"
#include "framework/screens/screen_manager.h"
#include "framework/startup/force_update_manager.h"
#include "framework/startup/loading_scene_controller.h"
#include "platform/consent.h"

namespace lark::inline framework {
namespace {

struct State {
  Ref<SplashController> instance;
  Event<> splashEnd;
  Routine sequence;
  bool released = false;
};

void OfferRetry() { ScreenManager::ShowScreen(ScreenType::ConnectionProblemsScreenInitial, &SplashController::Init); }

Task ProcessConsent(UserCountryData country, bool isBlocked) {
  co_await ConsentHelper::ProcessConsent(country.showUserCentrics, country.showDoNotSell, isBlocked);
  platform::TrackingPermission().GetAuthorizationStatus(
      [](const std::string& status) { AnalyticsManager::SendEvent("att", {}, {{"status", status}}); });
}

Task LogIn(UserCountryData country) {
  const auto [user, error] =
      co_await UserServerDataHelper::PostUserData(BackendRequester::UserFindRequest, KivoIdHelper::GetID(), false);
  // A blocked user gives way to a new one, who is asked for consent before anything more leaves the device.
  if (user && user->blocked) AnalyticsManager::HoldUntilConsent();
  // Comes after the hold above, so that for a blocked user this event is held as well.
  AnalyticsManager::SendEvent("user_find");
  if (!user) {
    // A failed login is logged and start-up goes on, unlike a missing country, which leads to the
    // retry screen.
    Log::Error("Failed to get user data! {}", error);
  } else if (user->blocked) {
    co_await UserBlockManager::CreateNewUser();
    AnalyticsManager::HoldUntilConsent();  // the wipe took what was stored
    co_await ProcessConsent(country, true);
    AnalyticsManager::SendEvent("create_user");
  } else {
    UserServerDataHelper::UpdatePlayerData(*user);
  }
}

// Catches its own exceptions, so that a failed sync does not reach the retry in RunSequence.
// Tracking starts only after a sync that succeeded.
Task SyncInventory() {
  try {
    co_await InventorySyncService::FetchAndApplyAsync();
    InventorySyncService::StartTracking();
  } catch (const std::exception& error) {
    Log::Error(error, "[InventorySync] Startup sync failed: {}", error.what());
  }
}

Task RunSequence() {
  try {
    const std::optional<UserCountryData> country = (co_await UserCountryDataHelper::GetCountryData()).record;
    if (!country) {
      Log::Error("No internet connection");
      co_return OfferRetry();
    }
    CountryHelper::SetCountryCode(country->countryCode);
    AnalyticsManager::SendBeforeConsent("country_code_received", {{"country_code", country->countryCode}});

    co_await ProcessConsent(*country, false);
    co_await LogIn(*country);
    co_await SyncInventory();
    co_await RemoteConfigManager::Initialize();
    const bool mustUpdate = ForceUpdateManager::ProcessForceUpdate();
    BugsnagHelper::Start();
    // With a forced update the flag stays false, the controller keeps waiting and the loading
    // screen is not made.
    RunState<State>().released = !mustUpdate;
  } catch (const std::exception& error) {
    Log::Error(error, "{}", error.what());
    OfferRetry();
  }
}

}  // namespace

// The hook and the retry both come here; a call while the sequence runs is ignored, so two never
// overlap.
void SplashController::Init() {
  Routine& sequence = RunState<State>().sequence;
  if (!sequence.IsRunning()) sequence = Routines::Start(Owner::App(), RunSequence());
}

bool SplashController::IsWorking() { return RunState<State>().sequence.IsRunning(); }

Event<>& SplashController::OnSplashEnd() { return RunState<State>().splashEnd; }

// Needs a controller that has been created, since the screen is put below its node.
void SplashController::ShowForceUpdateScreen() {
  Scene::Instantiate("ForceUpdateScreen", RunState<State>().instance->GetNode());
}

void SplashController::OnCreate() {
  Ref<SplashController>& instance = RunState<State>().instance;
  // A second controller removes itself before it starts to wait, so the hand-over happens once.
  if (instance) return GetNode().Destroy();
  instance = this;
  Start(Initialize());
}

Task SplashController::Initialize() {
  co_await WaitUntilSet([] { return RunState<State>().released; });
  OnSplashEnd().RaiseGuarded();
  Scene::Instantiate("Prefabs/LoadingSceneController", GetNode()).Get<LoadingSceneController>().Initialize();
}

}  // namespace lark::inline framework
