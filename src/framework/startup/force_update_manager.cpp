/*
 * Compares the game's version with the one the remote config may force, and shows the update view
 * when it is lower. A saved flag ties the update button to the next version check, which reads it
 * to name the kind of update and then clears it.
 */
#include "framework/startup/force_update_manager.h"

#include "framework/analytics/analytics.h"
#include "framework/config/remote_config_manager.h"
#include "framework/lifecycle/version_helper.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/startup/splash_controller.h"
#include "platform/device.h"
#include "platform/other_apps.h"

namespace lark::inline framework {
namespace {

// The player has pressed the update button, and no version check has run since.
const PersistedItem<bool> kForceUpdate{"ForceUpdate", false};

void ReportUpdate(int lastVersion, int currentVersion) {
  // Going from 5 to 6 is reported, 6 to 6 is not, and a last version of -1 is never reported.
  if (lastVersion != -1 && lastVersion < currentVersion) {
    Analytics::SendEvent("user_updated", {{"currentVersion", currentVersion},
                                          {"lastVersion", lastVersion},
                                          {"updateMode", PersistenceManager::Get(kForceUpdate) ? "force" : "normal"}});
  }
  // Cleared even when nothing was updated, so an old press does not mark a later update as forced.
  PersistenceManager::Set(kForceUpdate, false);
}

}  // namespace

void ForceUpdateManager::Init() { VersionHelper::OnVersionCheck().Subscribe(&ReportUpdate); }

bool ForceUpdateManager::ProcessForceUpdate() {
  const std::optional<Version> forced = RemoteConfigManager::TryGetForceUpdateVersion();
  // A version equal to the forced one may start.
  if (!forced || VersionHelper::GetGameVersion() >= *forced) return false;
  SplashController::ShowForceUpdateScreen();
  Analytics::SendEvent("force_update_popup_shown");
  return true;
}

void ForceUpdateManager::UpdateGame() {
  platform::OtherApps().OpenUrl("market://details?id=" + platform::Device().App().packageId);
  PersistenceManager::Set(kForceUpdate, true);
}

}  // namespace lark::inline framework
