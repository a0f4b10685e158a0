// The daily reward: a calendar of seven days. From its first level on, the first menu visit of each UTC day offers the
// next day of the calendar, and one claim a day moves it on. Missed days cost nothing; after the seventh day the
// calendar starts again at the first.
#pragma once

#include <vector>

#include "framework/inventory/reward_data.h"

namespace lark::features {

// One day of the calendar.
struct DailyRewardItemData {
  int day = 0;
  bool isGiftBox = false;  // Shown as a gift box rather than coins.
  RewardData reward;
};

class DailyRewardHelper {
 public:
  static constexpr int kMinLevel = 7;
  static constexpr int kCalendarDays = 7;

  // The open level is reached and nothing was claimed today.
  static bool ShouldGetDailyReward();
  // The calendar position, 0 to 6, that a claim would take.
  static int GetDailyRewardDayToClaim();
  static void OnClaim(int rewardIndex);
  // The calendar of the configured data version, which holds at least seven days. Throws when it is missing.
  static const std::vector<DailyRewardItemData>& GetDailyRewardItems();
};

}  // namespace lark::features
