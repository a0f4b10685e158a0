// What the game scene opens the end-game offer with, as a level is lost. The offer answers the rules through the hub:
// EndGameOfferUsed with its EndGameOfferAnswer, or LevelRetry, LevelSkip or ReturnHome.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "framework/levels/level_outcome.h"
#include "framework/screens/base_screen.h"
#include "services/ads/ad_manager_adapter.h"

namespace lark::services {

using framework::EGOAcceptType;
using framework::LevelFailReason;

// The price of a continue where the configuration prices none.
inline constexpr int kBaseContinuePrice = 2000;

constexpr EGOAcceptType ToEGOAcceptType(AdShowResult result) {
  if (result == AdShowResult::Failed) return EGOAcceptType::None;
  return result == AdShowResult::Success ? EGOAcceptType::AdWatch : EGOAcceptType::AdSkip;
}

struct LevelFailedScreenParameters : BaseScreenParameters {
  int attemptCount = 0;
  LevelFailReason failReason = LevelFailReason::Move;
  int rewardedRewardAmount = 0;  // The moves promised for an ad,
  int coinRewardAmount = 0;      // and for coins.
  int coinPrize = kBaseContinuePrice;
  bool canShowSkipButton = true;
  std::optional<std::string> customVisuals;  // Without one, the level's type picks the look.
  std::shared_ptr<const Texture> stuckView;  // A live picture of the stuck vehicle, 3 wide by 2 high.
};

}  // namespace lark::services
