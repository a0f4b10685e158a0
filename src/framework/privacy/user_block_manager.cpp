#include "framework/privacy/user_block_manager.h"

#include "engine/core/app_run.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "framework/backend/user_data.h"
#include "framework/inventory/inventory_data.h"
#include "framework/logging/log.h"
#include "framework/privacy/privacy_screen_parameters.h"
#include "framework/screens/screen_manager.h"
#include "platform/analytics_sdk.h"
#include "platform/attribution.h"
#include "platform/consent.h"
#include "platform/crash_reporters.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/preferences.h"
#include "qlogger/logger.h"

namespace lark::inline framework {
namespace {

struct State {
  Event<> wipeStart;
  Event<> wipeComplete;
  Event<> sdksStopped;
};

Task ShowErrorScreen() {
  const Answer<> closed;
  ScreenManager::ShowScreen(ScreenType::ResultScreen, ResultScreenParameters(false, closed.Resolver()));
  co_await closed;
}

Async<std::optional<UserServerData>> RequestNewUserData() {
  try {
    co_return (co_await UserServerDataHelper::CreateNewUserData(true)).record;
  } catch (const std::exception& error) {
    Log::Error(error, "{}", error.what());
    co_return std::nullopt;
  }
}

// The folders themselves stay, since the run goes on writing to them, and the log makes its file anew.
// Downloaded bundles lie in the cache folder. The log's lines are written by a worker thread, so those still queued
// are flushed first: written after the deletion, they would open the new file with the old user's traces.
void WipeLocal() {
  Log::Info("[Wipe] Starting early full wipe…");
  InventoryPersistence::ClearCache();
  Guard([] {
    platform::Prefs().DeleteAll();
    platform::Prefs().Save();
  });

  qlogger::Logger::Flush();
  std::vector<platform::DeletionFailure> failures = platform::EmptyFolder(platform::Folders().data);
  std::ranges::move(platform::EmptyFolder(platform::Folders().cache), std::back_inserter(failures));
  for (const auto& failure : failures) {
    Log::Error("[Wipe] Failed {} {}: {}", failure.isFolder ? "deleting" : "to delete file", failure.path.string(),
               failure.message);
  }
  Log::Info("[Wipe] Done. App will boot as a fresh install.");
}

Task ResetSDKs() {
  platform::AnalyticsSdk().ResetAnalyticsData();
  platform::AnalyticsSdk().SetUserId("");
  platform::CrashReporter().SetUserId("");
  if (!co_await platform::AnalyticsSdk().DeleteInstallation()) {
    Log::Error("[Wipe] Failed to delete the analytics installation");
  }
  platform::Attribution().SetCustomerUserId("");
  platform::AdPrivacy().userId.clear();
}

}  // namespace

Task UserBlockManager::CreateNewUser() {
  std::optional<UserServerData> user;
  while (!(user = co_await RequestNewUserData())) co_await ShowErrorScreen();

  OnUserWipeStart().RaiseGuarded();
  WipeLocal();
  // Adopted in the frame of the wipe, so that nothing after it can leave the device without its new user.
  UserServerDataHelper::UpdatePlayerData(*user);
  co_await ResetSDKs();
  OnUserWipeComplete().RaiseGuarded();
}

Event<>& UserBlockManager::OnUserWipeStart() { return RunState<State>().wipeStart; }
Event<>& UserBlockManager::OnUserWipeComplete() { return RunState<State>().wipeComplete; }
Event<>& UserBlockManager::OnSdksStopped() { return RunState<State>().sdksStopped; }

void UserBlockManager::StopAllSdksNow() {
  platform::AnalyticsSdk().SetCollectionEnabled(false);
  platform::Attribution().Stop();
  platform::Attribution().AnonymizeUser(true);
  platform::AdPrivacy().hasUserConsent = false;
  platform::AdPrivacy().doNotSell = true;
  OnSdksStopped().RaiseGuarded();
  platform::AdPrivacy().dataProcessing = {.options = {"LDU"}, .country = 0, .state = 0};
}

void UserBlockManager::OptOutForceQuit() {
  Scene::Instantiate("OptOutForceQuit", Scene::Persistent());
  Time::SetScale(0);
}

}  // namespace lark::inline framework
