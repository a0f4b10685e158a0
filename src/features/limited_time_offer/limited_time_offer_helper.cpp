/*
 * Decides when the limited-time offer runs and keeps the player's progress through it. Config
 * gives the time window, the opening level and the version of the bundle list, and the persisted
 * record holds the opened cards and bought bundles. Each change reads the whole record, alters it
 * and writes it back. A purchase notes its bundles before it goes to the store, so that the
 * delivery can be matched to them, even in a later run of the app. Init connects all this to
 * scenes, purchases and the countdown.
 */
#include "features/limited_time_offer/limited_time_offer_helper.h"

#include <algorithm>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "features/league/screens/timer.h"
#include "framework/analytics/analytics.h"
#include "framework/config/config_keys.h"
#include "framework/debug/debug_options.h"
#include "framework/levels/level_helper.h"
#include "framework/notifications/daily_reminder_helper.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/persistence/stored_json.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "services/purchases/iap_helper.h"
#include "services/purchases/iap_item_type.h"
#include "services/rewards/reward_screen_helper.h"
#include "services/special_offers/limited_time_offer_adapter.h"

namespace lark::features {
namespace {

using services::IAPHelper;
using services::IAPItemType;
using services::IAPResultType;
using services::IAPTrack;
using Rarity = LimitedTimeOfferBundleRarity;

const PersistedItem<std::string> kPersistedData{"LimitedTimeOfferPersistedData", ""};
// The bundles of each purchase that the store has still to answer, by product.
const PersistedItem<std::string> kPendingBundles{"LimitedTimeOfferPendingBundles", "{}"};

constexpr const char* kPurchaseSource = "limited_time_offer";

// What the offer keeps in memory, reached through Run(). Progress that must outlast the app goes
// into the persisted items instead.
struct State {
  // The version of the bundle list held in `rewards`; -1 before the first load.
  int version = -1;
  LimitedTimeOfferRewards rewards;
  std::optional<LimitedTimeOfferNotificationData> notificationData;
  std::vector<RewardData> externalRewards;
  Event<int> afterCardOpen;
  Event<> onResetData;
  bool isScreenClosedAfterEventComplete = false;
};

State& Run() { return RunState<State>(); }

int Now() { return DateTimeUtils::GetSecondsSinceEpochUTC(); }

bool Contains(const std::vector<int>& list, int value) { return std::ranges::count(list, value) > 0; }

// The enum's number is the stored key, so renumbering the products would detach the notes already
// saved.
std::string PendingKey(IAPItemType product) { return std::to_string(static_cast<int>(product)); }

// Keeps one list per product: a second purchase of the same product replaces the first one's note.
void NotePending(IAPItemType product, const std::vector<int>& bundleIndices) {
  Json pending = ReadStoredJson(kPendingBundles);
  pending[PendingKey(product)] = bundleIndices;
  PersistenceManager::Set(kPendingBundles, pending.dump());
}

// The bundles that a delivered product stands for. Without a note, as when the purchase began in a run that was cut
// short, the first set of unbought bundles that the product sells.
std::vector<int> TakePending(IAPItemType product) {
  Json pending = ReadStoredJson(kPendingBundles);
  const auto found = pending.find(PendingKey(product));
  if (found != pending.end() && found->is_array()) {
    std::vector<int> bundles = found->get<std::vector<int>>();
    // The note is used up here, so a later delivery of the same product cannot pick up these
    // bundles again.
    pending.erase(found);
    PersistenceManager::Set(kPendingBundles, pending.dump());
    return bundles;
  }
  using Helper = LimitedTimeOfferHelper;
  // The guess below follows the order in which the bundles are offered and tries single bundles,
  // then pairs, then the whole set.
  const std::vector<int> left = Helper::GetOfferedBundleIndicesNotPurchased();
  for (const int bundle : left) {
    // A Common bundle has no product and compares unequal to every one, so it is never guessed
    // alone.
    if (Helper::GetIapItemTypeByBundleIndices({bundle}) == product) return {bundle};
  }
  // With a Rare and an Epic bundle left, limited_time_offer_4 matches no single bundle but does
  // match this pair.
  for (size_t i = 0; i < left.size(); ++i) {
    for (size_t j = i + 1; j < left.size(); ++j) {
      if (Helper::GetIapItemTypeByBundleIndices({left[i], left[j]}) == product) return {left[i], left[j]};
    }
  }
  // The product for the full set takes all that is left; for the others an empty list means that
  // nothing is marked as bought.
  return product == IAPItemType::limited_time_offer_7 ? left : std::vector<int>{};
}

// Runs for items bought anywhere in the game, hence the filter. A bundle may also be marked by
// OnPurchaseSuccess, and SetBoughtBundleIndex ignores the second call, so the order of the two
// does not matter.
void OnItemBought(const IAPTrack& track) {
  const IAPItemType product = track.boughtItem.enumValue;
  if (!LimitedTimeOfferHelper::IsLimitedTimeOfferItem(product)) return;
  for (const int bundle : TakePending(product)) LimitedTimeOfferHelper::SetBoughtBundleIndex(bundle);
}

}  // namespace

void LimitedTimeOfferHelper::Init() {
  SceneHandler::OnSceneUnload().Subscribe(&OnSceneUnload);
  // The services layer and the timer receive functions here and so need not know this class.
  services::LimitedTimeOfferAdapter::SetIsActive(&IsActive);
  Timer::OfferTimeLeft() = &GetRemainingTimeString;
  IAPHelper::OnItemBought().Subscribe(&OnItemBought);
  DebugOptions::Category("Limited Time Offer")
      .Value("Active", &IsActive)
      .Value("Record", [] { return ToJson(GetPersistedData()).dump(); })
      .Action("ResetOffer", &ResetOfferSR);
}

void LimitedTimeOfferHelper::LateInit() {
  DailyReminderHelper::OnDailyNotificationTriggered().Subscribe(&ScheduleNotification);
}

// Whether there is still something to sell: the run is open and at least one offered bundle is
// unbought.
bool LimitedTimeOfferHelper::IsActive() { return IsRunOpen() && !AreAllBundlesPurchased(); }

// Leaves purchases out of account, which UpdateEventStatus relies on to start a new run after
// everything in the last one was bought.
bool LimitedTimeOfferHelper::IsRunOpen() {
  if (!ConfigSystem::GetBool(ConfigKeys::LimitedTimeOfferEnabled)) return false;
  if (LevelHelper::GetLevelIndex() < ConfigSystem::GetInt(ConfigKeys::LimitedTimeOfferOpenLevel)) return false;
  const int now = Now();
  // The start belongs to the run and the end does not: from 100 to 200, the offer is open at 100
  // and at 199 but not at 200.
  return now >= StartTime() && now < EndTime();
}

int LimitedTimeOfferHelper::StartTime() { return ConfigSystem::GetInt(ConfigKeys::LimitedTimeOfferStartTime); }
int LimitedTimeOfferHelper::EndTime() { return ConfigSystem::GetInt(ConfigKeys::LimitedTimeOfferEndTime); }

// Parses the list on first use and again when config names another version. The reference points
// into shared state that such a reload replaces, so it should not be kept across calls.
const LimitedTimeOfferRewards& LimitedTimeOfferHelper::Rewards() {
  State& state = Run();
  const int version = ConfigSystem::GetInt(ConfigKeys::LimitedTimeOfferReward);
  if (state.version != version) {
    state.rewards = ParseLimitedTimeOfferRewards(
        Assets::ReadJson(fmt::format("data/EventData/LimitedTimeOfferRewards{}.json", version)));
    // Set only once the parse has succeeded; after a throw the next call tries again instead of
    // serving the old list as the new version.
    state.version = version;
  }
  return state.rewards;
}

const LimitedTimeOfferNotificationData& LimitedTimeOfferHelper::NotificationData() {
  auto& data = Run().notificationData;
  if (!data) {
    const Json json = Assets::ReadJson("data/LimitedTimeOfferNotificationData.json");
    data = LimitedTimeOfferNotificationData{json.at("title"), json.at("description")};
  }
  return *data;
}

// ---- The record ----

LimitedTimeOfferPersistedData LimitedTimeOfferHelper::GetPersistedData() {
  // When no stored record comes back, a fresh one is saved at once. Its start time is 0, so
  // UpdateEventStatus treats it as older than any run with a positive start time.
  if (auto stored = ReadStoredRecord(kPersistedData, &ParseLimitedTimeOfferPersistedData)) return *stored;
  const LimitedTimeOfferPersistedData fresh;
  SetPersistedData(fresh);
  return fresh;
}

void LimitedTimeOfferHelper::SetPersistedData(const LimitedTimeOfferPersistedData& data) {
  PersistenceManager::Set(kPersistedData, ToJson(data).dump());
}

void LimitedTimeOfferHelper::ResetPersistedData() {
  // The emptied record is stored before the event is raised, so listeners that read it already see
  // the new run.
  SetPersistedData({.eventStartTime = StartTime()});
  Run().onResetData.RaiseGuarded();
}

// Starts the record afresh once per run. A record stamped 100 is reset when the run that starts at
// 500 is open; it then carries 500, and the test fails until a later start time is configured.
void LimitedTimeOfferHelper::UpdateEventStatus() {
  // A player who bought the whole of the last run must see the next one too.
  if (IsRunOpen() && GetPersistedData().eventStartTime < StartTime()) ResetPersistedData();
}

void LimitedTimeOfferHelper::OnSceneUnload(SceneType /*scene*/) { UpdateEventStatus(); }

std::vector<int> LimitedTimeOfferHelper::GetOpenedCardIndices() { return GetPersistedData().openedCardIndices; }
std::vector<int> LimitedTimeOfferHelper::GetBoughtBundleIndices() { return GetPersistedData().boughtBundleIndices; }
bool LimitedTimeOfferHelper::IsContinueClicked() { return GetPersistedData().isContinueClicked; }

// Adds the index without looking for duplicates. The length of this list selects the next bundle,
// so a card must be passed once only.
void LimitedTimeOfferHelper::SetOpenedCardIndex(int cardIndex) {
  LimitedTimeOfferPersistedData data = GetPersistedData();
  data.openedCardIndices.push_back(cardIndex);
  SetPersistedData(data);
}

void LimitedTimeOfferHelper::SetBoughtBundleIndex(int bundleIndex) {
  LimitedTimeOfferPersistedData data = GetPersistedData();
  // AreAllBundlesPurchased compares counts, so a bundle listed twice would end the offer too
  // early.
  if (Contains(data.boughtBundleIndices, bundleIndex)) return;
  data.boughtBundleIndices.push_back(bundleIndex);
  SetPersistedData(data);
}

void LimitedTimeOfferHelper::SetContinueClicked() {
  LimitedTimeOfferPersistedData data = GetPersistedData();
  data.isContinueClicked = true;
  SetPersistedData(data);
}

// ---- Cards and bundles ----

int LimitedTimeOfferHelper::GetNextBundleIndexToOpen() {
  // After two opened cards this looks for reward order 3. It gives -1 when no bundle has that
  // order, as after the last card.
  return GetBundleIndexWithRewardOrder(static_cast<int>(GetOpenedCardIndices().size()) + 1);
}

// Returns the first bundle with this order, or -1, which callers must check before using it as an
// index.
int LimitedTimeOfferHelper::GetBundleIndexWithRewardOrder(int rewardOrder) {
  const auto& bundles = Rewards().bundles;
  const auto found = std::ranges::find(bundles, rewardOrder, &LimitedTimeOfferBundle::rewardOrder);
  return found == bundles.end() ? -1 : static_cast<int>(found - bundles.begin());
}

// Leaves out orders of 0 and below and sorts the rest by order: bundles with orders 2, -1, 1, 0
// give the indices 2, 0.
std::vector<int> LimitedTimeOfferHelper::GetOfferedBundleIndices() {
  const auto& bundles = Rewards().bundles;
  std::vector<int> offered;
  for (int i = 0; i < static_cast<int>(bundles.size()); ++i) {
    if (bundles[i].rewardOrder > 0) offered.push_back(i);
  }
  // The stable sort keeps bundles of equal order as they stand in the list.
  std::ranges::stable_sort(offered, {}, [&](int i) { return bundles[i].rewardOrder; });
  return offered;
}

std::vector<int> LimitedTimeOfferHelper::GetOfferedBundleIndicesNotPurchased() {
  std::vector<int> offered = GetOfferedBundleIndices();
  const std::vector<int> bought = GetBoughtBundleIndices();
  // Erasing keeps the order of those that remain, which TakePending's search depends on.
  std::erase_if(offered, [&](int bundle) { return Contains(bought, bundle); });
  return offered;
}

bool LimitedTimeOfferHelper::AreAllCardsOpened() {
  return GetOpenedCardIndices().size() >= GetOfferedBundleIndices().size();
}

bool LimitedTimeOfferHelper::AreAllBundlesPurchased() {
  // With no offered bundles this is 0 >= 0, so an empty list counts as bought out and the offer is
  // not active.
  return GetBoughtBundleIndices().size() >= GetOfferedBundleIndices().size();
}

std::optional<IAPItemType> LimitedTimeOfferHelper::GetIapItemTypeByBundleIndices(
    const std::vector<int>& bundleIndices) {
  const auto& bundles = Rewards().bundles;
  // Tells whether at least one of the given bundles has the rarity; an index outside the list
  // throws.
  const auto has = [&](Rarity rarity) {
    return std::ranges::any_of(bundleIndices, [&](int i) { return bundles.at(i).rarity == rarity; });
  };
  // A single bundle is sold by its rarity, and Common has no product.
  if (bundleIndices.size() == 1) {
    switch (bundles.at(bundleIndices.front()).rarity) {
      case Rarity::Rare:
        return IAPItemType::limited_time_offer_1;
      case Rarity::Epic:
        return IAPItemType::limited_time_offer_2;
      case Rarity::Legendary:
        return IAPItemType::limited_time_offer_3;
      case Rarity::Common:
        return std::nullopt;
    }
  }
  // A pair is told by the rarity it lacks: Rare with Epic gives 4, Rare with Legendary gives 5,
  // Epic with Legendary gives 6. Larger sets fall through to 7.
  if (bundleIndices.size() == 2) {
    if (!has(Rarity::Legendary)) return IAPItemType::limited_time_offer_4;
    if (!has(Rarity::Epic)) return IAPItemType::limited_time_offer_5;
    if (!has(Rarity::Rare)) return IAPItemType::limited_time_offer_6;
  }
  return IAPItemType::limited_time_offer_7;
}

bool LimitedTimeOfferHelper::IsLimitedTimeOfferItem(IAPItemType type) {
  // Works only while the seven products stay next to each other and in order in the enum.
  return type >= IAPItemType::limited_time_offer_1 && type <= IAPItemType::limited_time_offer_7;
}

// Only the products for several bundles have a discount; the single ones fall to the default of 0.
int LimitedTimeOfferHelper::GetDiscount(IAPItemType offer) {
  switch (offer) {
    case IAPItemType::limited_time_offer_4:
    case IAPItemType::limited_time_offer_6:
      return 25;
    case IAPItemType::limited_time_offer_5:
      return 15;
    case IAPItemType::limited_time_offer_7:
      return 30;
    default:
      return 0;
  }
}

// ---- Buying ----

void LimitedTimeOfferHelper::StartPurchase(IAPItemType product, const std::vector<int>& bundleIndices,
                                           std::function<void(IAPResultType)> onComplete) {
  // Noted before the store is asked, so the bundles are on record however soon the answer comes,
  // or if the app stops before it does.
  NotePending(product, bundleIndices);
  IAPHelper::StartPurchase(product, kPurchaseSource, std::move(onComplete));
}

// Records the bundles, then gathers what to show: their rewards in the order of the indices,
// followed by the external ones.
void LimitedTimeOfferHelper::OnPurchaseSuccess(const std::vector<int>& bundleIndices) {
  for (const int bundle : bundleIndices) SetBoughtBundleIndex(bundle);
  std::vector<RewardData> rewards;
  for (const int bundle : bundleIndices) {
    const auto& granted = Rewards().bundles.at(bundle).rewards;
    rewards.insert(rewards.end(), granted.begin(), granted.end());
  }
  auto& external = Run().externalRewards;
  rewards.insert(rewards.end(), external.begin(), external.end());
  // Emptied so that the next purchase does not show the same external rewards again.
  external.clear();
  // The closure owns its list, so it does not depend on the bundle list or the external rewards
  // staying unchanged until it is called.
  ScreenManager::ShowScreen(ScreenType::PurchaseSuccess, [rewards = std::move(rewards)] { ShowRewardScreen(rewards); });
}

void LimitedTimeOfferHelper::ShowRewardScreen(std::vector<RewardData> rewardDatas) {
  using services::RewardScreenType;
  // The store has granted these already, so they fly to counters that show them.
  services::RewardScreenHelper::ResetRewardData(RewardScreenType::LimitedTimeOffer);
  // Set after the reset above, which would otherwise discard the new list.
  services::RewardScreenHelper::SetRewardData(RewardScreenType::LimitedTimeOffer, std::move(rewardDatas));
  ScreenManager::ShowScreen(ScreenType::RewardScreen,
                            services::RewardScreenParameters(RewardScreenType::LimitedTimeOffer, [] {
                              // Leads the player back to the offer once the rewards have been
                              // shown.
                              ScreenManager::ShowScreen(ScreenType::LimitedTimeOfferScreen);
                            }));
}

std::vector<RewardData>& LimitedTimeOfferHelper::ExternalRewards() { return Run().externalRewards; }

// ---- The menu ----

bool LimitedTimeOfferHelper::ShouldShowPopupInFlow() {
  if (!IsActive()) return false;
  const int level = LevelHelper::GetLevelIndex();
  // Shows at the opening level and then at regular intervals. If the offset were 3 and the
  // interval 5, level 13 would qualify, as 10 % 5 is 0, and level 14 would not.
  return level == ConfigSystem::GetInt(ConfigKeys::LimitedTimeOfferOpenLevel) ||
         (level - kFlowPopupLevelOffset) % kFlowPopupLevelInterval == 0;
}

std::string LimitedTimeOfferHelper::GetRemainingTimeString() {
  return DateTimeUtils::GetSecondsString(EndTime() - Now());
}

void LimitedTimeOfferHelper::OnPopupClose() {
  Analytics::SendEvent("limited_offer_details", {{"opened_card_count", static_cast<int>(GetOpenedCardIndices().size())},
                                                 {"continue_clicked", IsContinueClicked()}});
}

void LimitedTimeOfferHelper::ScheduleNotification(std::vector<NotificationContent>& contents, int dayOffset,
                                                  int /*hour*/) {
  // Only odd days get the reminder, so offsets 1 and 3 do and 2 does not. Whether the offer is
  // active is judged when the reminders are scheduled.
  if (dayOffset % 2 == 0 || !IsActive()) return;
  contents.push_back({NotificationData().title, NotificationData().description, {}});
}

void LimitedTimeOfferHelper::ResetOfferSR() {
  ResetPersistedData();
  SceneHandler::LoadScene(SceneType::Menu, "Limited time offer SR");
}

Event<int>& LimitedTimeOfferHelper::AfterCardOpen() { return Run().afterCardOpen; }
Event<>& LimitedTimeOfferHelper::OnResetData() { return Run().onResetData; }
bool& LimitedTimeOfferHelper::IsScreenClosedAfterEventComplete() { return Run().isScreenClosedAfterEventComplete; }

void LimitedTimeOfferFlowItem::Process(Action onComplete) {
  // The callback has to run on this path too, or the flow would wait for a popup that never opens.
  // Otherwise it is handed to the screen's parameters.
  if (!_isAfterWin || !LimitedTimeOfferHelper::ShouldShowPopupInFlow()) return Call(onComplete);
  ScreenManager::ShowScreen(ScreenType::LimitedTimeOfferScreen, LimitedTimeOfferScreenParameters(std::move(onComplete)),
                            {}, "flow");
}

}  // namespace lark::features
