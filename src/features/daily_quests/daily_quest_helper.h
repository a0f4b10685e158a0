// Daily quests. Each UTC day brings a short list of quests, which play advances: wins, boosters, wheel spins, x2
// activations and level races. A finished quest is claimed for stars, stars fill the day's bar, and each gift
// threshold that the bar crosses opens a gift. An ad adds stars a few times a day. At 00:00 UTC everything starts
// again with the next day's list.
//
// There is no timer: the day's record is made at the first read of a new day. The quest screen and the menu button
// read and change the state here; the game reaches it through events, and other modules through DailyQuestAdapter.
// Before the open level nothing is counted or stored, and reads see an empty record.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "features/daily_quests/daily_quest_data.h"

namespace lark::features {

class DailyQuestHelper {
 public:
  // Start-up hooks.
  static void Init();
  static void AddListeners();

  // ---- Settings ----
  static bool IsEnable();  // Shows the button and the reminders; progress is counted either way.
  static int OpenLevel();
  static int RewardedStarReward();
  static int MaxStarCount();
  static const std::vector<int>& GiftStars();
  static const DailyQuestParametersData& GetQuestParametersData();
  static const DailyQuestRewardsData& GetQuestRewardsData();
  static const DailyQuestData& GetEventData();
  static bool IsEntryLevelPassed();

  // ---- Today ----
  // Rolls over to a new day's record when the stored one is from an earlier day.
  static const DailyQuestPersistedData& GetPersistedData();
  static void SetPersistedData(const DailyQuestPersistedData& record);
  static int GetDailyQuestProgression(DailyQuestId id);
  static int GetDailyQuestDayIndex();
  static const DailyQuestDayData& GetCurrentDayData();
  // One list per gift.
  static const std::vector<std::vector<RewardData>>& GetRewardData();
  static int GetCollectedStarCount();
  static int GetRewardedUsedCount();
  static bool IsQuestIndexClaimed(int questIndex);
  static const std::array<bool, kMaxQuestsPerDay>& GetPersistedClaimData();

  // ---- Changes ----
  static void AddDailyQuestProgression(DailyQuestId id, int amount);
  // The quest at that position of today's list; the stars stay within the bar.
  static void ClaimQuestItem(int starCount, int index);
  // Stars for a watched ad.
  static void RewardedUsed();
  static bool CanWatchRewarded();
  // Grants, as delayed amounts, the gifts whose thresholds lie above `previousStars` and at most `currentStars`, and
  // answers their indices in order.
  static std::vector<int> GrantGifts(int previousStars, int currentStars);
  // Sends "daily_quest_claim" for stars gained; the quest is "0" for an ad.
  static void SendStarClaim(const std::string& questId, int starReward);

  // ---- Questions ----
  static bool AreAllGiftsClaimed();
  static bool AnyClaimExists();
  // What the menu button's badge shows.
  static bool IsNotificationAvailable();
  static bool ShouldShowReminderForQuest(DailyQuestId id);
  // Today's first quest of that kind and its position, if the list holds one.
  static std::optional<std::pair<int, DailyQuestItemData>> FindQuest(DailyQuestId id);

  // ---- Events ----
  static Event<DailyQuestId>& OnProgress();
  static Event<>& OnQuestChange();  // A new day began.
  static Event<>& OnButtonNotificationChange();

  // ---- The game's events ----
  static void OnBoosterUsed(int boosterNumber);  // 1 the helicopter, 2 the hint, 3 the third
  static void OnLevelRaceStart();
};

}  // namespace lark::features
