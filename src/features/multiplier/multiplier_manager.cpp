/*
 * Works out how much event rewards are multiplied, grants the timed x2 item and leads the tokens
 * that fly to the gauge. Init hooks into scene changes; once the levels data is there, an unload
 * stores the level's factor and then the total in State, and CurrentTotalMultiplier reads that
 * stored value. A claim passes through AddX2Multiplier, which books the item, raises the persisted
 * counters and reports them. Tokens are registered first, started together by CollectibleExists
 * and ticked off as they arrive, the last one releasing the stored flow action.
 */
#include "features/multiplier/multiplier_manager.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/app_run.h"
#include "engine/core/formats.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "features/league/league_analytics.h"
#include "features/league/league_helper.h"
#include "features/league/tournament_helper.h"
#include "features/multiplier/win_streak_multiplier_manager.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "framework/analytics/analytics.h"
#include "framework/config/config_keys.h"
#include "framework/events/game_event_hub.h"
#include "framework/flow/menu_flow_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/rewards/collectible.h"
#include "framework/time/date_time_utils.h"
#include "platform/clock.h"

namespace lark::features {
namespace {

using Store = PersistenceManager;
using Streak = WinStreakMultiplierManager;

constexpr InventoryItemType kX2 = InventoryItemType::X2Multiplier;
constexpr const char* kButtonSource = "x2_button";
// The largest int stands for a level nobody reaches: it drops out of std::min in
// GetFirstMultipliedLevel, and a "level >= kNever" test fails for real levels.
constexpr int kNever = std::numeric_limits<int>::max();
constexpr int kLastSearchedLevel = 999;

// The strings are the storage keys, so renaming one would start its counter again from the
// default. kCount has no reset method; the league and star collection counts do, and begin again
// with each reset.
const PersistedItem<int> kCount{"X2MultiplierActivationCount", 0};
const PersistedItem<int> kCountForStarCollection{"X2MultiplierActivationCountForStarCollection", 0};
const PersistedItem<int> kCountForLeague{"X2MultiplierActivationCountForLeague", 0};
const PersistedItem<int> kCountWithRewarded{"X2MultiplierActivationCountWithRewarded", 0};
const PersistedItem<bool> kRewardWatched{"MultiplierRewardWatched", false};
// The default of -1 is below today's day count, so a player who has not claimed yet gets the first
// one free.
const PersistedItem<int> kLastFreeDay{"FreeMultiplierDay", -1};

// Held in memory, unlike the persisted items above. Both factors are 0 until a refresh or a scene
// unload fills them, and firstNonNormalLevel stays empty until a search finds such a level.
struct State {
  float total = 0;
  float levelFactor = 0;
  std::optional<int> firstNonNormalLevel;
  std::vector<Ref<CollectibleBase>> tokens;
  Action flowAction;
  Event<float> onDivide, onDividerMultiplyRequested;
  Event<bool, bool> onX2Activated;
};

State& Run() { return RunState<State>(); }

float FactorOf(LevelType type) {
  switch (type) {
    case LevelType::Medium:
      return 2;
    case LevelType::Hard:
      return 3;
    case LevelType::SuperHard:
      return 4;
    default:
      return 1;
  }
}

bool AreLevelTypesOpen() {
  return ConfigSystem::GetBool(ConfigKeys::LevelTypeMultiplierEnabled) &&
         LevelHelper::GetLevelIndex() >= ConfigSystem::GetInt(ConfigKeys::LevelTypeMultiplierOpenLevel);
}

// A closed streak multiplier gives 1, which leaves a product unchanged.
float StreakFactor() { return Streak::IsOpen() ? Streak::GetCurrentMultiplierAmount() : 1; }

int LocalDay() { return DateTimeUtils::GetDayCountSinceEpoch(platform::Clock().LocalNow()); }

void Increase(const PersistedItem<int>& counter) { Store::Set(counter, Store::Get(counter) + 1); }

void SendStartEvent(X2MultiplierSourceType source, int amount) {
  Parameters parameters{{"multiplier_no", Store::Get(kCount)},
                        {"multiplier_duration", std::to_string(amount)},
                        {"source", source == X2MultiplierSourceType::Rewarded ? "rewarded_ad" : "collection_event"},
                        {"league_score", "-1"},
                        {"league_rank", "-1"},
                        {"league_info", "-1"},
                        {"league_multiplier_no", "-1"},
                        {"collection_multiplier_no", std::to_string(Store::Get(kCountForStarCollection))}};
  // The league fields keep "-1" outside a tournament, so the event carries the same set of fields
  // either way.
  if (TournamentHelper::IsAnyTournamentActive()) {
    parameters.Set("league_score", std::to_string(LeagueHelper::GetLeagueTotalProgress()));
    parameters.Set("league_rank", std::to_string(LeagueHelper::GetUserRank()));
    parameters.Set("league_info", LeagueAnalytics::GetLeagueInfoForAnalytics());
    parameters.Set("league_multiplier_no", std::to_string(Store::Get(kCountForLeague)));
  }
  Analytics::SendEvent(MultiplierGameEventKeys::X2MultiplierStart, parameters, {});
}

void OnSceneUnloaded(const std::string&) {
  // Tokens and the action that waits for them belong to the scene that goes away. The action is
  // dropped without being run, so it can't continue a flow of the old scene in the new one.
  Run().tokens.clear();
  Run().flowAction = {};
  // Without a level order there is nothing to multiply yet, and the configuration may be missing too.
  if (!LevelAddressableHelper::HasLevelsData()) return;
  // Stock held while the player is below the open level is cleared before the total is refreshed
  // below, so the new total doesn't count it.
  if (InventoryHelper::GetInventoryItem(kX2) > 0 && !MultiplierManager::IsX2MultiplierButtonOpen()) {
    InventoryHelper::SetInventoryItem(kX2, 0);
  }
  // The level factor must be stored first, because GetTotalMultiplier reads the stored one. In the
  // other order the total would use the factor from the scene before.
  Run().levelFactor = MultiplierManager::GetLevelMultiplier();
  MultiplierManager::RefreshTotalMultiplier();
}

}  // namespace

std::string FactorText(float factor) {
  std::string number = FormatFixed(factor, 1);
  // Only a whole ".0" is cut, after rounding to one decimal: 7.8 gives "x7.8", 1.96 becomes "2.0"
  // and then "x2", and 10 gives "x10".
  if (number.ends_with(".0")) number.resize(number.size() - 2);
  return "x" + number;
}

void MultiplierManager::Init() {
  // A level start reports the stored total, so the figure matches what CurrentTotalMultiplier
  // gives at that moment.
  const auto gather = [](Parameters& parameters) {
    parameters.Set(MultiplierGameEventKeys::MultiplierAmount, CurrentTotalMultiplier());
  };
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelStart, {.gather = gather});
  TournamentHelper::OnTournamentStart().Subscribe(&ResetX2MultiplierCountForLeague);
  Scene::OnUnloaded().Subscribe(&OnSceneUnloaded);
}

