#pragma once

#include <string>

#include "framework/screens/base_screen.h"

namespace lark::features {

// Opened from the last two, the screen starts the level as soon as there is a life.
namespace LifeSources {
inline constexpr const char* kHud = "life_hud";
inline constexpr const char* kPlayButton = "life_play_button";
inline constexpr const char* kFailRetry = "life_fail_retry";
}  // namespace LifeSources

struct LifeScreenParameters : BaseScreenParameters {
  explicit LifeScreenParameters(std::string source) : source(std::move(source)) {}

  bool canBuyWithRewarded = true;
  bool canBuyWithCoin = true;
  std::string source;
};

}  // namespace lark::features
