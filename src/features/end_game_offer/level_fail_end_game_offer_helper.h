// The rules of the end-game offer: what a continue costs at this fail, what else is on offer at this attempt, and which
// banner goes with it. The data is in assets/data/EndGameOffer.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "framework/inventory/reward_data.h"
#include "services/fail_warnings/level_failed_screen_parameters.h"
#include "services/purchases/iap_item_type.h"

namespace lark::features {

struct EndGameOfferTerms {
  int coinPrice = 0;
  int coinRewardAmount = 0;
  int rewardedRewardAmount = 0;
  std::vector<RewardData> extraRewards;  // Shown, and never granted.
  bool isStaged = false;                 // Staged prices sell the continue for coins only.
  bool isRewarded = false;               // Ads are on offer at this attempt.
  bool canSkip = false;
};

// Each name is also that of a template.
enum class LevelFailBanners {
  EndGameSpecialOffer1 = 1,
  EndGameSpecialOffer2 = 2,
  EndGameSpecialOffer3 = 3,
  GoldenPassEndGameSpecialOffer = 4,
};

struct EndGameBanner {
  LevelFailBanners bannerType{};
  services::IAPItemType iapItemType{};
};

class LevelFailEndGameOfferHelper {
 public:
  // Start-up hook.
  static void Init();

  // Since the level was last started, this fail included.
  static int FailCount();
  static EndGameOfferTerms GetTerms(const services::LevelFailedScreenParameters& fail);

  // The first that is switched on and whose conditions the player meets.
  static std::optional<EndGameBanner> BannerExists();
  static std::optional<EndGameBanner> GoldenPassBannerExists();
  static bool ShouldShowEndGameSpecialOffer1();
};

// What the offer asks of the win-streak balloons, which replace it from their start-up hook.
struct EndGameOfferAdapter {
  static EndGameOfferAdapter& Get();

  std::function<bool()> isInWinStreakStage = [] { return false; };
};

}  // namespace lark::features
