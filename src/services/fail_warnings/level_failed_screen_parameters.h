// What the level rules and the end-game offer tell each other. The offer answers through the hub: EndGameOfferUsed
// with "accept_type" and "fail_reason" as the enumerations below, or LevelRetry, LevelSkip or ReturnHome.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "framework/screens/base_screen.h"
#include "services/ads/ad_manager_adapter.h"

namespace lark::services {

enum class LevelFailReason { Move = 0, Time = 1, Pedestrian = 2, Stuck = 3 };

// How the player paid for a continue.
enum class EGOAcceptType { None = 0, Coin = 1, AdWatch = 2, AdSkip = 3 };

constexpr EGOAcceptType ToEGOAcceptType(AdShowResult result) {
  if (result == AdShowResult::Failed) return EGOAcceptType::None;
  return result == AdShowResult::Success ? EGOAcceptType::AdWatch : EGOAcceptType::AdSkip;
}

struct LevelFailedScreenParameters : BaseScreenParameters {
  int attemptCount = 0;
  LevelFailReason failReason = LevelFailReason::Move;
  int rewardedRewardAmount = 0;  // The moves promised for an ad,
  int coinRewardAmount = 0;      // and for coins.
  int coinPrize = 0;
  bool canShowSkipButton = true;
  std::optional<std::string> customVisuals;  // Without one, the level's type picks the look.
  std::shared_ptr<const Texture> stuckView;  // A live picture of the stuck vehicle, 3 wide by 2 high.
};

}  // namespace lark::services
