/*
 * Keeps the day's record, counts play towards it and turns stars into gifts. Reads go through
 * GetPersistedData, which loads the stored record once, caches it and replaces it when the UTC day
 * has moved on, so even a plain question can write to storage and raise OnQuestChange. Changes
 * copy that record, edit the copy and hand it to SetPersistedData, which updates cache and storage
 * together. Init must come first, since the open level, thresholds and gifts are read there.
 */
#include "features/daily_quests/daily_quest_helper.h"

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "features/daily_quests/daily_quest_adapter.h"
#include "features/level_race/level_race_helper.h"
#include "features/multiplier/multiplier_manager.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/debug/debug_options.h"
#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/levels/level_outcome.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/persistence/stored_json.h"
#include "framework/time/date_time_utils.h"

namespace lark::features {
namespace {

using Quests = DailyQuestHelper;

const PersistedItem<std::string> kPersistedData{"DailyQuestPersistedData", ""};
constexpr const char* kGiftSource = "daily_quest";
constexpr const char* kClaimEvent = "daily_quest_claim";
// The first lessons of the two boosters are played at these levels, and a reminder would only distract from them.
constexpr int kBoosterLessonLevels[] = {10, 12};

// Init fills the settings and the gifts; the day lists are read at first use. dummyData keeps its
// defaults and stands for the record before the open level, while cache is still empty.
struct State {
  DailyQuestParametersData parameters;
  DailyQuestRewardsData rewards;
  std::optional<DailyQuestData> quests;
  std::optional<DailyQuestPersistedData> cache;
  DailyQuestPersistedData dummyData;
  Event<DailyQuestId> onProgress;
  Event<> onQuestChange;
  Event<> onButtonNotificationChange;
};

State& Run() { return RunState<State>(); }

// The first day's list is played once; then the days take turns.
int NextDayIndex(int dayIndex) {
  // The indices run 0, 1, 2, 1, 2 and so on, so the day lists and the gifts both need entries 0 to
  // 2. An index outside these restarts at 0.
  switch (dayIndex) {
    case 0:
      return 1;
    case 1:
      return 2;
    case 2:
      return 1;
    default:
      return 0;
  }
}

DailyQuestPersistedData NewRecord(int day, int dayIndex) { return {.Day = day, .DayIndex = dayIndex}; }

// A damaged record would lock the quests for good, so it costs only the day's progress.
std::optional<DailyQuestPersistedData> ReadStored() {
  return ReadStoredRecord(kPersistedData, &DailyQuestPersistedData::FromJson);
}

void OnLevelWon(const LevelOutcome& won, Parameters&) {
  if (won.level < Quests::OpenLevel()) return;
  Quests::AddDailyQuestProgression(DailyQuestId::LevelWin, 1);
  // A super hard win advances two kinds, LevelWin and LevelWinSuperHard, by 1 each.
  if (won.type == LevelType::SuperHard) {
    Quests::AddDailyQuestProgression(DailyQuestId::LevelWinSuperHard, 1);
  }
  // Raised after the counting, so that a badge which reads the state in response sees the new
  // progress.
  Quests::OnButtonNotificationChange().Raise();
}

// The event comes again once the x2 has flown to its button; that one is the same activation.
void OnX2MultiplierActivated(bool isAfterAnim, bool /*isGoingToPlayButton*/) {
  if (isAfterAnim) return;
  Quests::AddDailyQuestProgression(DailyQuestId::ActivateX2Multiplier, 1);
  Quests::OnButtonNotificationChange().Raise();
}

void AddDebugOptions() {
  DebugOptions::Category("Daily Quest")
      .Value("DailyQuestMaxRewardedWatchCount", DailyQuestConstants::DailyQuestMaxRewardedWatchCount,
             DailyQuestConstants::SetDailyQuestMaxRewardedWatchCount);
}

}  // namespace

void Quests::Init() {
  Run().parameters = ReadDailyQuestParameters(Assets::ReadJson("data/EventData/DailyQuestParameters.json"));
  Run().rewards = ReadDailyQuestRewards(Assets::ReadJson("data/EventData/DailyQuestRewards.json"));
}

void Quests::AddListeners() {
  DailyQuestAdapter::Get().AddDailyQuestProgression = AddDailyQuestProgression;
  MultiplierManager::OnX2MultiplierActivated().Subscribe(OnX2MultiplierActivated);
  LevelEnd::OnWon(Owner::App(), {.distribute = OnLevelWon});
  LevelRaceHelper::OnRaceStart().Subscribe(OnLevelRaceStart);
  AddDebugOptions();
}

bool Quests::IsEnable() { return ConfigSystem::GetBool(ConfigKeys::DailyQuestEnabled); }
int Quests::OpenLevel() { return Run().parameters.openLevel; }
int Quests::RewardedStarReward() { return Run().parameters.rewardedStarReward; }
int Quests::MaxStarCount() { return Run().parameters.maxStarCount; }
const std::vector<int>& Quests::GiftStars() { return Run().parameters.giftStars; }
const DailyQuestParametersData& Quests::GetQuestParametersData() { return Run().parameters; }
const DailyQuestRewardsData& Quests::GetQuestRewardsData() { return Run().rewards; }

const DailyQuestData& Quests::GetEventData() {
  if (!Run().quests) Run().quests = ReadDailyQuestData(Assets::ReadJson("data/EventData/DailyQuest.json"));
  return *Run().quests;
}

bool Quests::IsEntryLevelPassed() { return LevelHelper::GetLevelIndex() >= OpenLevel(); }

const DailyQuestPersistedData& Quests::GetPersistedData() {
  State& state = Run();
  // Checked before cache and storage, so that reading too early creates no record and the first
  // list waits for the open level.
  if (!IsEntryLevelPassed()) return state.dummyData;
  const int today = DateTimeUtils::GetDayUTC();
  if (!state.cache) {
    const std::optional<DailyQuestPersistedData> stored = ReadStored();
    if (!stored) {
      // The first record starts at index 0 and raises no OnQuestChange, as no earlier day has
      // ended. SetPersistedData fills the cache, which makes the dereference below valid.
      SetPersistedData(NewRecord(today, 0));
      return *state.cache;
    }
    state.cache = stored;
  }
  // A clock set back keeps the record until its day comes round.
  if (state.cache->Day >= today) return *state.cache;
  // Missed days are not made up for: a record of day 100 with index 1, read on day 105, becomes
  // day 105 with index 2. It is stored before the event, so a listener that reads again finds
  // today's record and does not roll over a second time.
  SetPersistedData(NewRecord(today, NextDayIndex(state.cache->DayIndex)));
  OnQuestChange().Raise();
  return *state.cache;
}

void Quests::SetPersistedData(const DailyQuestPersistedData& record) {
  // Once the cache is filled, this assigns in place: references from GetPersistedData show the new
  // values, so copy whatever must be compared with the old state.
  Run().cache = record;
  PersistenceManager::Set(kPersistedData, record.ToJson().dump());
}

int Quests::GetDailyQuestProgression(DailyQuestId id) { return GetPersistedData().GetProgress(id); }
int Quests::GetDailyQuestDayIndex() { return GetPersistedData().DayIndex; }

const DailyQuestDayData& Quests::GetCurrentDayData() {
  const int dayIndex = GetDailyQuestDayIndex();
  const auto& days = GetEventData().days;
  Require(dayIndex >= 0 && dayIndex < std::ssize(days), "The daily quests have no day {}", dayIndex);
  return days[static_cast<std::size_t>(dayIndex)];
}

const std::vector<std::vector<RewardData>>& Quests::GetRewardData() {
  const int dayIndex = GetDailyQuestDayIndex();
  const auto& days = GetQuestRewardsData();
  Require(dayIndex >= 0 && dayIndex < std::ssize(days), "The daily quests have no gifts for day {}", dayIndex);
  return days[static_cast<std::size_t>(dayIndex)];
}

int Quests::GetCollectedStarCount() { return GetPersistedData().ClaimedStarCount; }
int Quests::GetRewardedUsedCount() { return GetPersistedData().RewardedUsed; }
bool Quests::IsQuestIndexClaimed(int questIndex) { return GetPersistedData().ClaimData.at(questIndex); }
const std::array<bool, kMaxQuestsPerDay>& Quests::GetPersistedClaimData() { return GetPersistedData().ClaimData; }

void Quests::AddDailyQuestProgression(DailyQuestId id, int amount) {
  // Without this check the empty record would be stored with Day 0. At the open level it would
  // pass for an earlier day, and NextDayIndex(0) would give 1, skipping the first day's list.
  if (!IsEntryLevelPassed()) return;
  // A report after midnight rolls the record over first and so counts for the new day. Kinds that
  // today's list lacks are counted too.
  DailyQuestPersistedData record = GetPersistedData();
  record.AddProgress(id, amount);
  SetPersistedData(record);
  OnProgress().Raise(id);
}

// Callers check first that the quest is finished and unclaimed; this only marks and pays. An index
// outside 0 to 4 throws from at() before anything is stored.
void Quests::ClaimQuestItem(int starCount, int index) {
  DailyQuestPersistedData record = GetPersistedData();
  record.ClaimData.at(index) = true;
  record.ClaimedStarCount = std::clamp(record.ClaimedStarCount + starCount, 0, MaxStarCount());
  SetPersistedData(record);
}

// Ask CanWatchRewarded first, as the daily limit is tested there. With a maximum of 20, 19 stars
// and a reward of 3 end at 20, and the ad still counts as used.
void Quests::RewardedUsed() {
  DailyQuestPersistedData record = GetPersistedData();
  ++record.RewardedUsed;
  record.ClaimedStarCount = std::clamp(record.ClaimedStarCount + RewardedStarReward(), 0, MaxStarCount());
  SetPersistedData(record);
}

bool Quests::CanWatchRewarded() {
  return GetRewardedUsedCount() < DailyQuestConstants::DailyQuestMaxRewardedWatchCount() &&
         GetCollectedStarCount() < MaxStarCount();
}

std::vector<int> Quests::GrantGifts(int previousStars, int currentStars) {
  std::vector<int> opened;
  const std::vector<int>& thresholds = GiftStars();
  for (int i = 0; i < std::ssize(thresholds); ++i) {
    const int threshold = thresholds[static_cast<std::size_t>(i)];
    // With thresholds 5, 10 and 15, going from 4 to 10 opens indices 0 and 1; the next step, from
    // 10, no longer includes 10. Passing the star count from before the gain as previousStars thus
    // keeps a gift from being granted twice.
    if (threshold <= previousStars || threshold > currentStars) continue;
    const std::vector<RewardData>& rewards = GetRewardData().at(static_cast<std::size_t>(i));
    InventoryHelper::AddInventoryItems(rewards, kGiftSource, "", /*delayed=*/true);
    AnalyticsManager::SendEvent(
        kClaimEvent,
        {{"gain_amount", AsRewardString(rewards)}, {"source", kGiftSource}, {"custom", std::to_string(i + 1)}});
    opened.push_back(i);
  }
  return opened;
}

void Quests::SendStarClaim(const std::string& questId, int starReward) {
  AnalyticsManager::SendEvent(
      kClaimEvent, {{"quest_id", questId}, {"star_reward", starReward}, {"total_stars", GetCollectedStarCount()}});
}

bool Quests::AreAllGiftsClaimed() { return GetCollectedStarCount() >= GiftStars().back(); }

bool Quests::AnyClaimExists() {
  const auto& quests = GetCurrentDayData().quests;
  for (int i = 0; i < std::ssize(quests); ++i) {
    const DailyQuestItemData& quest = quests[static_cast<std::size_t>(i)];
    // Progress is counted per kind but claims per position, so two quests of one kind share a
    // count: at 3 wins, a target of 3 can be claimed and one of 5 cannot.
    if (GetDailyQuestProgression(quest.questId) >= quest.target && !IsQuestIndexClaimed(i)) return true;
  }
  return false;
}

bool Quests::IsNotificationAvailable() {
  // With the bar full, a finished quest no longer lights the badge, since claiming it would add no
  // stars.
  return AnyClaimExists() && IsEntryLevelPassed() && GetCollectedStarCount() < MaxStarCount();
}

std::optional<std::pair<int, DailyQuestItemData>> Quests::FindQuest(DailyQuestId id) {
  const auto& quests = GetCurrentDayData().quests;
  for (int i = 0; i < std::ssize(quests); ++i) {
    if (quests[static_cast<std::size_t>(i)].questId == id) return std::pair{i, quests[static_cast<std::size_t>(i)]};
  }
  return std::nullopt;
}

bool Quests::ShouldShowReminderForQuest(DailyQuestId id) {
  const auto found = FindQuest(id);
  if (!found) return false;
  const bool isBooster = id == DailyQuestId::Booster1Use || id == DailyQuestId::Booster2Use;
  if (isBooster &&
      std::ranges::find(kBoosterLessonLevels, LevelHelper::GetLevelIndex()) != std::end(kBoosterLessonLevels))
    return false;
  const auto& [index, quest] = *found;
  return IsEntryLevelPassed() && !AreAllGiftsClaimed() && !IsQuestIndexClaimed(index) &&
         GetDailyQuestProgression(id) < quest.target;
}

Event<DailyQuestId>& Quests::OnProgress() { return Run().onProgress; }
Event<>& Quests::OnQuestChange() { return Run().onQuestChange; }
Event<>& Quests::OnButtonNotificationChange() { return Run().onButtonNotificationChange; }

void Quests::OnBoosterUsed(int boosterNumber) {
  constexpr DailyQuestId kQuests[] = {DailyQuestId::Booster1Use, DailyQuestId::Booster2Use, DailyQuestId::Booster3Use};
  // Booster 2 takes kQuests[1], Booster2Use. A number outside 1 to 3 counts nothing, but the
  // notification event is still raised.
  if (boosterNumber >= 1 && boosterNumber <= std::ssize(kQuests)) {
    AddDailyQuestProgression(kQuests[boosterNumber - 1], 1);
  }
  OnButtonNotificationChange().Raise();
}

void Quests::OnLevelRaceStart() {
  AddDailyQuestProgression(DailyQuestId::LevelRace, 1);
  OnButtonNotificationChange().Raise();
}

}  // namespace lark::features
