#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "features/league/league_types.h"
#include "framework/inventory/reward_data.h"
#include "framework/persistence/persistence_manager.h"
#include "services/profile/profile_helper.h"

namespace lark::features {

// Within the running competition: trophies for a won level, the ranking of player and bots, and what each rank wins.
class LeagueHelper {
 public:
  static constexpr int kProgressAmount = 10;
  static constexpr int kSurvivorProgressAmount = 80;
  // The LevelSuccess parameter that carries the level's trophies.
  static constexpr const char* kProgressAmountKey = "league_progress_amount";
  // For debugging: rows show the ids of bots in place of their names.
  static inline const PersistedItem<bool> kShowBotIds{"SRForceLeagueIDsToShow", false};

  // Start-up hook: scores won levels, and adds the league's migration steps and debug options.
  static void Init();

  // Scores a won level, and answers its trophies.
  static int AddProgress(float multiplierAmount, int multiplierPlatformStreakMultiplier);

  // Best first; the player wins ties. `forPrevProgress` adds a second player row, from before the latest win.
  static std::vector<LeagueViewData> GetRankings(bool forPrevProgress);
  static int GetUserRank();  // from 1
  static void PrintRankings(const std::vector<LeagueViewData>& rankings);

  // Coins, then the week's booster, for a rank from 1; either amount may be 0.
  static std::array<RewardData, 2> GetWeekReward(int boardOrder);
  static InventoryItemType GetWeekBoosterRewardType();

  static LeagueType GetLeagueType();
  static LeagueType GetPrevLeagueType();
  static int GetLeagueTotalProgress();
  static void ForceSetLeagueType(LeagueType value);
  static void ForceSetPrevLeagueType(LeagueType value);
  static void ForceSetLeagueTotalProgress(int value);

  // Distinct names; the lower the tier, the more look like players who never chose one.
  static std::vector<std::string> GetFakeNames(int leagueId, LeagueType leagueType, int count);
  static std::vector<int> GetRandomBotAvatarItems(services::AvatarElementType type, int count);

  // When a competition starts, and again when the player has been shown its tier.
  static Event<>& OnNewLeagueStart();
  static bool IsNotificationAvailable() { return false; }
};

}  // namespace lark::features
