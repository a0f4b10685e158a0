/*
 * Keeps a bought flag per step in the save and works out from the flags, the level and the config
 * switches which offer pops up and which cards the shop lists. Init ties purchases to the flags: a
 * bought product is turned into its step, the flag is stored, then the update event is raised.
 * Nothing is cached here, so each question reads the stored list again. ShouldShowOfferScreen
 * joins GetStep, which picks the offer, with the reminders of GetInfo, which pick the levels;
 * GetBundleSpecialOffersToShow walks the flags by its own rules.
 */
#include "services/special_offers/special_offer_helper.h"

#include <algorithm>

#include "engine/core/app_run.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/inventory/inventory_item_type.h"
#include "framework/levels/level_helper.h"
#include "framework/logging/log.h"
#include "framework/migration/migration_checker.h"
#include "framework/persistence/persistence_manager.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/purchases/iap_helper.h"
#include "services/purchases/iap_item_type.h"
#include "services/shop/shop_helper.h"
#include "services/special_offers/limited_time_offer_adapter.h"

namespace lark::services {
namespace {

using enum ShopItemType;

const PersistedItem<std::string> kBoughtSpecialOffers{"BoughtSpecialOffers", ""};

constexpr int kLastStep = SpecialOfferHelper::kStepCount - 1;
// The levels at which the no-ads bundle may lead the track.
constexpr int kNoAdsLevels[] = {11, 14, 17};

// Index = step, in the same order as kScreens below. StepOfProduct and ProductOfStep convert by
// position, so a moved or added entry has to agree with kScreens, kStepCount and
// ShopHelper::kSpecialOfferMap.
constexpr std::array kProducts{IAPItemType::special_offer_1, IAPItemType::special_offer_2, IAPItemType::special_offer_3,
                               IAPItemType::special_offer_4, IAPItemType::special_offer_5, IAPItemType::special_offer_6,
                               IAPItemType::special_offer_7};
constexpr std::array kScreens{ScreenType::SpecialOffer1, ScreenType::SpecialOffer2, ScreenType::SpecialOffer3,
                              ScreenType::SpecialOffer4, ScreenType::SpecialOffer5, ScreenType::SpecialOffer6,
                              ScreenType::SpecialOffer7};

struct State {
  Event<> onSpecialOfferUpdate;
};

bool IsSubscriptionEnabled() { return ConfigSystem::GetBool(ConfigKeys::SubscriptionEnabled); }
bool IsNoAdsStructureEnabled() { return ConfigSystem::GetBool(ConfigKeys::NoAdsStructureEnabled); }

// A card without a product, or with one that FindItem does not know, counts as granting none.
bool GrantsUnlimitedLife(ShopItemType card) {
  const std::optional<IAPItemType> product = ShopHelper::TryGetIAPType(card);
  if (!product || !IAPHelper::FindItem(*product)) return false;
  return std::ranges::count(IAPHelper::GetRewards(*product), InventoryItemType::UnlimitedLifeTimed, &RewardData::type) >
         0;
}

// Products outside the track have no step and are passed over.
void OnItemBought(const IAPTrack& track) {
  if (const std::optional<int> step = SpecialOfferHelper::StepOfProduct(track.boughtItem.enumValue)) {
    SpecialOfferHelper::SpecialOfferBought(SpecialOfferTrackType::Normal, *step);
  }
}

}  // namespace

void SpecialOfferHelper::Init() {
  // The migration sets flags through the bare setter, which raises no update event.
  MigrationAdapter::Get().setSpecialOfferStep = &SetSpecialOfferStep;
  IAPHelper::OnItemBought().Subscribe(&OnItemBought);
}

const SpecialOfferInfo& SpecialOfferHelper::GetInfo(SpecialOfferTrackType /*track*/) {
  // Both ends count: the first entry gives levels 11 and 14, the second 18 alone, the third 24,
  // 30, 36 and so on up to the largest 32-bit int, in effect without end.
  static const SpecialOfferInfo kNormal{kStepCount, {{11, 14, 3}, {18, 18, 1}, {24, 2147483647, 6}}};
  return kNormal;
}

// May write as well as read. Callers index the result by step unchecked, so each way out must
// return at least kStepCount flags: a stored [true,false] comes back, and is saved, as true and
// six times false.
std::vector<bool> SpecialOfferHelper::GetSpecialOfferSteps() {
  const std::string stored = PersistenceManager::Get(kBoughtSpecialOffers);
  if (stored.empty()) {
    std::vector<bool> steps(kStepCount, false);
    SetSpecialOfferSteps(steps);
    return steps;
  }
  std::vector<bool> steps;
  // With exceptions off, unreadable text parses to a discarded value, which is no array. An array
  // holding anything but booleans is refused whole, as get<bool> would throw on it. Either way
  // steps stays empty and is filled up below.
  const Json parsed = Json::parse(stored, nullptr, false);
  if (parsed.is_array() && std::ranges::all_of(parsed, &Json::is_boolean)) {
    for (const Json& flag : parsed) steps.push_back(flag.get<bool>());
  } else {
    Log::Warn("The stored {} is damaged and starts anew", kBoughtSpecialOffers.key);
  }
  if (steps.size() >= kStepCount) return steps;
  steps.resize(kStepCount, false);
  SetSpecialOfferSteps(steps);
  return steps;
}

void SpecialOfferHelper::SetSpecialOfferSteps(const std::vector<bool>& steps) {
  PersistenceManager::Set(kBoughtSpecialOffers, Json(steps).dump());
}

void SpecialOfferHelper::SetSpecialOfferStep(int step) {
  const int index = step == static_cast<int>(IAPItemType::special_offer_7) ? kLastStep : step;
  std::vector<bool> steps = GetSpecialOfferSteps();
  // An index outside the list is logged and changes nothing.
  if (index < 0 || index >= static_cast<int>(steps.size())) return Log::Warn("No special offer step {}", step);
  steps[index] = true;
  SetSpecialOfferSteps(steps);
}

void SpecialOfferHelper::SpecialOfferBought(SpecialOfferTrackType track, int step) {
  if (track != SpecialOfferTrackType::Normal) return;
  // The flag is stored before the event goes out, so a subscriber that asks GetStep sees the new
  // state.
  SetSpecialOfferStep(step);
  OnSpecialOfferUpdate().RaiseGuarded();
}

Event<>& SpecialOfferHelper::OnSpecialOfferUpdate() { return RunState<State>().onSpecialOfferUpdate; }

void SpecialOfferHelper::TriggerSpecialOfferUpdate() {
  if (OnSpecialOfferUpdate().HasSubscribers()) OnSpecialOfferUpdate().RaiseGuarded();
}

int SpecialOfferHelper::GetStep(SpecialOfferTrackType track) {
  if (track != SpecialOfferTrackType::Normal) return 0;
  const std::vector<bool> steps = GetSpecialOfferSteps();
  const int level = LevelHelper::GetLevelIndex();
  // Step 0 is considered only at these levels and with the structure on; otherwise the search
  // starts at step 1. At level 12 with only step 1 bought the answer is 2.
  const bool mayOfferNoAds = std::ranges::count(kNoAdsLevels, level) > 0 && IsNoAdsStructureEnabled();
  for (int step = mayOfferNoAds ? 0 : 1; step < kStepCount; ++step) {
    if (!steps[step]) return step;
  }
  // With no unbought step left the last one is offered again.
  return kLastStep;
}

ScreenType SpecialOfferHelper::StepToScreenType(int step) {
  return step >= 0 && step < kStepCount ? kScreens[step] : ScreenType::None;
}

std::pair<bool, ScreenType> SpecialOfferHelper::ShouldShowOfferScreen(SpecialOfferTrackType track, int levelIndex) {
  // The subscription's offer and the limited-time offer take these places while they run.
  if ((IsSubscriptionEnabled() && !AdManagerAdapter::IsNoAd()) || services::LimitedTimeOfferAdapter::IsActive()) {
    return {false, ScreenType::None};
  }
  // GetStep reads the current level itself; levelIndex settles only whether the pop-up is due.
  int step = GetStep(track);
  // With the subscription on, this point is reached only when IsNoAd holds, so the no-ads bundle
  // gives way to step 1.
  if (IsSubscriptionEnabled() && step == 0) step = 1;
  const ScreenType screen = StepToScreenType(step);
  // Level 30 is due, as it lies in the third range and (30 - 24) % 6 is 0; level 20 lies in no
  // range. The screen is returned even when nothing is due, so callers check the flag first.
  const bool isDue = std::ranges::any_of(GetInfo(track).reminders, [levelIndex](const SpecialOfferReminder& reminder) {
    return reminder.start <= levelIndex && levelIndex <= reminder.end &&
           (levelIndex - reminder.start) % reminder.interval == 0;
  });
  return {isDue, screen};
}

bool SpecialOfferHelper::IsNoAdsBought() { return GetSpecialOfferSteps()[0]; }

std::vector<ShopItemType> SpecialOfferHelper::GetBundleSpecialOffersToShow(bool isEgo,
                                                                           bool hideSpecialOffersWithoutLife) {
  const std::vector<bool> steps = GetSpecialOfferSteps();
  const size_t limit = isEgo ? 1 : 2;
  std::vector<ShopItemType> shown;
  // With nothing bought, the no-ads structure on and no subscription or life filter, the shop gets
  // the cards of steps 0 and 1, while the end-game offer skips step 0 and gets step 1 alone. The
  // list can end up shorter than the limit.
  for (int step = 0; step < kStepCount && shown.size() < limit; ++step) {
    const ShopItemType card = ShopHelper::kSpecialOfferMap[step];
    if (card == SpecialOffer1 && (steps[0] || isEgo || IsSubscriptionEnabled() || !IsNoAdsStructureEnabled())) {
      continue;
    }
    if (hideSpecialOffersWithoutLife && !GrantsUnlimitedLife(card)) continue;
    if (steps[step] && card != SpecialOffer7) continue;
    shown.push_back(card);
  }
  return shown;
}

std::optional<int> SpecialOfferHelper::StepOfProduct(IAPItemType product) {
  const auto found = std::ranges::find(kProducts, product);
  if (found == kProducts.end()) return std::nullopt;
  return static_cast<int>(found - kProducts.begin());
}

}  // namespace lark::services

namespace lark::services {

// Throws std::out_of_range for a step outside 0 to 6, where StepToScreenType answers None.
IAPItemType SpecialOfferHelper::ProductOfStep(int step) { return kProducts.at(step); }

}  // namespace lark::services
