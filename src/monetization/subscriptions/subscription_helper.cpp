/*
 * Keeps a stored record of the subscriptions a player holds and pays their rewards, at purchase
 * and again for whole periods that have run. Init hands three functions to the purchase layer's
 * adapter, and control arrives through them: a replaced term is settled by EndTerm before the new
 * purchase is recorded, and the store's list at start-up pays, drops or keeps each held item. Both
 * payment paths share PayWholePeriods, which measures from the record's one payment time.
 * Catalogue and record are loaded on first use and cached in State; changes are made on a copy of
 * the record and put back through SetPersistedData.
 */
#include "monetization/subscriptions/subscription_helper.h"

#include <algorithm>
#include <set>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "features/limited_time_offer/limited_time_offer_adapter.h"
#include "framework/config/config_keys.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/logging/log.h"
#include "framework/persistence/stored_json.h"
#include "framework/time/date_time_utils.h"
#include "menu/rewards/reward_screen_helper.h"
#include "monetization/ads/ad_manager_adapter.h"
#include "monetization/purchases/iap_helper.h"
#include "monetization/purchases/iap_track.h"
#include "monetization/purchases/ltv_tracker.h"
#include "monetization/purchases/purchase_adapters.h"

namespace lark::monetization {
namespace {

constexpr const char* kDataAsset = "data/SubscriptionData.json";
constexpr const char* kRewardSource = "subscription";
const PersistedItem<std::string> kPersistedData{"SubscriptionPersistedData", ""};

// The offer follows these wins, and then every sixth from kRegularFrom on.
constexpr std::array kEarlyOfferLevels{11, 14, 17};
constexpr int kRegularFrom = 21, kRegularEvery = 6;

// An empty optional means not loaded yet, which differs from loaded with no items.
struct State {
  std::optional<SubscriptionData> data;
  std::optional<SubscriptionPersistedData> persisted;
};

int Now() { return DateTimeUtils::GetSecondsSinceEpochUTC(); }

// FromJson reads these same keys back, so renaming one here makes records already stored
// unreadable or incomplete.
Json ToJson(const SubscriptionPersistedData& data) {
  Json items = Json::array();
  for (const HeldSubscription& item : data.items) {
    items.push_back(
        {{"Id", static_cast<int>(item.id)}, {"StartTime", item.startTime}, {"PurchaseUuid", item.purchaseUuid}});
  }
  return {{"LastRewardCollectTime", data.lastRewardCollectTime}, {"Items", items}};
}

// A record that lacks its fields, or holds the wrong kinds of value, is started anew.
std::optional<SubscriptionPersistedData> FromJson(const Json& json) {
  if (!json.is_object() || !json.contains("LastRewardCollectTime")) return std::nullopt;
  try {
    SubscriptionPersistedData data{.lastRewardCollectTime = json.at("LastRewardCollectTime").get<int>()};
    // A record without Items counts as holding nothing, and an item without PurchaseUuid gets an
    // empty one. A missing Id or StartTime throws, and the whole record is given up.
    for (const Json& item : json.value("Items", Json::array())) {
      data.items.push_back({.id = static_cast<IAPItemType>(item.at("Id").get<int>()),
                            .startTime = item.at("StartTime").get<int>(),
                            .purchaseUuid = item.value("PurchaseUuid", std::string())});
    }
    // Builds before one item a product stored a second purchase beside the first: the first counts.
    std::erase_if(data.items, [seen = std::set<IAPItemType>()](const HeldSubscription& item) mutable {
      return !seen.insert(item.id).second;
    });
    return data;
  } catch (const Json::exception& error) {
    Log::Warn("The subscription record is damaged, and starts anew: {}", error.what());
    return std::nullopt;
  }
}

// The periods, counted from the purchase, that end after the last payment and no later than `until`. So the days
// left over from one payment count towards the next.
int WholePeriodsBetween(int start, int lastPaid, int until, RenewType type) {
  const std::int64_t period = GetPeriodSeconds(type);
  const std::int64_t from = std::max(lastPaid, start);
  // Also covers an `until` before the purchase, where the division below would give a negative
  // count.
  if (until <= from) return 0;
  // Subtracts the periods complete at the last payment from those complete at `until`. Weekly,
  // bought on day 0, paid on day 10, run until day 22: 22/7 - 10/7 = 3 - 1 = 2, the weeks ending
  // on days 14 and 21. The next payment starts from day 22, so day 28 gives 4 - 3 = 1. A period
  // that ends exactly at `until` is counted now and not again.
  return static_cast<int>((until - std::int64_t{start}) / period - (from - start) / period);
}

// The latest of the store's entries for the product: the store may list an ended purchase beside a renewal.
std::optional<int> RanUntil(const std::vector<std::pair<IAPItemType, int>>& subscriptions, IAPItemType id) {
  std::optional<int> latest;
  for (const auto& [product, until] : subscriptions) {
    if (product == id) latest = std::max(latest.value_or(until), until);
  }
  // Empty when the product is not listed, which the caller must tell apart from a term that has
  // ended.
  return latest;
}

void Grant(RewardData reward) { InventoryHelper::AddInventoryItem(reward, kRewardSource, "", /*delayed=*/true); }

// Grants the whole periods of the held subscription that ended after the last payment and no later than `ranUntil`,
// and adds them to `given`.
void PayWholePeriods(const HeldSubscription& held, int lastPaid, int ranUntil, std::vector<RewardData>& given) {
  // Each reward runs on its own period, whatever the renewal period of the product: after 30 days
  // a weekly reward has come due four times and a monthly one once. The product needs a catalogue
  // entry, or Get throws before anything is granted.
  for (const SubscriptionReward& reward : SubscriptionHelper::Data().Get(held.id).rewards) {
    for (int n = WholePeriodsBetween(held.startTime, lastPaid, ranUntil, reward.renewType); n > 0; --n) {
      given.push_back(reward.rewardData);
      Grant(reward.rewardData);
    }
  }
}

// They wait for the menu's first reward screen, beside any that are waiting already.
void ShowOnTheMenu(const std::vector<RewardData>& given) {
  if (given.empty()) return;
  constexpr auto kType = menu::RewardScreenType::SubscriptionWeeklyRewards;
  std::vector<RewardData> shown = menu::RewardScreenHelper::GetRewardData(kType).value_or(std::vector<RewardData>());
  shown.insert(shown.end(), given.begin(), given.end());
  menu::RewardScreenHelper::SetRewardData(kType, std::move(shown));
}

// Bought once and kept, unlike a subscription.
bool HasLastingNoAds() {
  return std::ranges::any_of(LTVTracker::GetIAPRecords(), [](const PurchaseRecord& record) {
    const IAPDataItem* item = IAPHelper::FindItem(record.productId);
    // The catalogue in use goes first, and the other versions are searched only while nothing is
    // found, so a product since dropped from the catalogue still counts. A record that no version
    // knows counts as not granting no-ads.
    for (const IAPData& version : IAPHelper::AllData()) {
      if (!item) item = version.FindItemWithName(record.productId);
    }
    // Subscriptions are left out because their purchase records would otherwise keep no-ads alive
    // after the term has ended.
    return item && item->productType != platform::ProductType::Subscription && item->Grants(InventoryItemType::NoAds);
  });
}

// Expects a record from which the ended subscriptions are already gone; one still in it would keep
// no-ads.
void EndNoAdsUnlessKept(const SubscriptionPersistedData& record) {
  if (!AdManagerAdapter::IsNoAd()) return;
  for (const HeldSubscription& held : record.items) {
    const IAPDataItem* item = IAPHelper::FindItem(held.id);
    if (item && item->Grants(InventoryItemType::NoAds)) return;
  }
  if (HasLastingNoAds()) return;
  Log::Info("The last subscription has ended, and no-ads with it");
  InventoryHelper::SetInventoryItem(InventoryItemType::NoAds, 0);
}

}  // namespace

// Months and years have fixed lengths of 30 and 365 days, so the division in WholePeriodsBetween
// works without a calendar. Numbers cast from the catalogue can lie outside the enum, and these
// reach Fail.
int GetPeriodSeconds(RenewType type) {
  switch (type) {
    case RenewType::Daily:
      return DateTimeUtils::kDaySeconds;
    case RenewType::Weekly:
      return DateTimeUtils::kWeekSeconds;
    case RenewType::Monthly:
      return 30 * DateTimeUtils::kDaySeconds;
    case RenewType::Yearly:
      return 365 * DateTimeUtils::kDaySeconds;
  }
  Fail("Unknown renew type {}", static_cast<int>(type));
}

const SubscriptionDataItem& SubscriptionData::Get(IAPItemType id) const {
  const auto found = std::ranges::find(items, id, &SubscriptionDataItem::id);
  Require(found != items.end(), "The subscription catalogue has no product {}", static_cast<int>(id));
  return *found;
}

std::vector<RewardData> SubscriptionDataItem::WeeklyRewards() const {
  std::vector<RewardData> weekly;
  for (const SubscriptionReward& reward : rewards) {
    if (reward.renewType == RenewType::Weekly) weekly.push_back(reward.rewardData);
  }
  return weekly;
}

SubscriptionData ParseSubscriptionData(const Json& json) {
  SubscriptionData data;
  for (const Json& entry : json.at("Items")) {
    SubscriptionDataItem item{.id = static_cast<IAPItemType>(entry.at("Id").get<int>()),
                              .renewType = static_cast<RenewType>(entry.at("RenewType").get<int>())};
    for (const Json& reward : entry.value("Rewards", Json::array())) {
      const Json& granted = reward.at("RewardData");
      item.rewards.push_back({static_cast<RenewType>(reward.at("RenewType").get<int>()),
                              {granted.at("Type"), granted.at("Amount").get<int>()}});
      // Called for its check alone: a bad period stops the parsing here instead of a payment
      // later.
      GetPeriodSeconds(item.rewards.back().renewType);  // throws for an unknown period
    }
    data.items.push_back(std::move(item));
  }
  return data;
}

void SubscriptionHelper::Init() {
  SubscriptionAdapter& adapter = SubscriptionAdapter::Get();
  adapter.processSubscriptionPurchase = &ProcessSubscriptionPurchase;
  adapter.processSubscriptionsOnInit = &ProcessSubscriptionsOnInit;
  adapter.endSubscriptionTerm = &EndTerm;
}

// A missing asset gives an empty catalogue for the rest of the run, in which Get throws for every
// product. A parse error leaves the cache unset, so the next call reads the asset again.
const SubscriptionData& SubscriptionHelper::Data() {
  State& state = RunState<State>();
  if (!state.data) {
    const std::optional<std::string> text = Assets::TryRead(kDataAsset);
    state.data = text ? ParseSubscriptionData(Json::parse(*text)) : SubscriptionData();
  }
  return *state.data;
}

const SubscriptionPersistedData& SubscriptionHelper::GetPersistedData() {
  State& state = RunState<State>();
  if (!state.persisted) {
    // A new record takes the present as its payment time and is stored at once, so later runs
    // measure from the same moment. SetPersistedData also fills the cache that is dereferenced
    // below.
    SetPersistedData(FromJson(ReadStoredJson(kPersistedData)).value_or(SubscriptionPersistedData{Now(), {}}));
  }
  return *state.persisted;
}

void SubscriptionHelper::SetPersistedData(SubscriptionPersistedData data) {
  // The text must be made before the move below empties `data`.
  PersistenceManager::Set(kPersistedData, ToJson(data).dump());
  RunState<State>().persisted = std::move(data);
}

// A product is held once: buying it again renews the one item, whose periods then count from now. Each item counts
// its periods from its own purchase, so the payment time stays where it is and the others lose nothing.
void SubscriptionHelper::ProcessSubscriptionPurchase(IAPItemType id, bool skipRewards, const IAPTrack& track) {
  // A copy, because SetPersistedData replaces the object behind the returned reference.
  SubscriptionPersistedData record = GetPersistedData();
  // Bought on day 12 with the last payment on day 10, the item counts from day 12, the later of
  // the two, and its first week is due on day 19.
  const HeldSubscription bought{id, Now(), track.currentPurchaseUuid};
  const auto held = std::ranges::find(record.items, id, &HeldSubscription::id);
  if (held == record.items.end()) {
    record.items.push_back(bought);
  } else {
    *held = bought;
  }
  SetPersistedData(std::move(record));
  if (!skipRewards) GiveSubscriptionRewardsOnPurchase(id);
}

void SubscriptionHelper::EndTerm(IAPItemType id, int ranUntil) {
  SubscriptionPersistedData record = GetPersistedData();
  const auto held = std::ranges::find(record.items, id, &HeldSubscription::id);
  if (held == record.items.end()) return;
  std::vector<RewardData> given;
  // Must come before the erase, which invalidates `held`. The payment time is not moved: another
  // subscription may have a week that ended on day 7, still unpaid when this term ends on day 8.
  // Erasing the item is what prevents a second payment.
  PayWholePeriods(*held, record.lastRewardCollectTime, ranUntil, given);
  record.items.erase(held);
  SetPersistedData(std::move(record));
  ShowOnTheMenu(given);
}

// Gives the first week's rewards in advance; PayWholePeriods adds the same again as each week
// ends. Rewards with other periods are not part of this and first come when their period is over.
void SubscriptionHelper::GiveSubscriptionRewardsOnPurchase(IAPItemType id) {
  InventoryHelper::AddInventoryItems(GetSubscriptionRewards(id), kRewardSource, "", /*delayed=*/true);
}

std::vector<RewardData> SubscriptionHelper::GetSubscriptionRewards(IAPItemType id) {
  return Data().Get(id).WeeklyRewards();
}

void SubscriptionHelper::ProcessSubscriptionsOnInit(const std::vector<std::pair<IAPItemType, int>>& subscriptions) {
  SubscriptionPersistedData record = GetPersistedData();
  const int lastCollect = record.lastRewardCollectTime, now = Now();
  std::vector<RewardData> toGive;
  std::vector<HeldSubscription> stillHeld;
  for (const HeldSubscription& held : record.items) {
    const std::optional<int> ranUntil = RanUntil(subscriptions, held.id);
    // An unlisted product is dropped without payment, since there is no time up to which it could
    // be paid.
    if (!ranUntil) continue;
    // Comes before the test for an ended term, so that a subscription's last whole periods are
    // still paid.
    PayWholePeriods(held, lastCollect, *ranUntil, toGive);
    if (*ranUntil >= now) stillHeld.push_back(held);
  }
  ShowOnTheMenu(toGive);
  // Compared before the move below, which replaces the old items.
  const bool anyEnded = stillHeld.size() < record.items.size();
  record.items = std::move(stillHeld);
  // With the last payment on day 20 and a device clock put back to day 13, the time stays at day
  // 20. Otherwise the week ending on day 14 would be paid twice.
  record.lastRewardCollectTime = std::max(lastCollect, now);
  SetPersistedData(record);
  // Runs only when an item was dropped, so no-ads from another source is not touched on an
  // ordinary start.
  if (anyEnded) EndNoAdsUnlessKept(record);
}

bool SubscriptionHelper::ShouldShowSubscriptionFlow() {
  if (!ConfigSystem::GetBool(ConfigKeys::SubscriptionEnabled) || features::LimitedTimeOfferAdapter::IsActive()) {
    return false;
  }
  return IsSubscriptionLevel(LevelHelper::GetLevelIndex());
}

bool SubscriptionHelper::IsSubscriptionLevel(int levelIndex) {
  if (std::ranges::count(kEarlyOfferLevels, levelIndex) > 0) return true;
  // Gives 23, 29, 35 and so on: 23 + 1 = 24 divides by 6. Without the lower bound, 5 would match
  // as well.
  return levelIndex > kRegularFrom && (levelIndex + 1) % kRegularEvery == 0;
}

bool SubscriptionHelper::HoldsSubscription(IAPItemType id) {
  return std::ranges::count(GetPersistedData().items, id, &HeldSubscription::id) > 0;
}

}  // namespace lark::monetization
