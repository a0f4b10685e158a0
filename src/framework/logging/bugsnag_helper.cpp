/*
 * Starts the second crash reporter with the release stage from the settings asset, hands it a
 * callback that adds game state to a report, and names the player by ID.
 */
#include "framework/logging/bugsnag_helper.h"

#include "engine/core/assets.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/config/config_value_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "platform/crash_reporters.h"

namespace lark::inline framework {
namespace {

// Passed as onError, so the level, configuration and counts are read when it runs, not when Start
// does.
bool AddMetadata(platform::ReportMetadata& metadata) {
  metadata["level"]["level_id"] = std::to_string(LevelHelper::GetLevelIndex());
  metadata["configs"]["ab_values"] = ConfigValueManager::GetDebugConfigs();
  metadata["inventory"]["coin"] = std::to_string(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1));
  metadata["inventory"]["no_ads"] = std::to_string(InventoryHelper::GetInventoryItem(InventoryItemType::NoAds));
  return true;
}

}  // namespace

void BugsnagHelper::Start() {
  // A missing releaseStage key throws before the reporter is started.
  const Json settings = Assets::ReadJson("data/CrashReporterSettings.json");
  platform::SecondCrashReporter().Start({.releaseStage = settings.at("releaseStage"), .onError = AddMetadata});
  platform::SecondCrashReporter().SetUser(KivoIdHelper::GetID());
}

}  // namespace lark::inline framework