// ---- The x2 item ----

bool MultiplierManager::IsX2Active() { return InventoryHelper::GetInventoryItem(kX2, true) > 0; }
bool MultiplierManager::X2MultiplierEnabled() { return ConfigSystem::GetBool(ConfigKeys::X2Multiplier_IsEnabled); }
int MultiplierManager::X2MultiplierOpenLevel() { return ConfigSystem::GetInt(ConfigKeys::X2Multiplier_OpenLevel); }
bool MultiplierManager::IsX2MultiplierButtonOpen() { return LevelHelper::GetLevelIndex() >= X2MultiplierOpenLevel(); }

// The test is for equality, so the introduction comes up only on the return from a win and only
// while the player stands exactly at the open level, not at later ones.
bool MultiplierManager::ShouldShowIntro() {
  return MenuFlowManagerBase::IsAfterWin() && LevelHelper::GetLevelIndex() == X2MultiplierOpenLevel();
}

void MultiplierManager::AddX2Multiplier(X2MultiplierSourceType source, int amount, const std::string& analyticsSource) {
  OnX2MultiplierActivated().Raise(false, false);
  RefreshTotalMultiplier();
  InventoryHelper::AddInventoryItem(kX2, amount, analyticsSource, "", true);
  // The counters go up before the event is built, as SendStartEvent reads them back: the very
  // first grant is reported with multiplier_no 1, not 0.
  for (const auto* counter : {&kCount, &kCountForLeague, &kCountForStarCollection}) Increase(*counter);
  if (source == X2MultiplierSourceType::Rewarded) Increase(kCountWithRewarded);
  SendStartEvent(source, amount);
}

