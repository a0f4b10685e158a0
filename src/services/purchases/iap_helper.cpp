/*
 * Stands between the game and the billing platform. Start-up creates the platform on a persistent
 * node and keeps it in run state; prices and purchases are then passed on to it, and until it
 * exists they are answered here. The catalogue is loaded on demand and follows the configured
 * version.
 */
#include "services/purchases/iap_helper.h"

#include <algorithm>
#include <set>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "engine/scene/scene.h"
#include "framework/config/config_keys.h"
#include "framework/logging/log.h"
#include "framework/startup/initializer.h"
#include "services/purchases/android_iap_platform.h"
#include "services/purchases/ltv_tracker.h"
#include "services/purchases/price_text.h"

namespace lark::services {
namespace {

constexpr const char* kCatalogueFolder = "data/IAPData";

struct State {
  int version = -1;
  IAPData data;
  std::optional<std::vector<IAPData>> allData;
  Ref<AndroidIAPPlatform> platform;
  Event<const IAPTrack&> onItemBought;
};

}  // namespace

void IAPHelper::AddToInitializer() {
  Initializer::AddToInitializables(
      {InitializableType::InAppPurchasing, InitializationMode::HoldLoadingScreen, {}, &Initialize});
}

void IAPHelper::Initialize(Action done) {
  Node& node = Scene::Instantiate("IAPManager", Scene::Persistent());
  auto& platform = node.Add<AndroidIAPPlatform>();
  // Kept before the store is started, so the platform can be reached through this class while it
  // is still connecting.
  RunState<State>().platform = platform;
  platform.SetPurchaseCanvas(node.Get<IAPPlatformContainer>().purchaseCanvas);
  platform.Initialize(std::move(done));
}

const IAPData& IAPHelper::Data() {
  State& state = RunState<State>();
  if (const int version = ConfigSystem::GetInt(ConfigKeys::IAPDataJson); version != state.version) {
    state.data = IAPData::Load(fmt::format("{}/IAPData{}.json", kCatalogueFolder, version));
    // Set after the load: if Load throws, the old number stays and the next call tries again. A
    // new load overwrites `data` in place, which ends the life of pointers from FindItem and
    // references from GetRewards.
    state.version = version;
  }
  return state.data;
}

const std::vector<IAPData>& IAPHelper::AllData() {
  auto& all = RunState<State>().allData;
  if (all) return *all;
  // A directory is listed in no fixed order; the set sorts the names as text, so IAPData10.json
  // comes before IAPData2.json.
  std::set<std::string> files;
  for (const auto& file : std::filesystem::directory_iterator(Assets::Path(kCatalogueFolder))) {
    files.insert(file.path().filename());
  }
  std::vector<IAPData> versions;
  for (const std::string& file : files) versions.push_back(IAPData::Load(fmt::format("{}/{}", kCatalogueFolder, file)));
  // Stored only when every file has loaded, so a throw leaves no partial list behind.
  return all.emplace(std::move(versions));
}

// Makes the next Data() load again, unless -1 is the configured version; the list of all versions
// is kept.
void IAPHelper::ResetDataCache() { RunState<State>().version = -1; }

const IAPDataItem* IAPHelper::FindItem(IAPItemType type) { return Data().FindItemWithType(type); }
const IAPDataItem* IAPHelper::FindItem(std::string_view productId) { return Data().FindItemWithName(productId); }

const std::vector<RewardData>& IAPHelper::GetRewards(IAPItemType type) {
  const IAPDataItem* item = FindItem(type);
  Require(item, "The catalogue has no product {}", EnumName(type));
  return item->rewards;
}

std::string IAPHelper::GetPriceString(IAPItemType type) {
  const auto& platform = RunState<State>().platform;
  return platform ? platform->GetPriceString(type) : kUnknownPrice;
}

void IAPHelper::StartPurchase(IAPItemType type, const std::string& source, OnComplete onComplete,
                              Parameters additionalParameters) {
  if (const auto& platform = RunState<State>().platform) {
    return platform->StartPurchase(type, source, onComplete, std::move(additionalParameters));
  }
  Log::Info("IAP Failed: Not initialized.");
  Call(onComplete, IAPResultType::Fail);
}

int IAPHelper::GetPurchaseCountForItem(IAPItemType type) {
  // With the prefix "shop.", coin_1 counts the records for exactly "shop.coin_1". The id comes
  // from the enumerator's name and not from the catalogue item, so a type the catalogue lacks is
  // counted as well.
  const std::string productId = GetActivePrefix() + EnumName(type);
  return static_cast<int>(std::ranges::count(LTVTracker::GetIAPRecords(), productId, &PurchaseRecord::productId));
}

Event<const IAPTrack&>& IAPHelper::OnItemBought() { return RunState<State>().onItemBought; }

}  // namespace lark::services
