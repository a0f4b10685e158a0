// What the daily quests are made of: the kinds of quest, the designers' day lists and gifts, and the record of one day
// of play. The day lists and gifts are packed with the app under assets/data/EventData.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "framework/inventory/reward_data.h"

namespace lark::features {

// The numbers are fixed: the day lists name them.
enum class DailyQuestId {
  LevelWin = 1,
  LevelWinSuperHard = 2,
  FortuneWheelSpin = 3,
  Booster1Use = 10,
  Booster2Use = 11,
  Booster3Use = 12,
  ActivateX2Multiplier = 20,
  LevelRace = 30,
};

class DailyQuestConstants {
 public:
  static constexpr int kDefaultMaxRewardedWatchCount = 3;

  // "Complete 3 levels": the kind's wording for that target.
  static std::string GetQuestText(DailyQuestId id, int count);
  // How many times a day an ad may add stars. The debug panel changes it for the app run.
  static int DailyQuestMaxRewardedWatchCount();
  static void SetDailyQuestMaxRewardedWatchCount(int count);
};

// One quest of a day: do `target` of `questId` for `star` stars.
struct DailyQuestItemData {
  int star = 0;
  DailyQuestId questId = DailyQuestId::LevelWin;
  int target = 0;
};

struct DailyQuestDayData {
  std::vector<DailyQuestItemData> quests;  // In the order of the screen, at most kMaxQuestsPerDay.
};

struct DailyQuestData {
  std::vector<DailyQuestDayData> days;  // By day index.
};

struct DailyQuestParametersData {
  int openLevel = 0;
  int rewardedStarReward = 0;
  int maxStarCount = 0;
  std::vector<int> giftStars;  // Ascending; the last one fills the bar.
};

// One list of rewards per gift, parallel to giftStars, for each day index.
using DailyQuestRewardsData = std::vector<std::vector<std::vector<RewardData>>>;

inline constexpr int kMaxQuestsPerDay = 5;

// Today's progress, claims and stars, stored whole at every change.
struct DailyQuestPersistedData {
  int Day = 0;       // Days since 1970-01-01 UTC.
  int DayIndex = 0;  // Into the day lists and the gifts.
  std::array<bool, kMaxQuestsPerDay> ClaimData{};
  int ClaimedStarCount = 0;
  int RewardedUsed = 0;
  std::map<DailyQuestId, int> ProgressData;  // Stored by the kinds' names; a kind that is absent counts 0.

  void AddProgress(DailyQuestId id, int count) { ProgressData[id] += count; }
  int GetProgress(DailyQuestId id) const;

  Json ToJson() const;
  // Throws on a record that is not whole.
  static DailyQuestPersistedData FromJson(const Json& json);
};

// These throw, naming the resource, when it is missing or malformed.
DailyQuestData ReadDailyQuestData(const Json& json);
DailyQuestParametersData ReadDailyQuestParameters(const Json& json);
DailyQuestRewardsData ReadDailyQuestRewards(const Json& json);

}  // namespace lark::features