// The delay is reduced before the event is raised, so listeners already find the item with its
// time released. The first argument, true, tells this call from the one made at the grant.
void MultiplierManager::ReduceX2Delay(bool isGoingToPlayButton) {
  InventoryHelper::ReduceDelayed(kX2, kRewardedSeconds);
  OnX2MultiplierActivated().Raise(true, isGoingToPlayButton);
}

Event<bool, bool>& MultiplierManager::OnX2MultiplierActivated() { return Run().onX2Activated; }

// Compares whole local days. With 20000 stored, day 20000 offers nothing and day 20001 is free
// again; a clock set back to 19999 offers nothing either.
bool MultiplierManager::CanGiveFreeMultiplier() { return Store::Get(kLastFreeDay) < LocalDay(); }
void MultiplierManager::OnFreeMultiplierGive() { Store::Set(kLastFreeDay, LocalDay()); }
std::string MultiplierManager::GetX2MultiplierTimerString() { return CanGiveFreeMultiplier() ? "Free" : "10 Min"; }

void MultiplierManager::ClaimFree() {
  Analytics::SendEvent("x2_multiplier_free_claimed", {}, {});
  AddX2Multiplier(X2MultiplierSourceType::Free, kFreeSeconds, kButtonSource);
  OnFreeMultiplierGive();
}

void MultiplierManager::ClaimRewarded() {
  Store::Set(kRewardWatched, true);
  AddX2Multiplier(X2MultiplierSourceType::Rewarded, kRewardedSeconds, kButtonSource);
  // Reports count on this second, plainer event beside the inventory's own.
  const std::string gain = AsRewardString(RewardData{kX2, kRewardedSeconds});
  Analytics::SendEvent("inventory_gain", {{"gain_amount", gain}, {"source", kButtonSource}, {"custom", ""}}, {});
}

int MultiplierManager::RewardedActivationCount() { return Store::Get(kCountWithRewarded); }
void MultiplierManager::ResetX2MultiplierCountForLeague() { Store::Set(kCountForLeague, 0); }
void MultiplierManager::ResetX2MultiplierCountForStarCollection() { Store::Set(kCountForStarCollection, 0); }

// ---- The total ----

float MultiplierManager::GetTotalMultiplier() {
  // Below the first level at which a factor can apply, the total is 1 whatever the item or the
  // streak would give.
  if (LevelHelper::GetLevelIndex() < GetFirstMultipliedLevel()) return 1;
  // A factor that doesn't apply counts as 1. With a streak of 3 (1.3), a running x2 and a Hard
  // level (3), the total is 1.3 * 2 * 3 = 7.8. The level factor is the one stored at the last
  // scene unload, so it doesn't change when the level index moves on within a scene.
  return StreakFactor() * (TotalHoldsX2() ? kX2Factor : 1) * (AreLevelTypesOpen() ? CurrentLevelMultiplier() : 1);
}

// Leaves out the level's type and the first-level check, and counts x2 even while the platform is
// on, so it can differ from the total of the same moment.
float MultiplierManager::GetTotalMultiplierForChallenge() { return StreakFactor() * (IsX2Active() ? kX2Factor : 1); }
float MultiplierManager::CurrentTotalMultiplier() { return Run().total; }
float MultiplierManager::RefreshTotalMultiplier() { return Run().total = GetTotalMultiplier(); }
bool MultiplierManager::TotalHoldsX2() { return IsX2Active() && !MultiplierPlatformHelper::IsActive(); }

