/*
 * Keeps the impression counters and looks up ad unit ids and SDK settings for the rest of the ad
 * layer.
 */
#include "services/ads/ad_settings.h"

#include "framework/config/sdk_key_manager.h"
#include "framework/content/data_assets.h"

namespace lark::services {

int CountImpression(const PersistedItem<int>& counter) {
  const int count = PersistenceManager::Get(counter) + 1;
  PersistenceManager::Set(counter, count);
  return count;
}

std::string AdUnitId(platform::AdFormat format) {
  using enum SDKSettingsKey;
  // Indexed by the enum's number, so this order must follow AdFormat's; a key without a value
  // gives an empty id.
  constexpr SDKSettingsKey kKeys[] = {BannerID, InterstitialID, RewardedID};  // by format
  return SDKKeyManager::GetValueForKey(kKeys[static_cast<int>(format)]).value_or("");
}

std::string AdSetting(const char* name) { return DataAssets::GetJson("data/AdSettings.json")->at(name); }

}  // namespace lark::services