float MultiplierManager::GetLevelTypeMultiplier(LevelType levelType) {
  return AreLevelTypesOpen() ? FactorOf(levelType) : 1;
}

float MultiplierManager::GetLevelMultiplier(int levelIndex) { return FactorOf(LevelHelper::GetLevelType(levelIndex)); }
float MultiplierManager::GetLevelMultiplier() { return GetLevelMultiplier(LevelHelper::GetLevelIndex()); }
float MultiplierManager::CurrentLevelMultiplier() { return Run().levelFactor; }

int MultiplierManager::GetFirstMultipliedLevel() {
  // The earliest of the three decides. A feature that is switched off answers with the largest int
  // and so drops out: with no level types open, a streak from 20 and x2 from 30, the result is 20.
  return std::min({GetFirstNonNormalLevelIndex(), Streak::OpenLevel(), X2MultiplierOpenLevel()});
}

int MultiplierManager::GetFirstNonNormalLevelIndex() {
  if (!AreLevelTypesOpen()) return kNever;
  // A reference into State, so a level found once is kept and later calls skip the loop. When none
  // is found nothing is kept, and the next call searches again.
  std::optional<int>& first = Run().firstNonNormalLevel;
  const LevelOrder& order = LevelAddressableHelper::LevelsData();
  for (int level = 1; !first && level <= std::min(kLastSearchedLevel, order.TotalLevelCount()); ++level) {
    if (order.At(level).levelType != LevelType::Normal) first = level;
  }
  return first.value_or(kNever);
}

// ---- The gauge ----

bool MultiplierManager::MultiplierGageEnabled() { return ConfigSystem::GetBool(ConfigKeys::MultiplierGageEnabled); }

bool MultiplierManager::IsMultiplierGageOpen(bool isSuccessScreen) {
  // The success screen asks about the level that was played, other screens about the current
  // index, which may already be one further after a win.
  const int level = isSuccessScreen ? LevelHelper::GetPlayedLevel().mainIndex : LevelHelper::GetLevelIndex();
  return MultiplierGageEnabled() && level >= GetFirstMultipliedLevel();
}

Event<float>& MultiplierManager::OnDivide() { return Run().onDivide; }
Event<float>& MultiplierManager::OnDividerMultiplyRequested() { return Run().onDividerMultiplyRequested; }

void MultiplierManager::RegisterCollectible(CollectibleBase& token) { Run().tokens.emplace_back(token); }

int MultiplierManager::GetCollectibleCount() {
  // Refs that have become null are removed before counting, so a token that is gone doesn't hold
  // up the flow.
  std::erase(Run().tokens, nullptr);
  return static_cast<int>(Run().tokens.size());
}

bool MultiplierManager::CollectibleExists(Action onComplete) {
  // The count comes first because it also removes null refs; the loop below reads startDelay
  // through each ref that is left.
  if (GetCollectibleCount() == 0) return false;
  Run().flowAction = std::move(onComplete);
  for (const Ref<CollectibleBase>& token : Run().tokens)
    Delay(token, token->startDelay, [token] { token->GoToTarget(); });
  return true;
}

void MultiplierManager::OnCollectibleArriveOnTarget(const CollectibleBase& token, float multiplyAmount) {
  // A token that isn't registered, or has arrived already, removes nothing and is ignored, so its
  // factor can't reach the gauge twice.
  if (std::erase(Run().tokens, &token) == 0) return;
  OnDivide().Raise(multiplyAmount);
  // The gauge has its factor before the flow goes on. The action is taken out of State before it
  // runs, so it runs once, and may itself store a new one for the next round.
  if (GetCollectibleCount() == 0) Call(std::exchange(Run().flowAction, {}));
}

}  // namespace lark::features
